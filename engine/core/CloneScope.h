#pragma once
// Used by Instantiate: while a scope is open, every Ref copied on this thread
// is collected so the new tree's refs can be pointed at the copies.
#include <unordered_set>

#include "engine/core/Ref.h"

namespace engine::detail {

class CloneScope {
public:
  CloneScope();
  ~CloneScope();
  CloneScope(const CloneScope&) = delete;
  CloneScope& operator=(const CloneScope&) = delete;

  std::unordered_set<RefBase*> copied;  // every Ref copied into the new tree

private:
  CloneScope* previous_;
};

}  // namespace engine::detail
