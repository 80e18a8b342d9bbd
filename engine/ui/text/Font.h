#pragma once
// A face of a font, measured and drawn the same way headless and windowed:
// sizes come straight from the font file's design units (no hinting), so a
// text's preferred size is the same number whatever the screen. Glyph
// pictures are rasterised at the pixel size a text asks for into one
// growing atlas texture per face. Default faces: DejaVu Sans and its bold.
// Without the font file a plain built-in box face keeps text measurable
// and visible (logged once).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/Texture2D.h"

namespace engine {

class TrueTypeFont;

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

struct GlyphInfo {
  bool valid = false;       // has a picture (spaces do not)
  int x = 0, y = 0;         // in the atlas, top left, pixels
  int width = 0, height = 0;
  float left = 0;           // picture's left edge from the pen, pixels
  float top = 0;            // picture's top edge above the baseline, pixels
};

class Font {
public:
  static std::shared_ptr<Font> Default();
  static std::shared_ptr<Font> DefaultBold();
  // A face for the style from the default family.
  static std::shared_ptr<Font> ForStyle(FontStyle style);
  // By file path, or by a file name found in the system font folders
  // ("DejaVuSans-Bold.ttf"). Null (logged) when nothing loads.
  static std::shared_ptr<Font> Load(const std::string& nameOrPath);

  const std::string& name() const { return name_; }
  bool builtIn() const { return !ttf_; }

  // Metrics at a size (em height), in the caller's units.
  float Ascent(float size) const;
  float Descent(float size) const;  // positive, below the baseline
  float LineHeight(float size) const;
  float Advance(uint32_t codepoint, float size) const;
  float Kerning(uint32_t left, uint32_t right, float size) const;
  bool HasCharacter(uint32_t codepoint) const;

  // The glyph picture at a pixel size, rasterised into the atlas on first use.
  const GlyphInfo& RequestGlyph(uint32_t codepoint, int pixelSize);
  // One atlas for all faces, so a text mixing faces draws from one texture.
  const std::shared_ptr<Texture2D>& atlas() const;
  // Changes when glyphs move in the atlas (it grew or was reset): texts
  // built before must rebuild their meshes.
  uint64_t atlasVersion() const;
  static uint64_t SharedAtlasVersion();

  // Replaces how glyph pictures are drawn (the window build may use the
  // platform's font library). The rasteriser fills an alpha bitmap and the
  // picture's offsets; false means "use our own".
  using GlyphRasterizer = std::function<bool(const Font& font, uint32_t codepoint, int pixelSize,
                                             std::vector<uint8_t>& alpha, int& width, int& height, float& left,
                                             float& top)>;
  static void SetGlyphRasterizer(GlyphRasterizer rasterizer);
  // The file the face was read from (empty for the built-in face).
  const std::string& path() const { return path_; }

  // Drops every glyph picture: the atlas starts small and empty again, and
  // texts ask anew for what they show. A screenshot starts from here, so its
  // picture does not depend on which glyphs earlier frames placed where.
  static void StartAtlasAfresh();

private:
  Font() = default;
  static std::shared_ptr<Font> Create(const std::string& name, const std::string& path);
  int Glyph(uint32_t codepoint) const;
  void RasterizeOwn(uint32_t codepoint, int pixelSize, std::vector<uint8_t>& alpha, int& w, int& h, float& left,
                    float& top) const;

  std::string name_;
  std::string path_;
  std::shared_ptr<TrueTypeFont> ttf_;
  std::unordered_map<uint64_t, GlyphInfo> glyphs_;
  uint64_t glyphsGeneration_ = 0;
  mutable std::unordered_map<uint32_t, int> glyphIndex_;
  mutable std::unordered_map<uint32_t, float> advance_;  // per codepoint, in ems
};

}  // namespace engine
