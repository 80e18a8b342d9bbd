#include "ui/tutor/UI_TutorLayer.h"

#include "engine/ui/Image.h"

namespace ZelmoCoreEx {

void UI_TutorLayer::Awake() {
  if (engine::Image* mask = MaskLayer_.get()) rayIgnore_ = engine::Ref<UI_RayIgnore>(mask->GetComponent<UI_RayIgnore>());
}

}  // namespace ZelmoCoreEx
