/*
 * Turns a string into styled glyphs, breaks them into lines, and writes one textured quad for each
 * visible glyph. The path is the same for measuring and drawing: DecodeUtf8, then Styled, then
 * DoLayout, so preferred sizes and drawn text agree. Populate adds the choice of a fitting size,
 * truncation and anchoring, and asks the fonts for the glyph pictures before it computes any
 * texture coordinates. Layout works in the caller's units; pixelScale affects only the resolution
 * of the pictures. On screen y grows upwards, so lines go down by subtracting.
 */
#include "engine/ui/text/TextGenerator.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Does not fail: bytes that form no sequence become U+FFFD. The lead byte tells how many
// continuation bytes follow, each adding six bits: C3 A9 gives 0x03 << 6 | 0x29 = 0xE9.
std::vector<uint32_t> DecodeUtf8(const std::string& s) {
  std::vector<uint32_t> out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp;
    int extra;
    if (c < 0x80) {
      cp = c;
      extra = 0;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // A sequence cut off by the end of the string gives a single U+FFFD for the whole tail.
    if (i + extra >= s.size()) {
      out.push_back(0xFFFD);
      break;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Only the lead byte is skipped, so a good character right after it survives: C3 41 gives
    // U+FFFD and then 'A'.
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

namespace {

// sourceIndex counts decoded code points, tags included, not bytes: in "<b>a" the letter has index
// 3.
struct Glyph {
  uint32_t cp;
  Color32 color;
  float sizeScale;  // <size> relative to the base size
  bool bold;
  bool italic;
  int sourceIndex;
};

// Takes a listed name in lower case, "#rrggbb" or "#rrggbbaa"; without the last pair alpha is 255.
// On failure out is left untouched. "#ff8000" gives 255, 128, 0, 255.
bool ParseHexColor(const std::string& v, Color32& out) {
  static const std::pair<const char*, Color32> kNames[] = {
      {"white", {255, 255, 255}}, {"black", {0, 0, 0}},   {"red", {255, 0, 0}},      {"green", {0, 128, 0}},
      {"blue", {0, 0, 255}},      {"yellow", {255, 255, 0}}, {"orange", {255, 165, 0}}, {"grey", {128, 128, 128}},
      {"gray", {128, 128, 128}},  {"cyan", {0, 255, 255}}, {"magenta", {255, 0, 255}}, {"purple", {128, 0, 128}},
  };
  for (auto& [n, c] : kNames) {
    if (v == n) {
      out = c;
      return true;
    }
  }
  if (v.size() != 7 && v.size() != 9) return false;
  if (v[0] != '#') return false;
  auto hex = [&](size_t at) -> int {
    int r = 0;
    for (size_t k = at; k < at + 2; ++k) {
      char ch = v[k];
      r *= 16;
      if (ch >= '0' && ch <= '9') {
        r += ch - '0';
      } else if (ch >= 'a' && ch <= 'f') {
        r += ch - 'a' + 10;
      } else if (ch >= 'A' && ch <= 'F') {
        r += ch - 'A' + 10;
      } else {
        // A bad digit gives -1, which no valid pair can produce, so the caller needs just a sign
        // test.
        return -1;
      }
    }
    return r;
  };
  int r = hex(1), g = hex(3), b = hex(5), a = v.size() == 9 ? hex(7) : 255;
  if (r < 0 || g < 0 || b < 0 || a < 0) return false;
  out = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), static_cast<uint8_t>(a)};
  return true;
}

// Splits the text into glyphs with their styles; tags that do not parse are text.
std::vector<Glyph> Styled(const std::vector<uint32_t>& cps, const TextGenerationSettings& s) {
  std::vector<Glyph> out;
  out.reserve(cps.size());
  Color32 base = Color32::From(s.color);
  // The bottom entries of both stacks are the settings' own colour and scale. Closing tags never
  // pop them, so back() is always valid. Bold and italic are counters so that nested tags close
  // one level at a time.
  std::vector<Color32> colors{base};
  std::vector<float> sizes{1};
  int bold = (s.fontStyle == FontStyle::Bold || s.fontStyle == FontStyle::BoldAndItalic) ? 1 : 0;
  int italic = (s.fontStyle == FontStyle::Italic || s.fontStyle == FontStyle::BoldAndItalic) ? 1 : 0;
  for (size_t i = 0; i < cps.size(); ++i) {
    if (s.richText && cps[i] == '<') {
      // The search for '>' gives up 64 code points on, so a lone '<' in a long text costs little
      // and stays text.
      size_t close = i + 1;
      while (close < cps.size() && cps[close] != '>' && close - i < 64) ++close;
      if (close < cps.size() && cps[close] == '>') {
        std::string tag;
        for (size_t k = i + 1; k < close; ++k) AppendUtf8(tag, cps[k]);
        bool handled = true;
        if (tag == "b") {
          ++bold;
        } else if (tag == "/b") {
          bold = std::max(0, bold - 1);
        } else if (tag == "i") {
          ++italic;
        } else if (tag == "/i") {
          italic = std::max(0, italic - 1);
        } else if (tag.rfind("color=", 0) == 0) {
          Color32 c;
          std::string v = tag.substr(6);
          if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
          if (ParseHexColor(v, c)) {
            // The text's own alpha still applies inside a colour tag, so fading the whole text
            // fades coloured parts too: 128 in the tag with a base of 128 gives 64.
            c.a = static_cast<uint8_t>(c.a * base.a / 255);
            colors.push_back(c);
          } else {
            handled = false;
          }
        } else if (tag == "/color") {
          if (colors.size() > 1) colors.pop_back();
        } else if (tag.rfind("size=", 0) == 0) {
          float v = std::strtof(tag.c_str() + 5, nullptr);
          if (v > 0 && s.fontSize > 0) {
            // Stored as a ratio so that it follows best fit: <size=20> in a text of size 10 is 2,
            // and is drawn at 30 when the fitted size is 15.
            sizes.push_back(v / s.fontSize);
          } else {
            handled = false;
          }
        } else if (tag == "/size") {
          if (sizes.size() > 1) sizes.pop_back();
        } else {
          handled = false;
        }
        // Jumps to the '>' and adds no glyph. For an unhandled tag only the '<' is added below,
        // and the rest is read on as ordinary text.
        if (handled) {
          i = close;
          continue;
        }
      }
    }
    out.push_back({cps[i], colors.back(), sizes.back(), bold > 0, italic > 0, static_cast<int>(i)});
  }
  return out;
}

// Characters that allow a break on either side without a space. U+FFFD from the decoder falls in
// this range too.
bool IsBreakAnywhere(uint32_t cp) { return cp >= 0x2E80 && !(cp >= 0xFF00 && cp <= 0xFF0F); }

struct Layout {
  struct Line {
    size_t begin, end;  // glyph range (end exclusive, trailing spaces kept out of width)
    float width;
    float ascent, descent, height;
  };
  std::vector<Line> lines;
  std::vector<float> x;  // pen x of every glyph on its line
  float width = 0, height = 0;
};

// A font given in the settings serves both roles, so bold then changes nothing in the shapes; only
// the default family has a separate bold face.
struct Faces {
  std::shared_ptr<Font> regular, bold;
  Font& For(const Glyph& g) { return *(g.bold ? bold : regular); }
};

Faces FacesFor(const TextGenerationSettings& s) {
  Faces f;
  f.regular = s.font ? s.font : Font::Default();
  f.bold = s.font ? s.font : Font::DefaultBold();
  return f;
}

// Places glyphs one after another and closes a line at a newline or, when wrapping, at an
// overflow. The lines come out in order, and x holds one pen position per glyph, measured from the
// start of its line. Spaces swallowed at a break belong to no line.
Layout DoLayout(const std::vector<Glyph>& gs, const TextGenerationSettings& s, float size, Faces& faces, bool wrap,
                float maxWidth) {
  Layout L;
  L.x.assign(gs.size(), 0);
  size_t lineStart = 0;
  float pen = 0;
  size_t lastBreak = SIZE_MAX;  // glyph index after which a break may go
  auto glyphSize = [&](const Glyph& g) { return size * g.sizeScale; };
  auto finish = [&](size_t begin, size_t end) {
    Layout::Line line{begin, end, 0, 0, 0, 0};
    // Starting from the regular face at the base size gives an empty line its height; larger
    // glyphs can only raise it.
    float asc = faces.regular->Ascent(size), desc = faces.regular->Descent(size), lh = faces.regular->LineHeight(size);
    size_t visibleEnd = end;
    while (visibleEnd > begin && (gs[visibleEnd - 1].cp == ' ' || gs[visibleEnd - 1].cp == '\n')) --visibleEnd;
    for (size_t k = begin; k < end; ++k) {
      float gsz = glyphSize(gs[k]);
      Font& f = faces.For(gs[k]);
      asc = std::max(asc, f.Ascent(gsz));
      desc = std::max(desc, f.Descent(gsz));
      lh = std::max(lh, f.LineHeight(gsz));
      // Trailing spaces and the newline are left out, so they do not shift centred or
      // right-aligned lines.
      if (k < visibleEnd) line.width = std::max(line.width, L.x[k] + f.Advance(gs[k].cp, gsz));
    }
    line.ascent = asc;
    line.descent = desc;
    line.height = lh * s.lineSpacing;
    L.lines.push_back(line);
  };
  for (size_t i = 0; i < gs.size(); ++i) {
    const Glyph& g = gs[i];
    if (g.cp == '\n') {
      L.x[i] = pen;
      finish(lineStart, i + 1);
      lineStart = i + 1;
      pen = 0;
      lastBreak = SIZE_MAX;
      continue;
    }
    Font& f = faces.For(g);
    float gsz = glyphSize(g);
    float adv = f.Advance(g.cp, gsz);
    if (i > lineStart) adv += 0;  // kerning applied below between neighbours
    // Kerning pairs exist within one face only, so none is applied where regular meets bold.
    float kern = (i > lineStart && gs[i - 1].bold == g.bold) ? f.Kerning(gs[i - 1].cp, g.cp, gsz) : 0;
    float x = pen + kern;
    // A space never starts a new line; it may hang past the edge. The i > lineStart test keeps at
    // least one glyph on a line, so a width smaller than a glyph still makes progress. The small
    // tolerance absorbs rounding when the width is exactly the preferred one.
    bool overflow = wrap && g.cp != ' ' && x + adv > maxWidth + 1e-3f && i > lineStart;
    if (overflow) {
      // Breaks after the last space or break-anywhere glyph, or right before this glyph if the
      // line has none. With glyphs 10 wide and a limit of 40, "ab cd" overflows at 'd' (40 + 10);
      // lastBreak is 2, so the first line takes glyphs 0 to 2 and the second starts at 'c'.
      size_t breakAt = (lastBreak != SIZE_MAX && lastBreak >= lineStart) ? lastBreak + 1 : i;
      if (IsBreakAnywhere(g.cp) || breakAt <= lineStart) breakAt = i;
      finish(lineStart, breakAt);
      lineStart = breakAt;
      // Skip the spaces the break swallowed.
      while (lineStart < gs.size() && gs[lineStart].cp == ' ' && lineStart < i) ++lineStart;
      pen = 0;
      lastBreak = SIZE_MAX;
      // The glyphs between the break and i were placed on the old line, so their positions are
      // worked out again from zero. In the example 'c' moves from 30 to 0 and 'd' follows at 10.
      for (size_t k = lineStart; k < i; ++k) {
        Font& fk = faces.For(gs[k]);
        float ks = glyphSize(gs[k]);
        if (k > lineStart) pen += fk.Kerning(gs[k - 1].cp, gs[k].cp, ks);
        L.x[k] = pen;
        pen += fk.Advance(gs[k].cp, ks);
        if (gs[k].cp == ' ' || IsBreakAnywhere(gs[k].cp)) lastBreak = k;
      }
      kern = i > lineStart ? f.Kerning(gs[i - 1].cp, g.cp, gsz) : 0;
      x = pen + kern;
    }
    L.x[i] = x;
    pen = x + adv;
    if (g.cp == ' ' || IsBreakAnywhere(g.cp)) lastBreak = i;
  }
  // Text ending in a newline gets an empty last line, and empty text gets one line, so even "" has
  // a preferred height.
  if (lineStart < gs.size() || L.lines.empty() || (!gs.empty() && gs.back().cp == '\n')) finish(lineStart, gs.size());
  for (auto& line : L.lines) {
    L.width = std::max(L.width, line.width);
    L.height += line.height;
  }
  // The last line needs only its glyph height, not the spacing below it.
  if (!L.lines.empty()) {
    auto& last = L.lines.back();
    L.height += (last.ascent + last.descent) - last.height;
    L.height = std::max(L.height, 0.f);
  }
  return L;
}

bool Fits(const Layout& L, Vector2 extents) {
  return L.width <= extents.x + 1e-3f && L.height <= extents.y + 1e-3f;
}

}  // namespace

// Measured without wrapping and at fontSize, even when best fit is on, so the result does not
// depend on the extents.
float TextGenerator::PreferredWidth(const std::string& text, const TextGenerationSettings& s) {
  auto gs = Styled(DecodeUtf8(text), s);
  Faces faces = FacesFor(s);
  return DoLayout(gs, s, s.fontSize, faces, false, 0).width;
}

// Wraps at extents.x when wrapping is on, so the width must be settled before the height is asked
// for.
float TextGenerator::PreferredHeight(const std::string& text, const TextGenerationSettings& s) {
  auto gs = Styled(DecodeUtf8(text), s);
  Faces faces = FacesFor(s);
  return DoLayout(gs, s, s.fontSize, faces, s.wrap, s.extents.x).height;
}

// Adds quads to vh without clearing it, while the line list and the visible count start anew.
// Empty text returns with no lines recorded.
void TextGenerator::Populate(const std::string& text, const TextGenerationSettings& s, Rect rect, VertexHelper& vh) {
  lines_.clear();
  visible_ = 0;
  auto gs = Styled(DecodeUtf8(text), s);
  Faces faces = FacesFor(s);
  texture_ = faces.regular->atlas();
  float size = s.fontSize;
  Layout L;
  if (s.bestFit) {
    int lo = std::max(1, std::min(s.minSize, s.maxSize)), hi = std::max(lo, s.maxSize);
    int best = lo;
    // Binary search for the largest whole size that fits, relying on larger sizes needing more
    // room. From 10 to 40 it tries 25, then 33 if that fits or 17 if not. When nothing fits, the
    // smallest size is used.
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      if (Fits(DoLayout(gs, s, static_cast<float>(mid), faces, s.wrap, s.extents.x), s.extents)) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    size = static_cast<float>(best);
  }
  L = DoLayout(gs, s, size, faces, s.wrap, s.extents.x);
  sizeUsed_ = size;
  if (gs.empty()) return;

  float fracX = AnchorFractionX(s.textAnchor), fracY = AnchorFractionY(s.textAnchor);
  // Lines kept: with truncation, those whose bottom stays inside the rect.
  size_t keep = L.lines.size();
  if (s.truncateVertically) {
    float y = 0;
    keep = 0;
    for (size_t i = 0; i < L.lines.size(); ++i) {
      float bottom = y + L.lines[i].ascent + L.lines[i].descent;
      // The first line is kept even when it is too tall, so a low rect still shows something.
      if (bottom > s.extents.y + 1e-3f && i > 0) break;
      y += L.lines[i].height;
      keep = i + 1;
    }
  }
  float totalH = 0;
  for (size_t i = 0; i < keep; ++i) totalH += L.lines[i].height;
  // As in DoLayout, the last kept line counts with its glyph height only; truncation may have made
  // it a different line, so the layout's own height cannot be used.
  if (keep > 0) totalH += (L.lines[keep - 1].ascent + L.lines[keep - 1].descent) - L.lines[keep - 1].height;
  // The free height is shared out by the anchor: fraction 1 puts the block at the top edge, 0
  // rests it on the bottom. In a rect from 0 to 100 with a block of 40, fraction 0.5 gives top =
  // 70.
  float top = rect.y + rect.height - (rect.height - totalH) * (1 - fracY);

  // Every glyph picture first: the atlas may grow while they are added,
  // which moves texture coordinates.
  float px = std::max(0.01f, s.pixelScale);
  for (int attempt = 0; attempt < 3; ++attempt) {
    // A pass that leaves the version unchanged means the requested pictures share one atlas state.
    // A reset in the middle drops the earlier ones, so the pass is repeated, at most three times
    // in all.
    uint64_t before = faces.regular->atlasVersion() + faces.bold->atlasVersion();
    for (size_t li = 0; li < keep; ++li) {
      for (size_t k = L.lines[li].begin; k < L.lines[li].end; ++k) {
        if (gs[k].cp <= ' ') continue;
        faces.For(gs[k]).RequestGlyph(gs[k].cp, static_cast<int>(std::lround(size * gs[k].sizeScale * px)));
      }
    }
    if (faces.regular->atlasVersion() + faces.bold->atlasVersion() == before) break;
  }

  float y = top;
  for (size_t li = 0; li < keep; ++li) {
    const auto& line = L.lines[li];
    TextLineInfo info;
    info.startChar = line.begin < gs.size() ? gs[line.begin].sourceIndex : static_cast<int>(text.size());
    info.width = line.width;
    info.height = line.height;
    info.top = top - y;
    lines_.push_back(info);
    float baseline = y - line.ascent;
    float x0 = rect.x + (rect.width - line.width) * fracX;
    for (size_t k = line.begin; k < line.end; ++k) {
      const Glyph& g = gs[k];
      if (g.cp <= ' ') continue;
      Font& f = faces.For(g);
      int pixelSize = static_cast<int>(std::lround(size * g.sizeScale * px));
      const GlyphInfo& gi = f.RequestGlyph(g.cp, pixelSize);
      // Glyphs without a picture draw nothing, but their advance is already part of the pen
      // positions.
      if (!gi.valid) continue;
      // The picture was drawn at pixelSize; scale it to the exact size.
      float k2 = (size * g.sizeScale) / std::max(1, pixelSize) ;
      // Offsets and sizes are in picture pixels and go back to layout units here: size 14 with a
      // pixelScale of 2 is drawn at 28 pixels and scaled by 0.5.
      float gx = x0 + L.x[k] + gi.left * k2, gyTop = baseline + gi.top * k2;
      float gw = gi.width * k2, gh = gi.height * k2;
      float aw = static_cast<float>(f.atlas()->width()), ah = static_cast<float>(f.atlas()->height());
      float u0 = gi.x / aw, u1 = (gi.x + gi.width) / aw;
      // Atlas rows count from the top while v grows upwards, so both edges are flipped.
      float v1 = 1 - gi.y / ah, v0 = 1 - (gi.y + gi.height) / ah;
      // Slants by moving just the top corners to the right, a fifth of the picture's height.
      float skew = g.italic ? 0.2f * gh : 0;
      UIVertex q[4] = {{{gx, gyTop - gh, 0}, g.color, {u0, v0}},
                       {{gx + skew, gyTop, 0}, g.color, {u0, v1}},
                       {{gx + gw + skew, gyTop, 0}, g.color, {u1, v1}},
                       {{gx + gw, gyTop - gh, 0}, g.color, {u1, v0}}};
      vh.AddUIVertexQuad(q);
      ++visible_;
    }
    y -= line.height;
  }
}

}  // namespace engine
