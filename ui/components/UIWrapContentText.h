#pragma once
// A text that sizes its own width to its content, within optional bounds.
#include "engine/ui/Text.h"

namespace Brantle::GameUI {

class UIWrapContentText : public engine::Text {
public:
  UIWrapContentText() = default;
  UIWrapContentText(const UIWrapContentText&) = default;

  float maxWidth = 0;     // 0: no maximum
  float useMinWidth = 0;  // 0: no minimum

  void SetText(const std::string& value) override;
  void ReLayoutWidth();
  void SetMaxWidth(float width);
};

}  // namespace Brantle::GameUI
