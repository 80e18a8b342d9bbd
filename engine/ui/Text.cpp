/*
 * Holds a string with its style and turns them into preferred sizes and a mesh through
 * TextGenerator. Most setters end in Changed, which drops the cached sizes and marks mesh and
 * layout dirty. Measuring and mesh building both start from GetGenerationSettings, so they share
 * font, spacing and scale. OnPopulateMesh records the atlas version and scale it built with, and
 * MeshOutdated compares them with the current ones.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Leaves out the generator, the build marks and the measurement caches, so a copy starts with
// their defaults and measures and builds for itself. The font is shared with the source. A field
// added to the class must be added here as well if copies should carry it.
Text::Text(const Text& o)
    : Graphic(o),
      alignByGeometry(o.alignByGeometry),
      text_(o.text_),
      font_(o.font_),
      fontSize_(o.fontSize_),
      fontStyle_(o.fontStyle_),
      lineSpacing_(o.lineSpacing_),
      alignment_(o.alignment_),
      richText_(o.richText_),
      horizontalOverflow_(o.horizontalOverflow_),
      verticalOverflow_(o.verticalOverflow_),
      bestFit_(o.bestFit_),
      minSize_(o.minSize_),
      maxSize_(o.maxSize_) {}

void Text::Changed() {
  // A negative value means not measured yet; the preferred sizes are computed again on the next
  // request.
  cachedPrefWidth_ = cachedPrefHeight_ = -1;
  SetVerticesDirty();
  SetLayoutDirty();
}

void Text::SetText(const std::string& value) {
  if (text_ == value) return;
  text_ = value;
  Changed();
}
void Text::SetFont(std::shared_ptr<Font> f) {
  if (font_ == f) return;
  font_ = std::move(f);
  Changed();
}
void Text::SetFontSize(int size) {
  // Clamped before the comparison, so setting -5 on a size of 0 counts as no change.
  size = std::max(0, size);
  if (fontSize_ == size) return;
  fontSize_ = size;
  Changed();
}
void Text::SetFontStyle(FontStyle s) {
  if (fontStyle_ == s) return;
  fontStyle_ = s;
  Changed();
}
void Text::SetLineSpacing(float v) {
  if (lineSpacing_ == v) return;
  lineSpacing_ = v;
  Changed();
}
void Text::SetAlignment(TextAnchor a) {
  if (alignment_ == a) return;
  alignment_ = a;
  // Alignment moves the glyphs inside the rect without changing the preferred sizes, so the caches
  // and the layout are left alone.
  SetVerticesDirty();
}
void Text::SetSupportRichText(bool v) {
  if (richText_ == v) return;
  richText_ = v;
  Changed();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
  if (horizontalOverflow_ == m) return;
  horizontalOverflow_ = m;
  Changed();
}
void Text::SetVerticalOverflow(VerticalWrapMode m) {
  if (verticalOverflow_ == m) return;
  verticalOverflow_ = m;
  Changed();
}
void Text::SetResizeTextForBestFit(bool v) {
  if (bestFit_ == v) return;
  bestFit_ = v;
  Changed();
}
void Text::SetResizeTextMinSize(int v) {
  minSize_ = v;
  Changed();
}
void Text::SetResizeTextMaxSize(int v) {
  maxSize_ = v;
  Changed();
}

float Text::pixelsPerUnit() const {
  Canvas* c = canvas();
  if (!c) return 1;
  float s = c->scaleFactor();
  if (c->effectiveRenderMode() == RenderMode::WorldSpace) s = 1;
  return s;
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
  TextGenerationSettings s;
  s.font = font_ ? font_ : Font::ForStyle(fontStyle_);
  if (!font_) {
    // The default family: bold comes from the bold face, regular runs stay regular.
    s.font = nullptr;
  }
  s.fontSize = static_cast<float>(fontSize_);
  s.fontStyle = fontStyle_;
  s.lineSpacing = lineSpacing_;
  s.textAnchor = alignment_;
  s.richText = richText_;
  s.wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
  s.truncateVertically = verticalOverflow_ == VerticalWrapMode::Truncate;
  s.bestFit = bestFit_;
  s.minSize = minSize_;
  s.maxSize = maxSize_;
  s.extents = extents;
  s.color = color_;
  s.pixelScale = pixelsPerUnit();
  return s;
}

float Text::preferredWidth() const {
  if (cachedPrefWidth_ < 0) {
    TextGenerator gen;
    auto s = GetGenerationSettings({0, 0});
    // Best fit is turned off so that the result reflects fontSize_ and not a size fitted to the
    // zero extents passed here.
    s.bestFit = false;
    cachedPrefWidth_ = gen.PreferredWidth(text_, s);
  }
  return cachedPrefWidth_;
}

float Text::preferredHeight() const {
  float width = GetPixelAdjustedRect().width;
  // Wrapping makes the height depend on the width, so the cache holds for one width. Going from
  // 200 to 150 measures again, and so does going back to 200.
  if (cachedPrefHeight_ < 0 || cachedPrefHeightFor_ != width) {
    TextGenerator gen;
    auto s = GetGenerationSettings({width, 0});
    s.bestFit = false;
    cachedPrefHeight_ = gen.PreferredHeight(text_, s);
    cachedPrefHeightFor_ = width;
  }
  return cachedPrefHeight_;
}

std::shared_ptr<Texture2D> Text::mainTexture() const { return (font_ ? font_ : Font::Default())->atlas(); }

uint64_t Text::AtlasVersionOfFaces() const {
  // The default family draws from both faces (bold runs, bold style), so
  // either atlas changing makes the mesh stale.
  if (font_) return font_->atlasVersion();
  return Font::Default()->atlasVersion() + Font::DefaultBold()->atlasVersion();
}

bool Text::MeshOutdated() const {
  // The tolerance ignores float noise in the scale: 1 to 1.00005 keeps the mesh, 1 to 1.5 makes it
  // outdated.
  return builtAtlasVersion_ != AtlasVersionOfFaces() || std::fabs(builtPixelScale_ - pixelsPerUnit()) > 1e-4f;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  Rect r = GetPixelAdjustedRect();
  auto s = GetGenerationSettings(r.size());
  generator_.Populate(text_, s, r, vh);
  // Read after Populate, so a version step that happens while populating counts as part of this
  // mesh and does not make it outdated at once.
  builtAtlasVersion_ = AtlasVersionOfFaces();
  builtPixelScale_ = s.pixelScale;
}

}  // namespace engine
