/*
 * Reduces pointer, selection and interactable flags to one state and shows it on the target
 * graphic. The event handlers set a flag and call EvaluateAndTransition, which drops calls that
 * would change nothing; DoStateTransition records the state and applies the tint or sprite.
 */
#include "engine/ui/Selectable.h"

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"

namespace engine {

// Pointer flags and the shown state are left out, so a copy of a pressed control starts unpressed.
Selectable::Selectable(const Selectable& o)
    : Component(o),
      colors(o.colors),
      spriteState(o.spriteState),
      interactable_(o.interactable_),
      transition_(o.transition_),
      targetGraphic_(o.targetGraphic_) {}

void Selectable::Awake() {
  if (!targetGraphic_) targetGraphic_ = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::SetInteractable(bool v) {
  if (interactable_ == v) return;
  interactable_ = v;
  // Without this, a control switched off during a press would come back looking pressed.
  if (!v) pointerDown_ = false;
  EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

Image* Selectable::image() const {
  // Null when there is no graphic or when it is some other kind, such as text.
  return dynamic_cast<Image*>(targetGraphic_ ? targetGraphic_.get() : GetComponent<Graphic>());
}

Selectable::SelectionState Selectable::currentSelectionState() const {
  // The order of the tests is the priority: a selected control with the pointer over it shows
  // Selected, not Highlighted.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  pointerDown_ = true;
  EvaluateAndTransition(false);
}
void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  pointerDown_ = false;
  EvaluateAndTransition(false);
}
void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  EvaluateAndTransition(false);
}
void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  EvaluateAndTransition(false);
}
void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  EvaluateAndTransition(false);
}
void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  EvaluateAndTransition(false);
}

void Selectable::OnEnable() { EvaluateAndTransition(true); }
void Selectable::OnDisable() {
  pointerDown_ = pointerInside_ = hasSelection_ = false;
  // Called directly because EvaluateAndTransition returns early on an inactive component.
  DoStateTransition(SelectionState::Normal, true);
  // Must follow the transition, which sets the flag to true.
  shownOnce_ = false;
}

// Canvas groups change without telling anyone: look once a frame.
void Selectable::Update() {
  if (currentSelectionState() != shown_) EvaluateAndTransition(false);
}

void Selectable::EvaluateAndTransition(bool instant) {
  if (!isActiveAndEnabled()) return;
  SelectionState s = currentSelectionState();
  // An instant call passes even when the state is unchanged, so OnEnable always applies the look.
  if (shownOnce_ && s == shown_ && !instant) return;
  DoStateTransition(s, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  // Recorded before the early returns below; otherwise a control with no graphic would make Update
  // try again each frame.
  shown_ = state;
  shownOnce_ = true;
  Graphic* g = targetGraphic_ ? targetGraphic_.get() : GetComponent<Graphic>();
  switch (transition_) {
    case Transition::ColorTint: {
      if (!g) return;
      Color c = colors.normalColor;
      switch (state) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Selected: c = colors.selectedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
      }
      float m = colors.colorMultiplier;
      // The multiplier scales alpha as well: 2 turns an alpha of 0.5 into 1.
      g->CrossFadeColor({c.r * m, c.g * m, c.b * m, c.a * m}, instant ? 0 : colors.fadeDuration, true, true);
      break;
    }
    case Transition::SpriteSwap: {
      Image* img = image();
      if (!img) return;
      if (!originalSpriteKept_) {
        originalSprite_ = img->sprite();
        originalSpriteKept_ = true;
      }
      SpritePtr s;
      switch (state) {
        case SelectionState::Highlighted: s = spriteState.highlightedSprite; break;
        case SelectionState::Pressed: s = spriteState.pressedSprite; break;
        case SelectionState::Selected: s = spriteState.selectedSprite; break;
        case SelectionState::Disabled: s = spriteState.disabledSprite; break;
        case SelectionState::Normal: break;
      }
      // Normal, or a state with no sprite set, hands over null, so the previous state's sprite is
      // not kept as the override.
      img->SetOverrideSprite(s);
      break;
    }
    case Transition::None:
    // The state is still recorded, but nothing is drawn for it here.
    case Transition::Animation:
      break;
  }
}

}  // namespace engine
