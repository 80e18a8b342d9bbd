/*
 * Finds font files, answers text metrics from their design units, and turns requested glyphs into
 * alpha pictures packed in one shared atlas. Load and the default getters end in Create, which
 * falls back to a box face when no usable file is at hand. RequestGlyph is the drawing path: look
 * in the face's own cache, rasterise on a miss, then find room in the atlas, growing or resetting
 * it when full. The atlas is shared by the faces while the caches are not, so a generation number
 * tells a face that its cached positions are void, and a version number tells callers that texture
 * coordinates changed.
 */
#include "engine/ui/text/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/ui/art/CoverageRaster.h"
#include "engine/ui/text/TrueTypeFont.h"

namespace engine {

namespace {
constexpr int kAtlasStart = 512;
constexpr int kAtlasMax = 4096;
constexpr int kPad = 2;

Font::GlyphRasterizer& Rasterizer() {
  static Font::GlyphRasterizer r;
  return r;
}

// Searched in this order, so a folder named in the environment wins over the system ones. An empty
// variable counts as unset.
std::vector<std::string> FontDirs() {
  std::vector<std::string> dirs;
  if (const char* env = std::getenv("POURWELL_FONT_DIR"); env && *env) dirs.emplace_back(env);
  dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
  dirs.emplace_back("/usr/share/fonts/dejavu");
  dirs.emplace_back("/usr/share/fonts/TTF");
  dirs.emplace_back("/usr/local/share/fonts");
  return dirs;
}

// A name with a slash is first tried as given, then joined to the folders like a bare name. The
// error_code overloads make an unreadable folder count as "not here" instead of throwing. Empty
// means nothing was found.
std::string FindFontFile(const std::string& nameOrPath) {
  std::error_code ec;
  if (nameOrPath.find('/') != std::string::npos && std::filesystem::is_regular_file(nameOrPath, ec)) return nameOrPath;
  for (auto& dir : FontDirs()) {
    auto p = std::filesystem::path(dir) / nameOrPath;
    if (std::filesystem::is_regular_file(p, ec)) return p.string();
  }
  return {};
}

// Weak pointers let a face die with its last user; Load then finds an expired entry and replaces
// it. The key is the string asked for, so a full path and a bare file name for the same file give
// two separate faces.
std::unordered_map<std::string, std::weak_ptr<Font>>& Loaded() {
  static std::unordered_map<std::string, std::weak_ptr<Font>> loaded;
  return loaded;
}

// The shared glyph atlas: a shelf packer over one growing texture.
struct Atlas {
  std::shared_ptr<Texture2D> texture;
  uint64_t version = 1;
  uint64_t generation = 1;  // bumped when every glyph is dropped
  int shelfX = 0, shelfY = 0, shelfH = 0;
  // Starts with an empty picture in a new texture object. Both counters go up: version because
  // coordinates changed, generation because cached glyph positions no longer hold anything.
  void Reset(int size) {
    texture = std::make_shared<Texture2D>(size, size, Color32(255, 255, 255, 0));
    texture->name = "Font Texture";
    shelfX = shelfY = shelfH = 0;
    ++version;
    ++generation;
  }
  // Fills shelves left to right; a shelf is as tall as its tallest picture. Half the padding goes
  // before the picture, which keeps neighbours two pixels apart: in an empty atlas a 10x12 glyph
  // lands at (1, 1), shelfX becomes 12, and the next glyph starts at x = 13. False means the
  // picture does not fit at the present texture size.
  bool Place(int w, int h, int& x, int& y) {
    int aw = texture->width(), ah = texture->height();
    if (w + kPad > aw) return false;
    if (shelfX + w + kPad > aw) {
      shelfY += shelfH;
      shelfX = 0;
      shelfH = 0;
    }
    if (shelfY + h + kPad > ah) return false;
    x = shelfX + kPad / 2;
    y = shelfY + kPad / 2;
    shelfX += w + kPad;
    shelfH = std::max(shelfH, h + kPad);
    return true;
  }
};
Atlas& A() {
  static Atlas a = [] {
    Atlas x;
    x.Reset(kAtlasStart);
    return x;
  }();
  return a;
}

// The built-in face: fixed proportions, glyphs drawn as rounded boxes.
constexpr float kBoxAscent = 0.8f, kBoxDescent = 0.2f, kBoxAdvance = 0.55f;
}  // namespace

void Font::SetGlyphRasterizer(GlyphRasterizer rasterizer) { Rasterizer() = std::move(rasterizer); }

// Does not return null: with an empty path or an unreadable file the face simply has no ttf_,
// which is what the other methods test to choose box metrics. The path is cleared on failure so
// that path() agrees with builtIn().
std::shared_ptr<Font> Font::Create(const std::string& name, const std::string& path) {
  auto f = std::shared_ptr<Font>(new Font());
  f->name_ = name;
  f->path_ = path;
  if (!path.empty()) {
    auto ttf = TrueTypeFont::FromFile(path);
    if (ttf && ttf->valid()) {
      f->ttf_ = std::move(ttf);
    } else {
      Debug::LogError("[Font] cannot read font file " + path + "; using the built-in face");
      f->path_.clear();
    }
  }
  return f;
}

// Null comes back only when no file is found. A file that is found but cannot be parsed still
// yields a face, with builtIn() true, and that face is cached too.
std::shared_ptr<Font> Font::Load(const std::string& nameOrPath) {
  auto& loaded = Loaded();
  if (auto it = loaded.find(nameOrPath); it != loaded.end()) {
    if (auto f = it->second.lock()) return f;
  }
  std::string file = FindFontFile(nameOrPath);
  if (file.empty()) {
    Debug::LogError("[Font] font not found: " + nameOrPath);
    return nullptr;
  }
  auto f = Create(std::filesystem::path(file).stem().string(), file);
  loaded[nameOrPath] = f;
  return f;
}

namespace {
// The slot is a function-local static of the caller, so a default face is made once, lives until
// the program ends, and logs a missing file a single time.
std::shared_ptr<Font> LoadOrBuiltIn(const std::string& file, std::shared_ptr<Font>& slot,
                                    const std::function<std::shared_ptr<Font>(const std::string&)>& make) {
  if (!slot) slot = make(file);
  return slot;
}
}  // namespace

std::shared_ptr<Font> Font::Default() {
  static std::shared_ptr<Font> face;
  return LoadOrBuiltIn("DejaVuSans.ttf", face, [](const std::string& file) {
    std::string path = FindFontFile(file);
    if (path.empty()) Debug::LogError("[Font] DejaVu Sans not found (install fonts-dejavu-core); using the built-in face");
    return Create("DejaVu Sans", path);
  });
}

// Without the bold file this returns the very same object as Default(), so bold text is drawn with
// the regular face.
std::shared_ptr<Font> Font::DefaultBold() {
  static std::shared_ptr<Font> face;
  return LoadOrBuiltIn("DejaVuSans-Bold.ttf", face, [](const std::string& file) {
    std::string path = FindFontFile(file);
    return path.empty() ? Default() : Create("DejaVu Sans Bold", path);
  });
}

// Italic has no face of its own here; TextGenerator slants the quads instead.
std::shared_ptr<Font> Font::ForStyle(FontStyle style) {
  return (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) ? DefaultBold() : Default();
}

void Font::StartAtlasAfresh() { A().Reset(kAtlasStart); }

const std::shared_ptr<Texture2D>& Font::atlas() const { return A().texture; }
uint64_t Font::atlasVersion() const { return A().version; }
uint64_t Font::SharedAtlasVersion() { return A().version; }

// Index 0 is the font's missing-glyph entry, and HasCharacter relies on that. Misses are cached
// like hits.
int Font::Glyph(uint32_t cp) const {
  if (!ttf_) return 0;
  auto it = glyphIndex_.find(cp);
  if (it != glyphIndex_.end()) return it->second;
  int g = ttf_->GlyphIndex(cp);
  glyphIndex_.emplace(cp, g);
  return g;
}

// Multiplying by the float size first keeps the division out of integers. With 2000 units per em
// and an ascender of 1800, size 20 gives 18.
float Font::Ascent(float size) const {
  return ttf_ ? size * ttf_->ascender() / ttf_->unitsPerEm() : size * kBoxAscent;
}
// The file stores the descender as a negative number below the baseline, hence the sign change
// here and the subtraction in LineHeight.
float Font::Descent(float size) const {
  return ttf_ ? size * -ttf_->descender() / ttf_->unitsPerEm() : size * kBoxDescent;
}
float Font::LineHeight(float size) const {
  if (!ttf_) return size * (kBoxAscent + kBoxDescent);
  return size * (ttf_->ascender() - ttf_->descender() + ttf_->lineGap()) / ttf_->unitsPerEm();
}

// The cache holds ems, so one entry serves all sizes. Line ends take no width, and a tab is as
// wide as four spaces: in the box face at size 20 that is 4 * 0.55 * 20 = 44.
float Font::Advance(uint32_t cp, float size) const {
  if (cp == '\n' || cp == '\r') return 0;
  auto it = advance_.find(cp);
  if (it != advance_.end()) return it->second * size;
  float em = kBoxAdvance;
  if (ttf_) em = static_cast<float>(ttf_->AdvanceWidth(Glyph(cp))) / ttf_->unitsPerEm();
  if (cp == '\t') em = 4 * (ttf_ ? static_cast<float>(ttf_->AdvanceWidth(Glyph(' '))) / ttf_->unitsPerEm() : kBoxAdvance);
  advance_.emplace(cp, em);
  return em * size;
}

float Font::Kerning(uint32_t left, uint32_t right, float size) const {
  if (!ttf_) return 0;
  return size * ttf_->Kerning(Glyph(left), Glyph(right)) / ttf_->unitsPerEm();
}

bool Font::HasCharacter(uint32_t cp) const { return ttf_ ? Glyph(cp) != 0 : cp >= 32 && cp < 127; }

// Zero width and height mean "no picture", and the early returns rely on them being set first.
// Otherwise alpha holds w * h bytes with row 0 at the top, and left and top place the picture
// relative to the pen and the baseline.
void Font::RasterizeOwn(uint32_t cp, int px, std::vector<uint8_t>& alpha, int& w, int& h, float& left,
                        float& top) const {
  w = h = 0;
  if (!ttf_) {
    if (cp <= 32) return;
    // A rounded box the size of a letter: visible, measurable, plainly a stand-in.
    w = std::max(1, static_cast<int>(px * kBoxAdvance * 0.8f));
    // At 20 pixels the box is 8 wide and 14 high with a border of one pixel; the border grows to 3
    // at 36 pixels.
    h = std::max(1, static_cast<int>(px * kBoxAscent * 0.9f));
    left = px * kBoxAdvance * 0.1f;
    top = static_cast<float>(h);
    alpha.assign(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        bool edge = x < std::max(1, px / 12) || y < std::max(1, px / 12) || x >= w - std::max(1, px / 12) ||
                    y >= h - std::max(1, px / 12);
        alpha[static_cast<size_t>(y) * w + x] = edge ? 255 : 0;
      }
    }
    return;
  }
  int g = Glyph(cp);
  int box[4];
  if (!ttf_->GlyphBox(g, box)) return;
  std::vector<TrueTypeFont::Contour> contours;
  if (!ttf_->GlyphOutline(g, contours)) return;
  float scale = static_cast<float>(px) / ttf_->unitsPerEm();
  // Rounds the scaled box outwards and adds a pixel on each side for the soft edge. At 32 pixels
  // and 2048 units per em the scale is 1/64, so x from 100 to 1100 becomes 1.56 to 17.19, then 0
  // to 19.
  float x0 = std::floor(box[0] * scale) - 1, x1 = std::ceil(box[2] * scale) + 1;
  float y0 = std::floor(box[1] * scale) - 1, y1 = std::ceil(box[3] * scale) + 1;
  w = static_cast<int>(x1 - x0);
  h = static_cast<int>(y1 - y0);
  if (w <= 0 || h <= 0 || w > 4096 || h > 4096) {
    w = h = 0;
    return;
  }
  left = x0;
  top = y1;
  art::CoverageRaster raster(w, h);
  // Font units grow upwards and bitmap rows downwards, so y is measured from the top edge y1.
  auto map = [&](const TrueTypeFont::Point& p) { return Vector2{p.x * scale - x0, y1 - p.y * scale}; };
  for (auto& contour : contours) {
    size_t n = contour.size();
    if (n < 2) continue;
    // Start at an on-curve point (or the midpoint of two off-curve ones).
    size_t start = 0;
    while (start < n && !contour[start].onCurve) ++start;
    Vector2 first;
    if (start == n) {
      // With no on-curve point at all, the walk starts at the implied point between the first two,
      // and contour[1] becomes the first control point.
      first = Vector2::Lerp(map(contour[0]), map(contour[1]), 0.5f);
      start = 0;
    } else {
      first = map(contour[start]);
    }
    Vector2 pen = first;
    bool haveControl = false;
    Vector2 control;
    for (size_t k = 1; k <= n; ++k) {
      const auto& pt = contour[(start + k) % n];
      Vector2 p = map(pt);
      if (pt.onCurve) {
        if (haveControl) {
          raster.Quad(pen, control, p);
          haveControl = false;
        } else {
          raster.Line(pen, p);
        }
        pen = p;
      } else {
        // Two control points in a row imply an on-curve point halfway between them, as TrueType
        // outlines define it.
        if (haveControl) {
          Vector2 mid = Vector2::Lerp(control, p, 0.5f);
          raster.Quad(pen, control, mid);
          pen = mid;
        }
        control = p;
        haveControl = true;
      }
    }
    // From an on-curve start the last step, k == n, has already returned to the first point. A
    // control point is left over only when the contour has no on-curve points, and this curve
    // closes it.
    if (haveControl) {
      raster.Quad(pen, control, first);
    } else if (!(pen == first)) {
      raster.Line(pen, first);
    }
  }
  auto cov = raster.Coverage();
  alpha.resize(cov.size());
  for (size_t i = 0; i < cov.size(); ++i) alpha[i] = static_cast<uint8_t>(cov[i] * 255.f + 0.5f);
}

