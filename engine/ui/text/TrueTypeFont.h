#pragma once
// Reads a TrueType font file: character map, horizontal metrics, kerning
// pairs and glyph outlines (simple and composite). Every read is bounds
// checked: a broken file gives an invalid font, never a crash. Units are the
// font's design units, y up.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class TrueTypeFont {
public:
  struct Point {
    float x = 0, y = 0;
    bool onCurve = true;
  };
  using Contour = std::vector<Point>;

  static std::shared_ptr<TrueTypeFont> FromBytes(std::string bytes);
  static std::shared_ptr<TrueTypeFont> FromFile(const std::string& path);

  bool valid() const { return valid_; }
  int unitsPerEm() const { return unitsPerEm_; }
  int ascender() const { return ascender_; }
  int descender() const { return descender_; }  // negative: below the baseline
  int lineGap() const { return lineGap_; }

  int GlyphIndex(uint32_t codepoint) const;  // 0: the missing glyph
  int AdvanceWidth(int glyph) const;
  int Kerning(int leftGlyph, int rightGlyph) const;
  // Outline and bounding box (x0, y0, x1, y1); false when empty or broken.
  bool GlyphOutline(int glyph, std::vector<Contour>& contours) const;
  bool GlyphBox(int glyph, int box[4]) const;

private:
  bool Parse();
  uint32_t Table(const char* tag, uint32_t* length = nullptr) const;
  bool GlyphRange(int glyph, uint32_t& offset, uint32_t& length) const;
  bool AppendOutline(int glyph, std::vector<Contour>& out, int depth) const;

  uint8_t U8(uint32_t at) const { return at < data_.size() ? static_cast<uint8_t>(data_[at]) : 0; }
  uint16_t U16(uint32_t at) const { return static_cast<uint16_t>((U8(at) << 8) | U8(at + 1)); }
  int16_t S16(uint32_t at) const { return static_cast<int16_t>(U16(at)); }
  uint32_t U32(uint32_t at) const { return (static_cast<uint32_t>(U16(at)) << 16) | U16(at + 2); }
  bool Has(uint32_t at, uint32_t n) const { return at <= data_.size() && n <= data_.size() - at; }

  std::string data_;
  bool valid_ = false;
  int unitsPerEm_ = 2048, ascender_ = 0, descender_ = 0, lineGap_ = 0;
  int numGlyphs_ = 0, numHMetrics_ = 0, locaFormat_ = 0;
  uint32_t cmap_ = 0, hmtx_ = 0, loca_ = 0, glyf_ = 0, glyfLength_ = 0, kern_ = 0;
  int cmapFormat_ = 0;
};

}  // namespace engine
