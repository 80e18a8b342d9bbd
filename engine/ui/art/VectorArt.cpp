/*
 * Draws a JSON list of shapes onto a float canvas and turns the result into 8-bit pixels.
 * DrawShapes hands each entry to DrawShape, which builds contours and a Paint and passes them to
 * Fill; Fill gets coverage from CoverageRaster and blends the paint over what is already there, so
 * later shapes lie on top. The canvas holds premultiplied colour; Resolve converts it to straight
 * alpha, and only when dirty_ says something was painted since the last time.
 */
#include "engine/ui/art/VectorArt.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/ui/art/CoverageRaster.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextGenerator.h"
#include "engine/ui/text/TrueTypeFont.h"

namespace engine::art {

namespace {
constexpr float kPi = 3.14159265358979f;

// Grows with the radius: 10 gives 15, and from 100 up it stays at 96. RoundRect takes about a
// quarter of this for a corner, Ellipse twice this for the full turn.
int ArcSegments(float r) { return std::clamp(static_cast<int>(r * 0.9f) + 6, 6, 96); }

// Expects the stops in ascending order, as ParsePaint leaves them. Before the first and after the
// last, the end colours hold.
Color LerpStops(const std::vector<std::pair<float, Color>>& stops, float t) {
  if (stops.empty()) return Color::white();
  if (t <= stops.front().first) return stops.front().second;
  for (size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].first) {
      float span = stops[i].first - stops[i - 1].first;
      float k = span > 1e-6f ? (t - stops[i - 1].first) / span : 1.f;
      return Color::Lerp(stops[i - 1].second, stops[i].second, k);
    }
  }
  return stops.back().second;
}
}  // namespace

Color Paint::At(Vector2 p) const {
  switch (kind) {
    case Kind::Solid:
      return color;
    case Kind::Linear: {
      Vector2 d = to - from;
      float len2 = d.x * d.x + d.y * d.y;
      // Projects p onto the line from "from" to "to": with (0, 0) to (10, 0), the point (2.5, 7)
      // gives 25 / 100 = 0.25. When both ends coincide, t is 0 and the first stop is used.
      float t = len2 > 1e-9f ? ((p.x - from.x) * d.x + (p.y - from.y) * d.y) / len2 : 0.f;
      return LerpStops(stops, Mathf::Clamp01(t));
    }
    case Kind::Radial: {
      float t = radius > 1e-6f ? Vector2::Distance(p, centre) / radius : 0.f;
      return LerpStops(stops, Mathf::Clamp01(t));
    }
  }
  return color;
}

VectorCanvas::VectorCanvas(int width, int height)
    : w_(std::max(1, width)), h_(std::max(1, height)), premul_(static_cast<size_t>(w_) * h_ * 4, 0.f) {}

void VectorCanvas::FillCoverage(const std::vector<float>& cov, const Paint& paint, float opacity) {
  dirty_ = true;
  for (int y = 0; y < h_; ++y) {
    for (int x = 0; x < w_; ++x) {
      size_t i = static_cast<size_t>(y) * w_ + x;
      float a = cov[i] * opacity;
      if (a <= 0) continue;
      // Paint is sampled at the pixel's centre, here and in FillRun.
      Blend(i, paint.At({x + 0.5f, y + 0.5f}), a);
    }
  }
}

