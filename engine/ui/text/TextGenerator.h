#pragma once
// Lays out a string in a rect: UTF-8 decoding, optional rich-text tags
// (<color=#rrggbb[aa]>, <b>, <i>, <size=N>), word wrap (any character may
// break in CJK text), line spacing, nine-way alignment, vertical truncation
// and best fit. Sizes are in canvas units; glyph pictures are taken at
// size x pixelScale pixels so they stay sharp on the real screen.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/Utf8.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/VertexHelper.h"
#include "engine/ui/text/Font.h"

namespace engine {

struct TextGenerationSettings {
  std::shared_ptr<Font> font;  // null: the default face for the style
  float fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1;
  TextAnchor textAnchor = TextAnchor::UpperLeft;
  bool richText = true;
  bool wrap = true;              // horizontal overflow Wrap
  bool truncateVertically = true;  // vertical overflow Truncate
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;
  Vector2 extents;  // the rect's size
  Color color = Color::white();
  float pixelScale = 1;  // screen pixels per canvas unit
};

struct TextLineInfo {
  int startChar = 0;
  float width = 0;
  float height = 0;
  float top = 0;  // from the text's top edge, downwards
};

class TextGenerator {
public:
  // Glyph quads positioned in a rect at rectOrigin (its bottom-left corner).
  void Populate(const std::string& text, const TextGenerationSettings& settings, Rect rect, VertexHelper& vh);
  // Layout only.
  float PreferredWidth(const std::string& text, const TextGenerationSettings& settings);
  float PreferredHeight(const std::string& text, const TextGenerationSettings& settings);
  // The size used after best fit in the last Populate.
  float fontSizeUsed() const { return sizeUsed_; }
  const std::vector<TextLineInfo>& lines() const { return lines_; }
  int characterCountVisible() const { return visible_; }
  // The atlas texture the last Populate drew from.
  std::shared_ptr<Texture2D> texture() const { return texture_; }

private:
  float sizeUsed_ = 0;
  int visible_ = 0;
  std::vector<TextLineInfo> lines_;
  std::shared_ptr<Texture2D> texture_;
};

// UTF-8 to code points; a broken sequence becomes U+FFFD.
std::vector<uint32_t> DecodeUtf8(const std::string& text);

}  // namespace engine
