/*
 * Fits the width to the text's preferred width when the text or the maximum changes through its
 * setters; bounds written directly wait for the next ReLayoutWidth.
 */
#include "ui/components/UIWrapContentText.h"

#include <algorithm>

#include "engine/object/RectTransform.h"

namespace Brantle::GameUI {

void UIWrapContentText::SetText(const std::string& value) {
  if (value == text()) return;
  engine::Text::SetText(value);
  ReLayoutWidth();
}

void UIWrapContentText::ReLayoutWidth() {
  SetVerticesDirty();
  SetLayoutDirty();
  float w = preferredWidth();
  if (maxWidth > 0) w = std::min(w, maxWidth);
  // The minimum is applied last and wins a conflict: a maximum of 100 with a minimum of 120 gives
  // 120.
  if (useMinWidth > 0) w = std::max(w, useMinWidth);
  if (engine::RectTransform* rt = rectTransform()) rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, w);
}

void UIWrapContentText::SetMaxWidth(float width) {
  maxWidth = width;
  ReLayoutWidth();
}

}  // namespace Brantle::GameUI