// Finds the window the contours touch, rasterises them together so that opposite windings cut
// holes, then paints the window from its coverage and the rest from the carried values. Contours
// wholly above or below the picture leave it untouched.
void VectorCanvas::Fill(const std::vector<Contour>& contours, const Paint& paint, float opacity) {
  // Only the rows and columns the outlines reach are rasterised and
  // painted, with the same sums the whole picture would take there.
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool any = false;
  const float pinX = std::max(0.f, static_cast<float>(w_) - 1.001f);  // as CoverageRaster pins
  for (const auto& c : contours) {
    if (c.size() < 3) continue;
    for (const Vector2& p : c) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
      // Points left or right of the picture still count, since the rasteriser pins their edges to
      // the border columns; the window has to include those columns. Rows are not pinned, so y is
      // taken as it is.
      const float x = std::clamp(p.x, 0.f, pinX);
      if (!any) {
        minX = maxX = x;
        minY = maxY = p.y;
        any = true;
      }
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
  }
  if (!any) return;
  const int rowBegin = std::clamp(static_cast<int>(std::floor(minY)), 0, h_);
  const int rowEnd = std::clamp(static_cast<int>(std::ceil(maxY)), rowBegin, h_);
  if (rowBegin >= rowEnd) return;
  // A column of slack each side for rounding along an edge, and the column
  // right of the last one, which takes the rest of an edge's area.
  const int colBegin = std::max(0, static_cast<int>(std::floor(minX)) - 1);
  const int colEnd = std::min(w_, static_cast<int>(std::ceil(maxX)) + 3);
  CoverageRaster raster(w_, h_, rowBegin, rowEnd);
  for (auto& c : contours) raster.Polygon(c);
  std::vector<float> coverage;
  CoverageRaster::Carried carried;
  raster.Coverage(colBegin, colEnd, coverage, carried);
  dirty_ = true;
  const size_t cols = static_cast<size_t>(colEnd - colBegin);
  for (int y = rowBegin; y < rowEnd; ++y) {
    const size_t r = static_cast<size_t>(y - rowBegin);
    FillRun(y, 0, colBegin, carried.left[r], paint, opacity);
    for (int x = colBegin; x < colEnd; ++x) FillRun(y, x, x + 1, coverage[r * cols + (x - colBegin)], paint, opacity);
    FillRun(y, colEnd, w_, carried.right[r], paint, opacity);
  }
  // The running sum goes on past the window, so its rounding remainder is painted here too; when
  // it is exactly 0, FillRun returns at once.
  for (int y = rowEnd; y < h_; ++y) FillRun(y, 0, w_, carried.below, paint, opacity);
}

// Paints pixels [x0, x1) of one row with the same coverage. The result has to match calling Blend
// pixel by pixel, so a change to the blending belongs in both places.
void VectorCanvas::FillRun(int y, int x0, int x1, float coverage, const Paint& paint, float opacity) {
  const float a = coverage * opacity;
  if (a <= 0 || x0 >= x1) return;
  const size_t row = static_cast<size_t>(y) * w_;
  // A solid paint, or a gradient straight down, is one colour along a row.
  if (paint.kind == Paint::Kind::Solid || (paint.kind == Paint::Kind::Linear && paint.to.x == paint.from.x)) {
    // Blend's sums with their constant parts worked out once.
    const Color c = paint.At({x0 + 0.5f, y + 0.5f});
    const float sa = c.a * a, keep = 1 - sa;
    const float add[4] = {c.r * sa, c.g * sa, c.b * sa, sa};
    float* d = &premul_[(row + x0) * 4];
    for (int i = 0; i < (x1 - x0) * 4; i += 4) {
      for (int k = 0; k < 4; ++k) d[i + k] = add[k] + d[i + k] * keep;
    }
    return;
  }
  for (int x = x0; x < x1; ++x) Blend(row + x, paint.At({x + 0.5f, y + 0.5f}), a);
}

// Half-covered opaque white over a clear pixel stores 0.5 in all four channels; Resolve later
// divides by the alpha and gives 255, 255, 255, 128.
void VectorCanvas::Blend(size_t i, const Color& c, float a) {
  float sa = c.a * a;
  float* d = &premul_[i * 4];
  // Source over, premultiplied.
  d[0] = c.r * sa + d[0] * (1 - sa);
  d[1] = c.g * sa + d[1] * (1 - sa);
  d[2] = c.b * sa + d[2] * (1 - sa);
  d[3] = sa + d[3] * (1 - sa);
}

void VectorCanvas::Resolve() const {
  if (!dirty_) return;
  rgba_.resize(premul_.size());
  for (size_t i = 0; i < premul_.size(); i += 4) {
    float a = premul_[i + 3];
    // Nearly clear pixels become plain zero, since dividing by so small an alpha would blow up
    // rounding noise or divide by zero.
    if (a <= 1e-6f) {
      rgba_[i] = rgba_[i + 1] = rgba_[i + 2] = rgba_[i + 3] = 0;
      continue;
    }
    for (int k = 0; k < 3; ++k) rgba_[i + k] = Color32::ToByte(premul_[i + k] / a);
    rgba_[i + 3] = Color32::ToByte(a);
  }
  dirty_ = false;
}