// The reference points into glyphs_. Adding entries leaves it valid, but an atlas reset clears the
// map, so read it before asking for another glyph.
const GlyphInfo& Font::RequestGlyph(uint32_t cp, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  // The clamp above keeps the size within the low 16 bits: code point 65 at 16 pixels gives 65 *
  // 65536 + 16.
  uint64_t key = (static_cast<uint64_t>(cp) << 16) | static_cast<uint64_t>(pixelSize);
  auto& atlas = A();
  // Another face, or StartAtlasAfresh, may have reset the atlas since this face last drew; the
  // reset cannot reach this map, so the check is made here, before any lookup.
  if (glyphsGeneration_ != atlas.generation) {
    glyphs_.clear();
    glyphsGeneration_ = atlas.generation;
  }
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  GlyphInfo info;
  std::vector<uint8_t> alpha;
  int w = 0, h = 0;
  float left = 0, top = 0;
  bool done = Rasterizer() && Rasterizer()(*this, cp, pixelSize, alpha, w, h, left, top);
  if (!done) RasterizeOwn(cp, pixelSize, alpha, w, h, left, top);
  if (w > 0 && h > 0 && alpha.size() >= static_cast<size_t>(w) * h) {
    int x, y;
    bool placed = atlas.Place(w, h, x, y);
    // Doubles up to kAtlasMax: 512, 1024, 2048, 4096. Pixel positions already handed out stay as
    // they are, but coordinates divided by the texture size change, hence the new version.
    while (!placed && atlas.texture->width() < kAtlasMax) {
      atlas.texture->Resize(atlas.texture->width() * 2, atlas.texture->height() * 2);
      ++atlas.version;
      placed = atlas.Place(w, h, x, y);
    }
    if (!placed) {
      // Full: start over; texts rebuild and ask again for what they show.
      atlas.Reset(atlas.texture->width());
      // The generation check at the top has already run for this call, so this face must clear its
      // own map now; the others do so on their next request.
      glyphs_.clear();
      glyphsGeneration_ = atlas.generation;
      placed = atlas.Place(w, h, x, y);
    }
    if (placed) {
      uint8_t* data = atlas.texture->mutableData();
      int aw = atlas.texture->width();
      for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
          uint8_t* p = data + (static_cast<size_t>(y + row) * aw + x + col) * 4;
          p[0] = p[1] = p[2] = 255;
          p[3] = alpha[static_cast<size_t>(row) * w + col];
        }
      }
      atlas.texture->Apply();
      info.valid = true;
      info.x = x;
      info.y = y;
      info.width = w;
      info.height = h;
      info.left = left;
      info.top = top;
    }
  }
  // Blank glyphs are stored as well, with valid false, so they are not rasterised again on the
  // next request.
  return glyphs_.emplace(key, info).first->second;
}

}  // namespace engine
