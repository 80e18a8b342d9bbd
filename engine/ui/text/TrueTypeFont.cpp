/*
 * Reads glyph data straight out of one TrueType byte string, without unpacking its tables first.
 * Parse runs once, from FromBytes, and keeps table offsets and header numbers in the members; the
 * const lookups then read the bytes again at those offsets. A caller turns a code point into a
 * glyph index with GlyphIndex and passes that index on for advance, kerning, box and outline.
 * Numbers are big-endian, and a byte past the end reads as zero.
 */
#include "engine/ui/text/TrueTypeFont.h"

#include <fstream>
#include <sstream>

namespace engine {

// Gives a font object even for bad data: check valid(), not the pointer. FromFile adds a null
// result, for a file that cannot be opened.
std::shared_ptr<TrueTypeFont> TrueTypeFont::FromBytes(std::string bytes) {
  auto f = std::shared_ptr<TrueTypeFont>(new TrueTypeFont());
  f->data_ = std::move(bytes);
  f->valid_ = f->Parse();
  return f;
}

std::shared_ptr<TrueTypeFont> TrueTypeFont::FromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::ostringstream ss;
  ss << in.rdbuf();
  return FromBytes(ss.str());
}

// Returns the table's offset from the start of the file. 0 can stand for "missing" because the
// directory header sits there; a table running past the end counts as missing too.
uint32_t TrueTypeFont::Table(const char* tag, uint32_t* length) const {
  uint16_t n = U16(4);
  for (uint32_t i = 0; i < n; ++i) {
    uint32_t rec = 12 + 16 * i;
    if (!Has(rec, 16)) return 0;
    if (data_.compare(rec, 4, tag) == 0) {
      uint32_t off = U32(rec + 8), len = U32(rec + 12);
      if (!Has(off, len)) return 0;
      if (length) *length = len;
      return off;
    }
  }
  return 0;
}

bool TrueTypeFont::Parse() {
  if (!Has(0, 12)) return false;
  uint32_t head = Table("head"), hhea = Table("hhea"), maxp = Table("maxp"), cmap = Table("cmap");
  hmtx_ = Table("hmtx");
  loca_ = Table("loca");
  glyf_ = Table("glyf", &glyfLength_);
  kern_ = Table("kern");
  // kern is left out of this test because it is optional: with kern_ at 0, Kerning answers 0.
  if (!head || !hhea || !maxp || !cmap || !hmtx_ || !loca_ || !glyf_) return false;
  unitsPerEm_ = U16(head + 18);
  if (unitsPerEm_ < 16 || unitsPerEm_ > 16384) return false;
  locaFormat_ = S16(head + 50);
  ascender_ = S16(hhea + 4);
  descender_ = S16(hhea + 6);
  lineGap_ = S16(hhea + 8);
  numHMetrics_ = U16(hhea + 34);
  numGlyphs_ = U16(maxp + 4);
  // AdvanceWidth falls back to entry numHMetrics_ - 1, so there must be at least one.
  if (numHMetrics_ == 0 || numGlyphs_ == 0) return false;
  // Prefer the full Unicode map, then the basic one.
  uint16_t subtables = U16(cmap + 2);
  uint32_t best = 0;
  int bestFormat = 0;
  for (uint32_t i = 0; i < subtables; ++i) {
    uint32_t rec = cmap + 4 + 8 * i;
    uint16_t platform = U16(rec), encoding = U16(rec + 2);
    uint32_t off = cmap + U32(rec + 4);
    uint16_t format = U16(off);
    bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
    if (!unicode) continue;
    // Format 12 replaces a format 4 already found, but never the reverse, so the order of the
    // subtables does not matter.
    if (format == 12 && bestFormat != 12) {
      best = off;
      bestFormat = 12;
    } else if (format == 4 && bestFormat == 0) {
      best = off;
      bestFormat = 4;
    }
  }
  if (!best) return false;
  cmap_ = best;
  cmapFormat_ = bestFormat;
  return true;
}

