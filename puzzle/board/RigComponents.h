#pragma once
// Two small scene components around skeletons: a canvas group that fades
// with one slot of a skeleton, and a skeleton that starts on a chosen
// animation from a clean pose on its first frame.
#include <string>

#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/CanvasGroup.h"

namespace ScriptsCode::UI {

class SyncSlotAlphaGraphic : public engine::Component {
public:
  engine::SkeletonComponent* skeletonGraphic = nullptr;
  std::string slotName;
  engine::CanvasGroup* canvasGroup = nullptr;

protected:
  void Start() override;
  void LateUpdate() override;

private:
  engine::Slot* slot_ = nullptr;
};

class RigAnimationController : public engine::Component {
public:
  engine::SkeletonComponent* skeletonAnimation = nullptr;
  std::string startAnimationName;

protected:
  void Start() override;
};

}  // namespace ScriptsCode::UI
