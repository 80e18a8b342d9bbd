/*
 * Adds red dots and a teaching hand to a tab button, and sizes its two icons to their sprites at
 * Start; parts left empty are skipped.
 */
#include "screens/main/NavItemExtend.h"

#include "engine/anim/Animation.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"

namespace Zelmo {

void NavItemExtend::UpdateRedTips(bool isShow) {
  for (auto& dot : redTips) {
    if (dot) dot->SetActive(isShow);
  }
}

void NavItemExtend::PlayTeachHand() {
  if (!animation) return;
  // Made active before Play is called; HideTeachHand deactivates the object without stopping the
  // clip.
  animation->SetActive(true);
  if (auto* clip = animation->GetComponent<engine::Animation>()) clip->Play();
}

void NavItemExtend::HideTeachHand() {
  if (animation) animation->SetActive(false);
}

void NavItemExtend::Start() {
  if (image_NormalIcon) image_NormalIcon->SetNativeSize();
  if (image_SelectIcon) image_SelectIcon->SetNativeSize();
}

}  // namespace Zelmo
