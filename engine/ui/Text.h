#pragma once
// A string drawn in a canvas with a font face, size, style, line spacing,
// alignment, wrap or overflow per axis, best fit and rich-text tags. Its
// preferred width (one unwrapped line) and height (wrapped at its width)
// come from the same font metrics headless and windowed.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextGenerator.h"

namespace engine {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

class Text : public Graphic, public ILayoutElement {
public:
  Text() = default;
  Text(const Text& other);

  const std::string& text() const { return text_; }
  virtual void SetText(const std::string& value);
  // Null: the default face for the style.
  const std::shared_ptr<Font>& font() const { return font_; }
  void SetFont(std::shared_ptr<Font> f);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle s);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float v);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a);
  bool supportRichText() const { return richText_; }
  void SetSupportRichText(bool v);
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode m);
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode m);
  bool resizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool v);
  int resizeTextMinSize() const { return minSize_; }
  void SetResizeTextMinSize(int v);
  int resizeTextMaxSize() const { return maxSize_; }
  void SetResizeTextMaxSize(int v);
  bool alignByGeometry = false;

  float minWidth() const override { return 0; }
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1; }
  float minHeight() const override { return 0; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1; }

  std::shared_ptr<Texture2D> mainTexture() const override;
  void OnPopulateMesh(VertexHelper& vh) override;
  // The generator of the last mesh build (lines, size after best fit).
  const TextGenerator& cachedTextGenerator() const { return generator_; }
  // Screen pixels per canvas unit for this text.
  float pixelsPerUnit() const;
  TextGenerationSettings GetGenerationSettings(Vector2 extents) const;

protected:
  bool MeshOutdated() const override;

private:
  void Changed();
  // The atlas version of every face this text's mesh draws from.
  uint64_t AtlasVersionOfFaces() const;

  std::string text_;
  std::shared_ptr<Font> font_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  float lineSpacing_ = 1;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool richText_ = true;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  bool bestFit_ = false;
  int minSize_ = 10;
  int maxSize_ = 40;

  TextGenerator generator_;
  uint64_t builtAtlasVersion_ = 0;
  float builtPixelScale_ = 0;
  // Measurement caches, cleared by any change.
  mutable float cachedPrefWidth_ = -1;
  mutable float cachedPrefHeight_ = -1;
  mutable float cachedPrefHeightFor_ = -1;
};

}  // namespace engine
