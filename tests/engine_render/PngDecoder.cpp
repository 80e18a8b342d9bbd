/*
 * Decodes a PNG held in memory and checks it on the way, so that a fault in the writer shows as an
 * error text instead of odd pixels. DecodePng walks the chunks and joins the IDAT data, Inflate
 * unpacks it through BitReader, and the row filters are then undone. The checksums come from
 * PngWriter itself, so they show that data and sums agree by the writer's own functions.
 */
#include "PngDecoder.h"

#include <cstdlib>

#include "engine/render/PngWriter.h"

namespace rendertest {

namespace {

// The low count bits of acc are the unread ones, and new bytes go in above them, as deflate packs
// its bits from the low end. Reading past the end returns 0 and sets overrun, which stays set. The
// string is held by reference and must outlive the reader.
struct BitReader {
  const std::string& s;
  size_t pos;
  uint64_t acc = 0;
  int count = 0;
  bool overrun = false;
  uint32_t Bits(int n) {
    while (count < n) {
      if (pos >= s.size()) {
        overrun = true;
        return 0;
      }
      acc |= static_cast<uint64_t>(static_cast<uint8_t>(s[pos++])) << count;
      count += 8;
    }
    uint32_t v = static_cast<uint32_t>(acc & ((1ull << n) - 1));
    acc >>= n;
    count -= n;
    return v;
  }
  // A Huffman code of n bits, most significant first.
  uint32_t Code(int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 1) | Bits(1);
    return v;
  }
  // Drops the rest of a partly read byte; whole bytes already in acc are kept.
  void Align() {
    acc >>= count % 8;
    count -= count % 8;
  }
};

// The fixed codes are 7, 8 or 9 bits long, and the value so far tells whether to read on. For
// example, 7 bits giving 0x18 and then a 0 make 0x30, literal 0; 0xC8 and then a 0 make 0x190,
// literal 144.
int FixedLiteral(BitReader& r) {
  uint32_t c = r.Code(7);
  if (c <= 0x17) return 256 + static_cast<int>(c);
  c = (c << 1) | r.Bits(1);
  if (c >= 0x30 && c <= 0xBF) return static_cast<int>(c - 0x30);
  if (c >= 0xC0 && c <= 0xC7) return 280 + static_cast<int>(c - 0xC0);
  c = (c << 1) | r.Bits(1);
  return 144 + static_cast<int>(c - 0x190);
}

// Indexed by symbol - 257: symbol 265 is entry 8, base 11 with one extra bit, so a length of 11 or
// 12.
const int kLenBase[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const int kLenExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const int kDistBase[] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const int kDistExtra[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

bool Inflate(const std::string& z, std::vector<uint8_t>& out, std::string& error) {
  // Two header bytes and the four of the Adler-32 are the least a stream can have; DecodePng
  // relies on this when it reads the last four.
  if (z.size() < 6) {
    error = "short zlib stream";
    return false;
  }
  BitReader r{z, 2};
  bool last = false;
  while (!last) {
    last = r.Bits(1);
    uint32_t type = r.Bits(2);
    if (type == 0) {
      r.Align();
      uint32_t len = r.Bits(16);
      r.Bits(16);
      for (uint32_t i = 0; i < len; ++i) out.push_back(static_cast<uint8_t>(r.Bits(8)));
    } else if (type == 1) {
      while (true) {
        int sym = FixedLiteral(r);
        // Tested before the symbol is used: zero bits from past the end read as code 0, symbol
        // 256, and a cut-off stream would pass for a finished block.
        if (r.overrun) {
          error = "truncated stream";
          return false;
        }
        if (sym < 256) {
          out.push_back(static_cast<uint8_t>(sym));
        } else if (sym == 256) {
          break;
        } else {
          int li = sym - 257;
          if (li > 28) {
            error = "bad length code";
            return false;
          }
          int len = kLenBase[li] + static_cast<int>(r.Bits(kLenExtra[li]));
          int di = static_cast<int>(r.Code(5));
          if (di > 29) {
            error = "bad distance code";
            return false;
          }
          size_t dist = static_cast<size_t>(kDistBase[di]) + r.Bits(kDistExtra[di]);
          if (dist > out.size()) {
            error = "distance beyond the start";
            return false;
          }
          // Copied byte by byte because the source may overlap what is being written: distance 1
          // and length 5 repeat the last byte five times.
          for (int k = 0; k < len; ++k) out.push_back(out[out.size() - dist]);
        }
      }
    } else {
      error = "dynamic Huffman blocks are not ours";
      return false;
    }
  }
  return true;
}

// The casts to uint8_t stop a negative char from spreading its sign over the higher bytes. The
// caller makes sure that four bytes are there.
uint32_t Be32(const std::string& s, size_t at) {
  return (static_cast<uint32_t>(static_cast<uint8_t>(s[at])) << 24) | (static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(s[at + 2])) << 8) | static_cast<uint8_t>(s[at + 3]);
}

// Picks the neighbour nearest to a + b - c, with ties going to a, then b. For 10, 20 and 12 the
// estimate is 18, so b is chosen.
int Paeth(int a, int b, int c) {
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

// The first fault found ends the decoding with error set. rgba is filled only after all checks
// pass, though width and height may be set before a failure.
DecodedPng DecodePng(const std::string& bytes) {
  DecodedPng png;
  if (bytes.size() < 8 || bytes.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0) {
    png.error = "not a PNG";
    return png;
  }
  std::string idat;
  size_t at = 8;
  // Length, type and CRC take 12 bytes around the data: a 13-byte IHDR at 8 puts the next chunk at
  // 33.
  while (at + 12 <= bytes.size()) {
    uint32_t len = Be32(bytes, at);
    std::string type = bytes.substr(at + 4, 4);
    if (at + 12 + len > bytes.size()) {
      png.error = "chunk past the end";
      return png;
    }
    const auto* body = reinterpret_cast<const uint8_t*>(bytes.data() + at + 4);
    // The CRC covers the type as well as the data, hence the start at at + 4 and the len + 4.
    if (engine::PngWriter::Crc32(body, len + 4) != Be32(bytes, at + 8 + len)) {
      png.error = "bad CRC in " + type;
      return png;
    }
    if (type == "IHDR") {
      png.width = static_cast<int>(Be32(bytes, at + 8));
      png.height = static_cast<int>(Be32(bytes, at + 12));
      if (bytes[at + 16] != 8 || bytes[at + 17] != 6) {
        png.error = "not 8-bit RGBA";
        return png;
      }
    } else if (type == "IDAT") {
      idat += bytes.substr(at + 8, len);
    }
    at += 12 + len;
  }
  std::vector<uint8_t> raw;
  if (!Inflate(idat, raw, png.error)) return png;
  size_t stride = static_cast<size_t>(png.width) * 4;
  // Each row has a filter byte before its pixels: 3 x 5 pixels need (12 + 1) * 5 = 65 bytes.
  if (raw.size() != (stride + 1) * png.height) {
    png.error = "wrong amount of pixel data";
    return png;
  }
  uint32_t adler = Be32(idat, idat.size() - 4);
  if (engine::PngWriter::Adler32(raw.data(), raw.size()) != adler) {
    png.error = "bad Adler-32";
    return png;
  }
  png.rgba.resize(stride * png.height);
  for (int y = 0; y < png.height; ++y) {
    uint8_t f = raw[y * (stride + 1)];
    const uint8_t* src = &raw[y * (stride + 1) + 1];
    uint8_t* row = &png.rgba[y * stride];
    const uint8_t* up = y > 0 ? row - stride : nullptr;
    for (size_t x = 0; x < stride; ++x) {
      // Neighbours come from rows already decoded, so rows must go top down and bytes left to
      // right. Those outside the picture count as 0.
      int a = x >= 4 ? row[x - 4] : 0, b = up ? up[x] : 0, c = (x >= 4 && up) ? up[x - 4] : 0;
      int v = src[x];
      switch (f) {
        case 1: v += a; break;
        case 2: v += b; break;
        case 3: v += (a + b) / 2; break;
        case 4: v += Paeth(a, b, c); break;
        default: break;
      }
      // The cast wraps modulo 256, as the filters need: 200 + 100 gives 44.
      row[x] = static_cast<uint8_t>(v);
    }
  }
  return png;
}

}  // namespace rendertest
