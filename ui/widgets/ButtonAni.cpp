/*
 * Plays the named clip on a click; Awake looks the button up only if playOnlyInteractable is
 * already set, and without a button nothing blocks the clip.
 */
#include "ui/widgets/ButtonAni.h"

#include "engine/anim/Animation.h"
#include "engine/ui/Button.h"

namespace Brantle {

void ButtonAni_Animation::Awake() {
  if (playOnlyInteractable) _button = engine::Ref<engine::Button>(GetComponent<engine::Button>());
}

void ButtonAni_Animation::DoAnimation() {
  if (playOnlyInteractable && _button && !_button->interactable()) return;
  if (engine::Animation* animation = ani.get()) animation->Play(aniClipName);
}

}  // namespace Brantle
