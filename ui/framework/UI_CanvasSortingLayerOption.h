#pragma once
// Puts a canvas just above another: same sorting layer, the source's order
// plus mChangeValue_, applied on the first frame or some frames later. With
// the sync flag the manager's counter moves past it, so windows registered
// later draw above it.
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "ui/framework/FrameDelay.h"

namespace engine {
class Canvas;
}

namespace ZelmoCoreEx {

class UI_CanvasSortingLayerOption : public engine::Component {
public:
  UI_CanvasSortingLayerOption() = default;
  UI_CanvasSortingLayerOption(const UI_CanvasSortingLayerOption&) = default;

  engine::Ref<engine::Canvas> mTargetCanvas_;
  engine::Ref<engine::Canvas> mSrcCanvas_;
  int mChangeValue_ = 1;
  bool mSyncUIManagerSortingOrder_ = false;
  bool mDelayDoLogic_ = false;
  int mDelayDoLogicFrames_ = 1;

  void DoOptionLogic();

  void Start() override;
  void Update() override;

private:
  FrameDelay delay_;
};

}  // namespace ZelmoCoreEx