int TrueTypeFont::GlyphIndex(uint32_t c) const {
  if (!valid_) return 0;
  if (cmapFormat_ == 12) {
    uint32_t groups = U32(cmap_ + 12);
    uint32_t lo = 0, hi = groups;
    // Groups are sorted and hold first code, last code and first glyph. A group 0x41..0x5A
    // starting at glyph 36 maps 0x43 to 36 + 2 = 38.
    while (lo < hi) {
      uint32_t mid = (lo + hi) / 2;
      uint32_t g = cmap_ + 16 + 12 * mid;
      if (!Has(g, 12)) return 0;
      uint32_t start = U32(g), end = U32(g + 4);
      if (c < start) {
        hi = mid;
      } else if (c > end) {
        lo = mid + 1;
      } else {
        uint32_t glyph = U32(g + 8) + (c - start);
        return glyph < static_cast<uint32_t>(numGlyphs_) ? static_cast<int>(glyph) : 0;
      }
    }
    return 0;
  }
  if (c > 0xFFFF) return 0;
  uint16_t segX2 = U16(cmap_ + 6);
  // Four parallel arrays follow each other; the extra 2 skips a padding word after the end codes.
  // segX2 is twice the segment count, so it is also each array's size in bytes.
  uint32_t ends = cmap_ + 14, starts = ends + segX2 + 2, deltas = starts + segX2, ranges = deltas + segX2;
  for (uint32_t i = 0; i < segX2; i += 2) {
    uint16_t end = U16(ends + i);
    // Segments are sorted by end code: the first one reaching c is the only candidate, and if it
    // starts after c, c lies in a gap.
    if (end < c) continue;
    uint16_t start = U16(starts + i);
    if (start > c) return 0;
    uint16_t delta = U16(deltas + i), range = U16(ranges + i);
    int glyph = 0;
    if (range == 0) {
      // The sum wraps at 16 bits, which lets delta act as a negative: 0x41 + 0xFFE3 gives 0x24,
      // glyph 36.
      glyph = (c + delta) & 0xFFFF;
    } else {
      // The range offset counts bytes from its own place in the array, hence ranges + i in the
      // sum.
      uint32_t at = ranges + i + range + 2 * (c - start);
      uint16_t g = U16(at);
      glyph = g ? (g + delta) & 0xFFFF : 0;
    }
    return glyph < numGlyphs_ ? glyph : 0;
  }
  return 0;
}

int TrueTypeFont::AdvanceWidth(int glyph) const {
  if (!valid_) return 0;
  // Glyphs past the last full entry share its advance, as in monospaced fonts: with 3 entries,
  // glyph 10 uses entry 2.
  int i = glyph < numHMetrics_ ? glyph : numHMetrics_ - 1;
  return U16(hmtx_ + 4 * static_cast<uint32_t>(i));
}

int TrueTypeFont::Kerning(int left, int right) const {
  if (!kern_ || U16(kern_) != 0 || U16(kern_ + 2) == 0) return 0;
  uint32_t sub = kern_ + 4;
  uint16_t coverage = U16(sub + 4);
  if ((coverage >> 8) != 0 || (coverage & 1) == 0) return 0;  // format 0, horizontal only
  uint16_t pairs = U16(sub + 6);
  // Matches the first four bytes of a pair record, by which the records are sorted: left 5, right
  // 7 gives 0x00050007.
  uint32_t key = (static_cast<uint32_t>(left) << 16) | static_cast<uint32_t>(right);
  int lo = 0, hi = pairs;
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    uint32_t rec = sub + 14 + 6 * static_cast<uint32_t>(mid);
    uint32_t k = U32(rec);
    if (k == key) return S16(rec + 4);
    if (k < key) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return 0;
}

bool TrueTypeFont::GlyphRange(int glyph, uint32_t& offset, uint32_t& length) const {
  if (!valid_ || glyph < 0 || glyph >= numGlyphs_) return false;
  uint32_t a, b;
  if (locaFormat_ == 0) {
    // The short format stores offsets halved: entries 100 and 130 mean bytes 200 to 260. The next
    // glyph's start is this one's end, and equal offsets mean no outline, as for a space.
    a = 2u * U16(loca_ + 2 * static_cast<uint32_t>(glyph));
    b = 2u * U16(loca_ + 2 * static_cast<uint32_t>(glyph) + 2);
  } else {
    a = U32(loca_ + 4 * static_cast<uint32_t>(glyph));
    b = U32(loca_ + 4 * static_cast<uint32_t>(glyph) + 4);
  }
  if (b <= a || b > glyfLength_) return false;
  offset = glyf_ + a;
  length = b - a;
  return Has(offset, length);
}

bool TrueTypeFont::GlyphBox(int glyph, int box[4]) const {
  uint32_t off, len;
  if (!GlyphRange(glyph, off, len) || len < 10) return false;
  box[0] = S16(off + 2);
  box[1] = S16(off + 4);
  box[2] = S16(off + 6);
  box[3] = S16(off + 8);
  return box[2] > box[0] && box[3] > box[1];
}

