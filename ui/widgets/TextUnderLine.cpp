/*
 * Underlines a text with a second text made of underscores, laid over the source as its child. The
 * number of underscores comes from dividing the two measured widths. Nothing here follows later
 * changes, so updateUnderLine must be called again after the text or its style changes.
 */
#include "ui/widgets/TextUnderLine.h"

#include <cmath>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/TextGenerator.h"

namespace Brantle {

void TextUnderLine::Awake() { text = engine::Ref<engine::Text>(GetComponent<engine::Text>()); }

int TextUnderLine::UnderscoreCount(float textWidth, float underscoreWidth) {
  // Written as a negated comparison so that a NaN width is caught along with zero and negative
  // ones.
  if (!(underscoreWidth > 0) || !std::isfinite(textWidth)) return 1;
  const double ratio = static_cast<double>(textWidth) / underscoreWidth;
  if (!(ratio > 1)) return 1;
  // Half to even, whatever rounding mode the process runs in.
  const double lower = std::floor(ratio);
  const double rest = ratio - lower;
  // An exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. A 130 wide text with a
  // 12 wide underscore has ratio 10.83 and gets 11.
  double n = rest > 0.5 ? lower + 1 : rest < 0.5 ? lower : (std::fmod(lower, 2) == 0 ? lower : lower + 1);
  // Capping before the cast also keeps a huge ratio within the range of int.
  n = std::min(n, 100000.0);  // a sane cap for a line of text
  return std::max(1, static_cast<int>(n));
}

void TextUnderLine::updateUnderLine() {
  engine::Text* source = text.get();
  if (!source) return;
  // The old line is removed at once, so repeated calls do not stack underlines.
  if (engine::Text* old = underline.get()) DestroyImmediate(old->gameObject());
  engine::GameObject* go = engine::GameObject::CreateUI("underline");
  auto* line = go->AddComponent<engine::Text>();
  line->SetFont(source->font());
  line->SetFontStyle(source->fontStyle());
  line->SetFontSize(source->fontSize());
  line->SetAlignment(source->alignment());
  line->SetColor(source->color());
  go->set_name("Underline");
  go->transform()->SetParent(source->transform(), false);
  engine::RectTransform* rt = go->rectTransform();
  // Anchors at the corners with zero offsets make the line cover the source's rect, so the copied
  // alignment puts it where the source's text sits.
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetOffsetMin({0, 0});
  rt->SetOffsetMax({0, 0});
  rt->SetAnchoredPosition({0, 0});
  rt->SetLocalScale({1, 1, 1});
  underline = engine::Ref<engine::Text>(line);
  line->SetText("_");
  engine::Canvas::ForceUpdateCanvases();

  engine::TextGenerator generator;
  // Both widths are measured with each text's own settings, and the line has the source's font,
  // style and size, so their ratio is meaningful.
  const float underscore = generator.PreferredWidth("_", line->GetGenerationSettings({0, 0}));
  const float width = generator.PreferredWidth(source->text(), source->GetGenerationSettings({0, 0}));
  const int n = UnderscoreCount(width, underscore);
  line->SetText(std::string(static_cast<size_t>(n), '_'));
}

}  // namespace Brantle
