#pragma once
// The swinging pointer of the multiplier boxes: its clip reports each cell
// it enters (PointerIndex, a clip event), which the panel turns into the
// multiple on offer. Reports are ignored while hidden.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/object/Component.h"

namespace engine {
class Animation;
class AnimationClip;
class GameObject;
}  // namespace engine

namespace Brantle::GameUI {

class PointerComponent : public engine::Component {
public:
  static constexpr const char* kSwingClip = "PointerSwing";

  float speed = 1;
  int index = 0;
  std::function<void(int)> selectAction;
  engine::Ref<engine::Animation> animation;
  bool isHide = false;

  void PointerIndex(int cell);
  void PlayAnimator();
  void StopAnimator();
  void ResetAnimation();

  // The swing of the child "Arrow" over cells cells of cellWidth each,
  // centred on the row: one report as it enters each cell, the first at time 0.
  static std::shared_ptr<engine::AnimationClip> SwingClip(int cells, float cellWidth, float period);
  // The pointer on row (which holds the cells): its arrow above them and the swing.
  static PointerComponent* Build(engine::GameObject* row, int cells, float cellWidth, float period);
  static void RegisterMethods();
};

}  // namespace Brantle::GameUI