bool TrueTypeFont::GlyphOutline(int glyph, std::vector<Contour>& contours) const {
  contours.clear();
  return AppendOutline(glyph, contours, 0) && !contours.empty();
}

bool TrueTypeFont::AppendOutline(int glyph, std::vector<Contour>& out, int depth) const {
  // Stops composites that contain themselves, directly or through other glyphs.
  if (depth > 8) return false;
  uint32_t off, len;
  if (!GlyphRange(glyph, off, len)) return false;
  uint32_t end = off + len;
  int16_t n = S16(off);
  if (n >= 0) {
    uint32_t p = off + 10;
    std::vector<uint16_t> endPts(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i, p += 2) endPts[i] = U16(p);
    if (n == 0) return true;
    int count = endPts.back() + 1;
    if (count > 0xFFFF) return false;
    uint16_t insLen = U16(p);
    p += 2 + insLen;
    std::vector<uint8_t> flags;
    flags.reserve(count);
    while (static_cast<int>(flags.size()) < count) {
      if (p >= end) return false;
      uint8_t f = U8(p++);
      flags.push_back(f);
      // Flags are run-length packed: bit 8 says the next byte holds how many more times this flag
      // repeats.
      if (f & 8) {
        uint8_t rep = U8(p++);
        for (int r = 0; r < rep && static_cast<int>(flags.size()) < count; ++r) flags.push_back(f);
      }
    }
    std::vector<Point> pts(count);
    int v = 0;
    for (int i = 0; i < count; ++i) {
      uint8_t f = flags[i];
      // Coordinates are steps from the previous point. With bit 2 the step is one byte and bit 16
      // its sign; without bit 2, bit 16 means no change.
      if (f & 2) {
        int d = U8(p++);
        v += (f & 16) ? d : -d;
      } else if (!(f & 16)) {
        v += S16(p);
        p += 2;
      }
      pts[i].x = static_cast<float>(v);
      pts[i].onCurve = f & 1;
    }
    v = 0;
    for (int i = 0; i < count; ++i) {
      uint8_t f = flags[i];
      if (f & 4) {
        int d = U8(p++);
        v += (f & 32) ? d : -d;
      } else if (!(f & 32)) {
        v += S16(p);
        p += 2;
      }
      pts[i].y = static_cast<float>(v);
    }
    if (p > end + 1) return false;
    int startPt = 0;
    for (int c = 0; c < n; ++c) {
      int last = endPts[c];
      if (last < startPt || last >= count) return false;
      out.emplace_back(pts.begin() + startPt, pts.begin() + last + 1);
      startPt = last + 1;
    }
    return true;
  }
  // Composite: parts of other glyphs, each moved (and maybe scaled).
  uint32_t p = off + 10;
  while (true) {
    if (!Has(p, 4)) return false;
    uint16_t flags = U16(p), part = U16(p + 2);
    p += 4;
    float dx = 0, dy = 0;
    if (flags & 1) {
      dx = S16(p);
      dy = S16(p + 2);
      p += 4;
    } else {
      dx = static_cast<int8_t>(U8(p));
      dy = static_cast<int8_t>(U8(p + 1));
      p += 2;
    }
    if (!(flags & 2)) dx = dy = 0;  // point matching: not used by our fonts
    float a = 1, b = 0, c = 0, d = 1;
    if (flags & 8) {
      // Scales are 2.14 fixed point: 0x2000 / 16384 is 0.5.
      a = d = S16(p) / 16384.f;
      p += 2;
    } else if (flags & 0x40) {
      a = S16(p) / 16384.f;
      d = S16(p + 2) / 16384.f;
      p += 4;
    } else if (flags & 0x80) {
      a = S16(p) / 16384.f;
      b = S16(p + 2) / 16384.f;
      c = S16(p + 4) / 16384.f;
      d = S16(p + 6) / 16384.f;
      p += 8;
    }
    // Marks where this part's contours begin, so a failed part is cut off again and the transform
    // leaves earlier parts alone.
    size_t first = out.size();
    if (!AppendOutline(part, out, depth + 1)) {
      out.resize(first);
    }
    for (size_t i = first; i < out.size(); ++i) {
      for (auto& pt : out[i]) {
        float x = pt.x, y = pt.y;
        pt.x = a * x + c * y + dx;
        pt.y = b * x + d * y + dy;
      }
    }
    if (!(flags & 0x20)) break;
  }
  return true;
}

}  // namespace engine
