/*
 * Keeps a text string in step with its label and placeholder. Edits from code and keyboard alike
 * go through Assign, which filters, stores, refreshes the label and then notifies. Keys are read
 * in OnUpdateSelected only while focused_ is set. ActivateInputField sets that flag and
 * DeactivateInputField clears it, each switching platform text input to match.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {

// focused_ is left out, so a copy starts unfocused even when its source is being edited.
InputField::InputField(const InputField& o)
    : Selectable(o),
      contentType(o.contentType),
      lineType(o.lineType),
      readOnly(o.readOnly),
      onValueChanged(o.onValueChanged),
      onEndEdit(o.onEndEdit),
      onSubmit(o.onSubmit),
      text_(o.text_),
      characterLimit_(o.characterLimit_),
      textComponent_(o.textComponent_),
      placeholder_(o.placeholder_) {}

bool InputField::Accepts(uint32_t c) const {
  // Tested before the control range below, since '\n' is 10 and would be refused there.
  if (c == '\n') return lineType == LineType::MultiLineNewline;
  if (c < 32 || c == 127) return false;
  switch (contentType) {
    case ContentType::IntegerNumber:
      return (c >= '0' && c <= '9') || c == '-';
    case ContentType::DecimalNumber:
      return (c >= '0' && c <= '9') || c == '-' || c == '.';
    case ContentType::Alphanumeric:
      return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    case ContentType::Standard:
    case ContentType::Password:
      return true;
  }
  return true;
}

// The limit counts accepted code points, not bytes, and refused characters use none of it: with
// IntegerNumber and a limit of 3, "1a234" becomes "123".
bool InputField::Assign(const std::string& value, bool notify) {
  std::string next;
  int count = 0;
  for (uint32_t c : DecodeUtf8(value)) {
    if (!Accepts(c)) continue;
    if (characterLimit_ > 0 && count >= characterLimit_) break;
    AppendUtf8(next, c);
    ++count;
  }
  if (next == text_) return false;
  text_ = std::move(next);
  UpdateLabel();
  // Runs after the text and label are updated, so listeners see the new state.
  if (notify) onValueChanged.Invoke(text_);
  return true;
}

void InputField::SetText(const std::string& value) { Assign(value, true); }
void InputField::SetTextWithoutNotify(const std::string& value) { Assign(value, false); }

void InputField::SetCharacterLimit(int n) {
  characterLimit_ = n < 0 ? 0 : n;
  // Refilters the current text: a lower limit may cut it and notify.
  Assign(text_, true);
}

void InputField::UpdateLabel() {
  if (Text* t = textComponent_.get()) {
    if (contentType == ContentType::Password) {
      // One star per code point, so a multi-byte character shows as one.
      t->SetText(std::string(DecodeUtf8(text_).size(), '*'));
    } else {
      t->SetText(text_);
    }
  }
  if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (focused_ || readOnly || !IsActive() || !IsInteractable()) return;
  focused_ = true;
  Input::SetTextInputActive(true);
  if (EventSystem::current().currentSelectedGameObject() != gameObject()) {
    EventSystem::current().SetSelectedGameObject(gameObject());
  }
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before onEndEdit, so a listener that deselects or disables the field can't raise the
  // event twice.
  focused_ = false;
  Input::SetTextInputActive(false);
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
  DeactivateInputField();
  Selectable::OnDeselect(e);
}

void InputField::OnUpdateSelected(BaseEventData&) {
  if (!focused_) return;
  std::string next = text_;
  bool changed = false;
  if (Input::GetKeyDown(KeyCode::Backspace) && !next.empty()) {
    // Decoding first removes a whole code point rather than one byte of it.
    auto cps = DecodeUtf8(next);
    cps.pop_back();
    next.clear();
    for (uint32_t c : cps) AppendUtf8(next, c);
    changed = true;
  }
  const std::string& typed = Input::inputString();
  if (!typed.empty()) {
    next += typed;
    changed = true;
  }
  // Backspace and typed text share one Assign, hence at most one notification for both.
  if (changed) Assign(next, true);
  if (Input::GetKeyDown(KeyCode::Return)) {
    if (lineType == LineType::MultiLineNewline) {
      Assign(text_ + "\n", true);
    } else {
      // Submit fires while the field is still focused; onEndEdit follows.
      onSubmit.Invoke(text_);
      DeactivateInputField();
    }
  }
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateLabel();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

}  // namespace engine