Contour VectorCanvas::Rect(float x, float y, float w, float h) { return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}; }

// The radii go top left, top right, bottom right, bottom left, and each is held to half the
// shorter side: 30 on a 100 x 40 rectangle becomes 20. The points run the same way round as those
// of Rect and Ellipse, so overlapping shapes add up.
Contour VectorCanvas::RoundRect(float x, float y, float w, float h, const float radii[4]) {
  float maxR = std::min(w, h) / 2;
  float r[4];
  for (int i = 0; i < 4; ++i) r[i] = std::clamp(radii[i], 0.f, maxR);
  Contour out;
  auto arc = [&](float cx, float cy, float rad, float a0) {
    // A square corner is one point.
    if (rad <= 0) {
      out.push_back({cx, cy});
      return;
    }
    int n = ArcSegments(rad) / 4 + 2;
    for (int i = 0; i <= n; ++i) {
      float a = a0 + (kPi / 2) * i / n;
      out.push_back({cx + rad * std::cos(a), cy + rad * std::sin(a)});
    }
  };
  // y down: angle pi is left, 3pi/2 is up.
  arc(x + r[0], y + r[0], r[0], kPi);
  arc(x + w - r[1], y + r[1], r[1], 1.5f * kPi);
  arc(x + w - r[2], y + h - r[2], r[2], 0);
  arc(x + r[3], y + h - r[3], r[3], 0.5f * kPi);
  return out;
}

Contour VectorCanvas::Ellipse(Vector2 c, float rx, float ry) {
  Contour out;
  int n = ArcSegments(std::max(rx, ry)) * 2;
  for (int i = 0; i < n; ++i) {
    float a = 2 * kPi * i / n;
    out.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
  }
  return out;
}

