#pragma once
// The red-dot tree: one counter per "/"-separated path, created on first
// mention and never removed; nothing of it is saved.
#include <memory>
#include <string>

#include "ui/reddot/RedDotNode.h"

class RedDotManager {
public:
  static RedDotManager* Instance();

  RedDotManager() : _root(std::make_unique<RedDotNode>("/", nullptr)) {}

  // The path's node, made with any missing ancestors; null for an empty path.
  // Empty parts are dropped, so "challenge/daily" and "/challenge/daily/" meet.
  RedDotNode* GetNode(const std::string& path);
  void SetValue(const std::string& path, int value, bool isForce = false);
  // 0 for an empty path (and nothing is made).
  int GetValue(const std::string& path);

  // Tests and replays start from an empty tree.
  static void ResetForTests();

private:
  std::unique_ptr<RedDotNode> _root;
};
