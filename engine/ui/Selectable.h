/*
 * Keeps the raw input flags of a control apart from the state derived from them, and from the
 * state last shown. Derived controls can change the rule through IsInteractable and the display
 * through DoStateTransition. SetTransition and SetTargetGraphic only store their values, which
 * take effect at the next transition.
 */
#pragma once
// The base of the controls: an interactable flag (also off while a canvas
// group above says so), a target graphic and a transition that shows the
// state (normal, highlighted, pressed, selected, disabled) by colour tint or
// sprite swap.
#include "engine/object/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image;

// Tints for the ColorTint transition, each multiplied by colorMultiplier. Instant transitions use
// a fade of 0 in place of fadeDuration.
struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor = Color::FromBytes(245, 245, 245);
  Color pressedColor = Color::FromBytes(200, 200, 200);
  Color selectedColor = Color::FromBytes(245, 245, 245);
  Color disabledColor = Color::FromBytes(200, 200, 200, 128);
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
};

// Sprites for the SpriteSwap transition. Normal has no entry because it sets a null override.
struct SpriteState {
  SpritePtr highlightedSprite;
  SpritePtr pressedSprite;
  SpritePtr selectedSprite;
  SpritePtr disabledSprite;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
  enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
  enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

  Selectable() = default;
  Selectable(const Selectable& other);

  bool interactable() const { return interactable_; }
  void SetInteractable(bool v);
  // interactable and allowed by every canvas group above.
  virtual bool IsInteractable() const;
  bool IsActive() const { return isActiveAndEnabled(); }

  Transition transition() const { return transition_; }
  void SetTransition(Transition t) { transition_ = t; }
  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void SetTargetGraphic(Graphic* g) { targetGraphic_ = Ref<Graphic>(g); }
  Image* image() const;
  ColorBlock colors;
  SpriteState spriteState;

  // Worked out afresh on each call, so a change in a canvas group shows up at once.
  SelectionState currentSelectionState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

protected:
  void EvaluateAndTransition(bool instant);
  // An override should call this base version: it alone records the shown state, and without that
  // Update could see a mismatch and start the transition again every frame.
  virtual void DoStateTransition(SelectionState state, bool instant);

private:
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  Ref<Graphic> targetGraphic_;
  // These three flags are independent and may all be true together; currentSelectionState ranks
  // them.
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool hasSelection_ = false;
  // The state last passed to DoStateTransition, which Update compares with the current one.
  SelectionState shown_ = SelectionState::Normal;
  // Tells a Normal that was really shown from the initial value of shown_, so the first transition
  // is not skipped.
  bool shownOnce_ = false;
  SpritePtr originalSprite_;
  bool originalSpriteKept_ = false;
};

}  // namespace engine