// Tips and notches alternate, so 5 points make 10 vertices 36 degrees apart. The 90 taken off the
// rotation puts the first tip straight up, as y runs down.
Contour VectorCanvas::Star(Vector2 c, int points, float outer, float inner, float rotation) {
  Contour out;
  points = std::clamp(points, 2, 64);
  float start = (rotation - 90) * kPi / 180;
  for (int i = 0; i < points * 2; ++i) {
    float r = (i % 2 == 0) ? outer : inner;
    float a = start + kPi * i / points;
    out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return out;
}

// Turns a contour into a hole when it is filled together with one that encloses it and has the
// usual winding.
Contour VectorCanvas::Reversed(Contour c) {
  std::reverse(c.begin(), c.end());
  return c;
}

// Builds the stroke from separate pieces, one rectangle for each segment and, with roundJoins, a
// disc at each point, and relies on same-winding overlaps saturating in the raster. The pieces
// must therefore be filled in a single Fill call; one by one, a translucent paint would show
// darker or denser overlaps.
std::vector<Contour> VectorCanvas::Stroke(const Contour& path, float width, bool closed, bool roundJoins) {
  std::vector<Contour> out;
  if (path.size() < 2 || width <= 0) return out;
  float hw = width / 2;
  size_t n = path.size();
  size_t segments = closed ? n : n - 1;
  for (size_t i = 0; i < segments; ++i) {
    Vector2 a = path[i], b = path[(i + 1) % n];
    Vector2 d = b - a;
    float len = d.magnitude();
    // A repeated point has no direction to take a normal from; its disc is still added below.
    if (len < 1e-6f) continue;
    Vector2 nrm{-d.y / len * hw, d.x / len * hw};
    Contour quad{a + nrm, b + nrm, b - nrm, a - nrm};
    // Keep one winding for every piece so overlaps join instead of cancelling.
    float area = 0;
    // Twice the signed area. Ellipse's discs come out positive, so negative rectangles are turned
    // round to match.
    for (size_t k = 0; k < 4; ++k) area += quad[k].x * quad[(k + 1) % 4].y - quad[(k + 1) % 4].x * quad[k].y;
    if (area < 0) std::reverse(quad.begin(), quad.end());
    out.push_back(std::move(quad));
  }
  if (roundJoins) {
    for (size_t i = 0; i < n; ++i) {
      Contour disc = Ellipse(path[i], hw, hw);
      out.push_back(std::move(disc));
    }
  }
  return out;
}

// Takes [r, g, b] or [r, g, b, a] as floats, or "#rgb", "#rrggbb" or "#rrggbbaa". Alpha is full
// when left out, and out is written only on success.
bool ParseColor(const nlohmann::json& v, Color& out) {
  if (v.is_array() && v.size() >= 3) {
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < 4 && i < v.size(); ++i) {
      if (!v[i].is_number()) return false;
      c[i] = v[i].get<float>();
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  if (!v.is_string()) return false;
  std::string s = v.get<std::string>();
  if (s.empty() || s[0] != '#') return false;
  s = s.substr(1);
  // Each digit is doubled: "f80" becomes "ff8800".
  if (s.size() == 3) s = {s[0], s[0], s[1], s[1], s[2], s[2]};
  if (s.size() != 6 && s.size() != 8) return false;
  unsigned vals[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < s.size() / 2; ++i) {
    char* end = nullptr;
    std::string part = s.substr(i * 2, 2);
    vals[i] = static_cast<unsigned>(std::strtoul(part.c_str(), &end, 16));
    // Parsing must reach the end of the pair, so "1g" is refused.
    if (!end || *end) return false;
  }
  out = Color::FromBytes(static_cast<int>(vals[0]), static_cast<int>(vals[1]), static_cast<int>(vals[2]),
                         static_cast<int>(vals[3]));
  return true;
}

namespace {

// A finite number, or false.
bool Finite(const nlohmann::json& v, float& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  // The limit keeps the sum of two such values, as in x + w, within a 32-bit int, to which Fill
  // casts its bounds. On failure out keeps its value, and Num's callers count on that for their
  // defaults.
  if (!std::isfinite(d) || std::fabs(d) > 1e9) return false;
  out = static_cast<float>(d);
  return true;
}

// [x, y, ...] of finite numbers, or false.
bool Point(const nlohmann::json& v, Vector2& out) {
  // Further elements are ignored, which lets ParsePaint pass [x, y, radius] here. A bad y can
  // leave x already written.
  return v.is_array() && v.size() >= 2 && Finite(v[0], out.x) && Finite(v[1], out.y);
}

bool Num(const nlohmann::json& j, const char* key, float& out) { return j.contains(key) && Finite(j[key], out); }

bool Vec(const nlohmann::json& j, const char* key, Vector2& out) { return j.contains(key) && Point(j[key], out); }

// A colour is tried first, so strings and number arrays mean a solid paint and an object means a
// gradient. Stops are appended to p, so it must come in without any; after a failure it may be
// half filled.
bool ParsePaint(const nlohmann::json& j, Paint& p, std::string& error) {
  Color c;
  if (ParseColor(j, c)) {
    p = Paint::Solid(c);
    return true;
  }
  if (!j.is_object()) {
    error = "bad paint";
    return false;
  }
  if (j.contains("stops") && j["stops"].is_array()) {
    for (auto& s : j["stops"]) {
      if (!s.is_array() || s.size() < 2 || !s[0].is_number() || !ParseColor(s[1], c)) {
        error = "bad gradient stop";
        return false;
      }
      p.stops.emplace_back(s[0].get<float>(), c);
    }
    // LerpStops looks for the first stop at or after t, which works only in ascending order.
    std::sort(p.stops.begin(), p.stops.end(), [](auto& a, auto& b) { return a.first < b.first; });
  }
  if (p.stops.empty()) {
    error = "gradient without stops";
    return false;
  }
  if (j.contains("linear")) {
    const auto& l = j["linear"];
    p.kind = Paint::Kind::Linear;
    if (l.is_array() && l.size() == 2 && Point(l[0], p.from) && Point(l[1], p.to)) return true;
    error = "\"linear\" must be [[x, y], [x, y]]";
    return false;
  }
  if (j.contains("radial")) {
    const auto& r = j["radial"];
    p.kind = Paint::Kind::Radial;
    if (r.is_array() && r.size() == 3 && Point(r, p.centre) && Finite(r[2], p.radius)) return true;
    error = "\"radial\" must be [x, y, radius]";
    return false;
  }
  error = "gradient needs \"linear\" or \"radial\"";
  return false;
}

// Text glyphs as outlines, so they fill and outline like any shape.
std::vector<Contour> TextOutline(const std::string& text, float size, Vector2 centre, bool bold) {
  // An empty result, as for a built-in font or a font file that does not load, makes the text draw
  // nothing and reports no error.
  std::vector<Contour> out;
  auto font = bold ? Font::DefaultBold() : Font::Default();
  if (font->builtIn()) return out;
  auto ttf = TrueTypeFont::FromFile(font->path());
  if (!ttf || !ttf->valid()) return out;
  float scale = size / ttf->unitsPerEm();
  auto cps = DecodeUtf8(text);
  // The advances are added up before any glyph is placed, because the pen has to start half the
  // total width left of the centre.
  float width = 0;
  for (uint32_t cp : cps) width += font->Advance(cp, size);
  float pen = centre.x - width / 2;
  // Centres the span from ascent to descent, not the letters' own ink: with ascent 24 and descent
  // 8 the baseline lies 8 below the centre, and the text reaches 16 either way.
  float baseline = centre.y + (font->Ascent(size) - font->Descent(size)) / 2;
  for (uint32_t cp : cps) {
    int g = ttf->GlyphIndex(cp);
    std::vector<TrueTypeFont::Contour> contours;
    if (ttf->GlyphOutline(g, contours)) {
      for (auto& c : contours) {
        // Flatten the quadratic outline: off-curve points as implied curves.
        Contour poly;
        size_t n = c.size();
        // Font units have y going up and the canvas has it going down, hence the minus.
        auto P = [&](const TrueTypeFont::Point& p) { return Vector2{pen + p.x * scale, baseline - p.y * scale}; };
        for (size_t i = 0; i < n; ++i) {
          const auto& cur = c[i];
          const auto& next = c[(i + 1) % n];
          if (cur.onCurve) {
            poly.push_back(P(cur));
          } else {
            const auto& prev = c[(i + n - 1) % n];
            // Between two off-curve points TrueType implies an on-curve point halfway. Each
            // off-curve point yields a curve from a to b, drawn as six points that leave out a:
            // the neighbour before it has already added that point or, at the start of the
            // contour, the last one will.
            Vector2 a = prev.onCurve ? P(prev) : Vector2::Lerp(P(prev), P(cur), 0.5f);
            Vector2 b = next.onCurve ? P(next) : Vector2::Lerp(P(cur), P(next), 0.5f);
            for (int k = 1; k <= 6; ++k) {
              float t = k / 6.f, u = 1 - t;
              Vector2 ctl = P(cur);
              poly.push_back({u * u * a.x + 2 * u * t * ctl.x + t * t * b.x, u * u * a.y + 2 * u * t * ctl.y + t * t * b.y});
            }
          }
        }
        out.push_back(std::move(poly));
      }
    }
    // Moves on even when a character has no outline, so spaces keep their width.
    pen += font->Advance(cp, size);
  }
  return out;
}

// One shape; what is wrong with it goes to Fail and the shape is skipped.
template <class FailFn>
void DrawShape(VectorCanvas& canvas, const nlohmann::json& s, const std::string& type, const FailFn& Fail) {
  // Works in three steps: the type decides the contours, then the fill is painted, then the
  // outline over it. A failure returns at once, and what has been painted by then stays.
  std::vector<Contour> fill;    // filled area
  std::vector<Contour> inner;   // the fill area shrunk by the outline width (inside outlines)
  bool closed = true;
  Contour path;
  float outlineWidth = 0;
  if (s.contains("outline") && s["outline"].is_object()) Num(s["outline"], "width", outlineWidth);
  // A negative width becomes 0, which means no outline.
  outlineWidth = std::clamp(outlineWidth, 0.f, 512.f);
  if (type == "rect" || type == "roundrect") {
    if (!s.contains("rect") || !s["rect"].is_array() || s["rect"].size() != 4) {
      Fail(type + " needs \"rect\": [x, y, w, h]");
      return;
    }
    float r[4];
    bool numbers = true;
    for (int i = 0; i < 4; ++i) numbers = Finite(s["rect"][i], r[i]) && numbers;
    if (!numbers) {
      Fail(type + ": \"rect\" must be four numbers");
      return;
    }
    float radii[4] = {0, 0, 0, 0};
    if (s.contains("radius")) {
      const auto& radius = s["radius"];
      if (Finite(radius, radii[0])) {
        std::fill(radii + 1, radii + 4, radii[0]);
      } else if (radius.is_array() && radius.size() == 4) {
        for (int i = 0; i < 4; ++i) numbers = Finite(radius[i], radii[i]) && numbers;
      } else {
        numbers = false;
      }
      if (!numbers) {
        Fail(type + ": \"radius\" must be a number or four numbers");
        return;
      }
    }
    path = VectorCanvas::RoundRect(r[0], r[1], r[2], r[3], radii);
    fill.push_back(path);
    if (outlineWidth > 0) {
      float ir[4];
      // The inner corners shrink along with the sides so the band stays even: radius 10 with width
      // 4 leaves 6, and radius 3 leaves a square corner.
      for (int i = 0; i < 4; ++i) ir[i] = std::max(0.f, radii[i] - outlineWidth);
      float w = r[2] - 2 * outlineWidth, h = r[3] - 2 * outlineWidth;
      if (w > 0 && h > 0) inner.push_back(VectorCanvas::RoundRect(r[0] + outlineWidth, r[1] + outlineWidth, w, h, ir));
    }
  } else if (type == "circle" || type == "ellipse" || type == "ring") {
    Vector2 c;
    float rx = 0, ry = 0;
    if (!Vec(s, "center", c)) {
      Fail(type + " needs \"center\"");
      return;
    }
    Vector2 radii;
    if (Vec(s, "radii", radii)) {
      rx = radii.x;
      ry = radii.y;
    } else if (Num(s, "radius", rx)) {
      ry = rx;
    } else {
      Fail(type + " needs \"radius\"");
      return;
    }
    path = VectorCanvas::Ellipse(c, rx, ry);
    if (type == "ring") {
      float w = 0;
      Num(s, "width", w);
      fill.push_back(path);
      // Radius 20 with width 5 cuts a hole of radius 15. Once the width reaches the radius there
      // is no hole, and the ring is a full disc.
      if (rx - w > 0 && ry - w > 0) fill.push_back(VectorCanvas::Reversed(VectorCanvas::Ellipse(c, rx - w, ry - w)));
    } else {
      fill.push_back(path);
      if (outlineWidth > 0 && rx > outlineWidth && ry > outlineWidth) {
        inner.push_back(VectorCanvas::Ellipse(c, rx - outlineWidth, ry - outlineWidth));
      }
    }
  } else if (type == "polygon" || type == "line" || type == "polyline") {
    if (!s.contains("points") || !s["points"].is_array()) {
      // A line may give "from" and "to" in place of "points".
      if (type == "line") {
        Vector2 a, b;
        if (Vec(s, "from", a) && Vec(s, "to", b)) path = {a, b};
      }
    } else {
      for (auto& p : s["points"]) {
        Vector2 point;
        // Entries that are not points are passed over; it is an error only when fewer than two are
        // left.
        if (Point(p, point)) path.push_back(point);
      }
    }
    if (path.size() < 2) {
      Fail(type + " needs points");
      return;
    }
    if (type == "polygon") {
      fill.push_back(path);
    } else {
      closed = false;
      float w = 1;
      Num(s, "width", w);
      // Round is the default. Other caps also leave the joints bare, since Stroke uses the same
      // discs for ends and joints.
      bool round = !s.contains("cap") || s["cap"] == "round";
      fill = VectorCanvas::Stroke(path, w, false, round);
    }
  } else if (type == "star") {
    Vector2 c;
    // This inner hides the contour list of the same name, which stays empty, so a star's outline
    // is stroked along its edge.
    float outer = 0, inner = 0, rot = 0, points = 5;
    if (!Vec(s, "center", c) || !Num(s, "outer", outer)) {
      Fail("star needs \"center\" and \"outer\"");
      return;
    }
    if (!Num(s, "inner", inner)) inner = outer * 0.45f;
    Num(s, "rotation", rot);
    Num(s, "points", points);
    path = VectorCanvas::Star(c, static_cast<int>(points), outer, inner, rot);
    fill.push_back(path);
  } else if (type == "text") {
    Vector2 c;
    float size = 32;
    if (!Vec(s, "center", c) || !s.contains("text") || !s["text"].is_string()) {
      Fail("text needs \"text\" and \"center\"");
      return;
    }
    Num(s, "size", size);
    bool bold = s.contains("bold") && s["bold"].is_boolean() && s["bold"].get<bool>();
    fill = TextOutline(s["text"].get<std::string>(), size, c, bold);
    closed = false;
  } else {
    Fail("unknown shape type \"" + type + "\"");
    return;
  }
  float opacity = 1;
  Num(s, "opacity", opacity);
  opacity = Mathf::Clamp01(opacity);
  Paint paint = Paint::Solid(Color::white());
  if (s.contains("fill")) {
    std::string e;
    if (!ParsePaint(s["fill"], paint, e)) {
      Fail(type + ": " + e);
      return;
    }
  } else if (type != "line" && type != "polyline" && s.contains("outline")) {
    // A shape with an outline and no "fill" gets no white body. Lines are left out of this and
    // stay white.
    paint.color.a = 0;  // outline only
  }
  // A gradient is painted whatever paint.color holds, because its alpha comes from its stops.
  if (paint.kind != Paint::Kind::Solid || paint.color.a > 0) canvas.Fill(fill, paint, opacity);
  if (outlineWidth > 0 && s.contains("outline") && s["outline"].contains("color")) {
    Paint op;
    std::string e;
    if (!ParsePaint(s["outline"]["color"], op, e)) {
      Fail(type + " outline: " + e);
      return;
    }
    std::vector<Contour> ring;
    // For rectangles, circles and ellipses the outline lies inside the edge: the shape together
    // with its reversed inner copy leaves just the band. When the width uses up the whole shape,
    // inner is empty and the outline colour covers all of it.
    if (!inner.empty() || (closed && (type == "rect" || type == "roundrect" || type == "circle" || type == "ellipse"))) {
      ring = fill;
      for (auto& c : inner) ring.push_back(VectorCanvas::Reversed(c));
    } else {
      // For the others the stroke is centred on the contour, half inside and half outside. A ring
      // has two contours, so both its edges are outlined.
      for (auto& c : fill) {
        auto pieces = VectorCanvas::Stroke(c, outlineWidth, true, true);
        ring.insert(ring.end(), pieces.begin(), pieces.end());
      }
    }
    canvas.Fill(ring, op, opacity);
  }
}

}  // namespace

void DrawShapes(VectorCanvas& canvas, const nlohmann::json& shapes, std::string& error) {
  if (!shapes.is_array()) {
    error = "\"shapes\" must be an array";
    return;
  }
  // Every bad shape is named; the good ones are drawn all the same.
  const auto Fail = [&error](const std::string& why) { error += (error.empty() ? "" : "; ") + why; };
  // Painted in array order, so the last shape ends on top.
  for (auto& s : shapes) {
    if (!s.is_object() || !s.contains("type") || !s["type"].is_string()) {
      Fail("a shape needs a \"type\"");
      continue;
    }
    std::string type = s["type"].get<std::string>();
    // The JSON library throws when a value is read as a type it does not have; catching it here
    // costs this shape alone, and the loop goes on to the next.
    try {
      DrawShape(canvas, s, type, Fail);
    } catch (const nlohmann::json::exception&) {
      Fail(type + ": a value of the wrong type");
    }
  }
}

}  // namespace engine::art
