#pragma once
// One counter of the red-dot tree. A parent's counter is the sum of its
// children's; a change climbs towards the root until a sum stays the same.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/text/Delegate.h"

class RedDotNode {
public:
  RedDotNode(std::string path, RedDotNode* parent) : Path_(std::move(path)), Parent_(parent) {}

  const std::string& Path() const { return Path_; }
  int Value() const { return Value_; }
  RedDotNode* Parent() const { return Parent_; }
  const std::unordered_map<std::string, std::unique_ptr<RedDotNode>>& Children() const { return Children_; }
  std::unordered_map<std::string, std::unique_ptr<RedDotNode>>& Children() { return Children_; }

  engine::Event<int> OnValueChanged;

  // Unchanged and not forced: nothing happens and nobody is told.
  void SetValue(int value, bool isForce);
  // This node's counter becomes the sum of its children's.
  void UpdateParentValue(bool isForce);
  void AddListener(engine::Delegate<int> callback) { OnValueChanged.Add(std::move(callback)); }
  void RemoveListener(const engine::Delegate<int>& callback) { OnValueChanged.Remove(callback); }

private:
  std::string Path_;
  int Value_ = 0;
  RedDotNode* Parent_;
  std::unordered_map<std::string, std::unique_ptr<RedDotNode>> Children_;
};
