/*
 * Keeps a tree of red-dot nodes addressed by slash-separated paths, each parent owning its
 * children. Setting and reading a value both go through GetNode, which builds missing nodes on the
 * way.
 */
#include "ui/reddot/RedDotManager.h"

#include "engine/core/StateReset.h"

namespace {
std::unique_ptr<RedDotManager>& Slot() {
  static std::unique_ptr<RedDotManager> instance;
  static const bool reset = [] {
    engine::StateReset::Add("RedDotManager", [] { instance.reset(); });
    return true;
  }();
  (void)reset;
  return instance;
}
}  // namespace

RedDotManager* RedDotManager::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<RedDotManager>();
  return slot.get();
}

// Pointers from earlier Instance() calls are dead after this; the next call builds a new manager.
void RedDotManager::ResetForTests() { Slot().reset(); }

RedDotNode* RedDotManager::GetNode(const std::string& path) {
  if (path.empty()) return nullptr;
  RedDotNode* node = _root.get();
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    // Empty parts are skipped, so "a//b/" reaches the same node as "a/b", and "/" alone gives the
    // root.
    if (end > start) {
      std::string part = path.substr(start, end - start);
      auto& children = node->Children();
      auto it = children.find(part);
      if (it == children.end()) {
        it = children.emplace(part, std::make_unique<RedDotNode>(node->Path() + part + "/", node)).first;
      }
      node = it->second.get();
    }
    start = end + 1;
  }
  return node;
}

void RedDotManager::SetValue(const std::string& path, int value, bool isForce) {
  if (RedDotNode* node = GetNode(path)) node->SetValue(value, isForce);
}

// Reading an unknown path also creates its nodes.
int RedDotManager::GetValue(const std::string& path) {
  RedDotNode* node = GetNode(path);
  return node ? node->Value() : 0;
}
