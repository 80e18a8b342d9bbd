#pragma once
// One entry of the back-key stack: its owner and what the key does.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/object/GameObject.h"

namespace ZelmoCoreEx {

struct BackKeyAction {
  engine::Ref<engine::GameObject> mGameObject_;
  std::function<void()> mAction_;
  // Who pushed it: the pusher pops exactly this entry.
  int token_ = 0;
};

}  // namespace ZelmoCoreEx
