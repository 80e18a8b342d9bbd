#pragma once
// A one-line (or multi-line) text entry. A tap focuses it and asks the
// platform for text input; typed text, Backspace and Return arrive through
// Input while it is focused. A character limit (0: none) and a content type
// filter what may be typed; onValueChanged follows every change and
// onEndEdit the end of editing (Return, or focus lost).
#include <string>

#include "engine/text/Delegate.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler {
public:
  enum class ContentType { Standard = 0, IntegerNumber = 2, DecimalNumber = 3, Alphanumeric = 4, Password = 7 };
  enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

  InputField() = default;
  InputField(const InputField& other);

  const std::string& text() const { return text_; }
  void SetText(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int n);
  ContentType contentType = ContentType::Standard;
  LineType lineType = LineType::SingleLine;
  bool readOnly = false;
  Text* textComponent() const { return textComponent_.get(); }
  void SetTextComponent(Text* t) { textComponent_ = Ref<Text>(t); UpdateLabel(); }
  Graphic* placeholder() const { return placeholder_.get(); }
  void SetPlaceholder(Graphic* g) { placeholder_ = Ref<Graphic>(g); UpdateLabel(); }

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;
  Event<const std::string&> onSubmit;

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(PointerEventData& eventData) override;
  void OnUpdateSelected(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;
  void OnEnable() override;
  void OnDisable() override;

private:
  bool Accepts(uint32_t codepoint) const;
  // Applies the limit and filter; false when nothing changed.
  bool Assign(const std::string& value, bool notify);
  void UpdateLabel();

  std::string text_;
  int characterLimit_ = 0;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  bool focused_ = false;
};

}  // namespace engine
