/*
 * Encodes RGBA pixels as a PNG without an outside library and saves it to disk. Write calls
 * Encode, which filters each row, compresses all rows with Deflate and wraps the result in
 * checksummed chunks. Deflate finds repeats through hash chains and emits them as literals and
 * matches through a BitWriter, using the fixed Huffman codes.
 */
#include "engine/render/PngWriter.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace engine {

namespace {

// Packs bits into bytes from the low end up. Between calls fewer than 8 bits wait in the
// accumulator, so Flush has at most one byte to write, padded with zero bits.
class BitWriter {
public:
  explicit BitWriter(std::string& out) : out_(out) {}
  // value's low n bits, least significant first.
  void Bits(uint32_t value, int n) {
    acc_ |= static_cast<uint64_t>(value) << count_;
    count_ += n;
    while (count_ >= 8) {
      out_ += static_cast<char>(acc_ & 0xFF);
      acc_ >>= 8;
      count_ -= 8;
    }
  }
  // A Huffman code: most significant bit first.
  void Code(uint32_t code, int n) {
    // Bits sends the low bit first, so the code is mirrored beforehand: the 5-bit code 00010
    // becomes 01000.
    uint32_t r = 0;
    for (int i = 0; i < n; ++i) r |= ((code >> i) & 1u) << (n - 1 - i);
    Bits(r, n);
  }
  void Flush() {
    if (count_ > 0) out_ += static_cast<char>(acc_ & 0xFF);
    acc_ = 0;
    count_ = 0;
  }

private:
  std::string& out_;
  uint64_t acc_ = 0;
  int count_ = 0;
};

// Writes a symbol of the fixed literal/length alphabet: 0 to 255 are bytes, 256 ends the block,
// higher ones are match lengths. Byte 65 goes out as 0x71 in 8 bits.
void Literal(BitWriter& w, int sym) {
  if (sym < 144) {
    w.Code(0x30 + sym, 8);
  } else if (sym < 256) {
    w.Code(0x190 + sym - 144, 9);
  } else if (sym < 280) {
    w.Code(sym - 256, 7);
  } else {
    w.Code(0xC0 + sym - 280, 8);
  }
}

constexpr int kLenBase[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27,
                            31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLenExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistBase[] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129,
                             193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistExtra[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Needs a length of 3 to 258 and a distance of at least 1, or the searches run off the tables.
// Length 20 picks base 19, symbol 269, with 1 in 2 extra bits; distance 100 picks base 97, code
// 13, with 3 in 5 extra bits.
void Match(BitWriter& w, int length, int distance) {
  int li = 28;
  while (kLenBase[li] > length) --li;
  Literal(w, 257 + li);
  if (kLenExtra[li]) w.Bits(static_cast<uint32_t>(length - kLenBase[li]), kLenExtra[li]);
  int di = 29;
  while (kDistBase[di] > distance) --di;
  w.Code(static_cast<uint32_t>(di), 5);
  if (kDistExtra[di]) w.Bits(static_cast<uint32_t>(distance - kDistBase[di]), kDistExtra[di]);
}

void Put32(std::string& s, uint32_t v) {
  s += static_cast<char>(v >> 24);
  s += static_cast<char>(v >> 16);
  s += static_cast<char>(v >> 8);
  s += static_cast<char>(v);
}

void Chunk(std::string& png, const char* type, const std::string& data) {
  // The length counts the data alone, while the checksum below also covers the four type letters.
  Put32(png, static_cast<uint32_t>(data.size()));
  std::string body = std::string(type, 4) + data;
  png += body;
  Put32(png, PngWriter::Crc32(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
}

// Picks whichever neighbour is closest to a + b - c. Ties go to a, then b; a decoder breaks them
// the same way, so the order of the tests matters.
uint8_t Paeth(int a, int b, int c) {
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
  if (pb <= pc) return static_cast<uint8_t>(b);
  return static_cast<uint8_t>(c);
}

}  // namespace

uint32_t PngWriter::Crc32(const uint8_t* data, size_t n, uint32_t crc) {
  static const std::vector<uint32_t> table = [] {
    std::vector<uint32_t> t(256);
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  // Inverted on entry and again on return, so passing an earlier result as crc continues it over
  // further data.
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

uint32_t PngWriter::Adler32(const uint8_t* data, size_t n) {
  uint32_t a = 1, b = 0;
  for (size_t i = 0; i < n; ++i) {
    a = (a + data[i]) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

std::string PngWriter::Deflate(const uint8_t* data, size_t n) {
  std::string out;
  // The zlib header: deflate with a 32 KB window. Read as one big-endian number the two bytes must
  // divide by 31, and 0x7801 is 31 * 991.
  out += static_cast<char>(0x78);
  out += static_cast<char>(0x01);
  BitWriter w(out);
  w.Bits(1, 1);  // final block
  w.Bits(1, 2);  // fixed Huffman codes
  constexpr int kWindow = 32768, kHashSize = 1 << 15, kMaxChain = 24;
  // head holds the latest position for each hash, and prev, a ring indexed by position modulo the
  // window, links it to earlier ones; -1 ends a chain.
  std::vector<int> head(kHashSize, -1), prev(kWindow, -1);
  auto hash = [&](size_t i) {
    // Reads three bytes, which is why callers first check that i + 2 is below n.
    return static_cast<int>(((data[i] << 10) ^ (data[i + 1] << 5) ^ data[i + 2]) & (kHashSize - 1));
  };
  size_t i = 0;
  while (i < n) {
    int bestLen = 0, bestDist = 0;
    if (i + 2 < n) {
      int h = hash(i);
      int cand = head[h];
      int chain = 0;
      size_t maxLen = std::min<size_t>(258, n - i);
      while (cand >= 0 && chain++ < kMaxChain) {
        size_t dist = i - static_cast<size_t>(cand);
        // Chains run from newest to oldest, so once one candidate is too far back the rest are
        // too.
        if (dist > kWindow - 1) break;
        size_t len = 0;
        while (len < maxLen && data[cand + len] == data[i + len]) ++len;
        if (static_cast<int>(len) > bestLen) {
          bestLen = static_cast<int>(len);
          bestDist = static_cast<int>(dist);
          if (len == maxLen) break;
        }
        int next = prev[static_cast<size_t>(cand) % kWindow];
        // Links must lead strictly backwards, which guarantees that the walk ends.
        if (next >= cand) break;
        cand = next;
      }
    }
    size_t advance = 1;
    if (bestLen >= 3) {
      Match(w, bestLen, bestDist);
      advance = static_cast<size_t>(bestLen);
    } else {
      Literal(w, data[i]);
    }
    // Positions inside a match are indexed as well, so later matches can start in the middle of
    // it.
    for (size_t k = 0; k < advance; ++k, ++i) {
      if (i + 2 < n) {
        int h = hash(i);
        prev[i % kWindow] = head[h];
        head[h] = static_cast<int>(i);
      }
    }
  }
  Literal(w, 256);
  w.Flush();
  // The checksum is taken over the uncompressed bytes.
  Put32(out, Adler32(data, n));
  return out;
}

std::string PngWriter::Encode(int width, int height, const uint8_t* rgba) {
  if (width <= 0 || height <= 0 || !rgba) return {};
  size_t stride = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> raw;
  raw.reserve((stride + 1) * height);
  std::vector<uint8_t> best(stride), trial(stride);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = rgba + y * stride;
    const uint8_t* up = y > 0 ? row - stride : nullptr;
    // Negative until a filter has been scored, so the first one is always accepted.
    long bestScore = -1;
    int bestFilter = 0;
    for (int f = 0; f < 5; ++f) {
      long score = 0;
      for (size_t x = 0; x < stride; ++x) {
        // Neighbours left, above and above left, 4 bytes apart because a pixel has 4 channels;
        // those outside the picture count as 0.
        int a = x >= 4 ? row[x - 4] : 0, b = up ? up[x] : 0, c = (x >= 4 && up) ? up[x - 4] : 0;
        uint8_t v = row[x];
        switch (f) {
          case 1: v = static_cast<uint8_t>(v - a); break;
          case 2: v = static_cast<uint8_t>(v - b); break;
          case 3: v = static_cast<uint8_t>(v - (a + b) / 2); break;
          case 4: v = static_cast<uint8_t>(v - Paeth(a, b, c)); break;
          default: break;
        }
        trial[x] = v;
        // Sums distances from zero with bytes read as signed, so 250 costs 6. Small residues tend
        // to compress better.
        score += v < 128 ? v : 256 - v;
      }
      if (bestScore < 0 || score < bestScore) {
        bestScore = score;
        bestFilter = f;
        // The old buffer becomes the next trial and is fully overwritten there, so no row is
        // copied.
        best.swap(trial);
      }
    }
    raw.push_back(static_cast<uint8_t>(bestFilter));
    raw.insert(raw.end(), best.begin(), best.end());
  }
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string ihdr;
  Put32(ihdr, static_cast<uint32_t>(width));
  Put32(ihdr, static_cast<uint32_t>(height));
  ihdr += static_cast<char>(8);  // bit depth
  ihdr += static_cast<char>(6);  // RGBA
  // Compression method, filter method and interlacing, all zero: deflate, a filter chosen for each
  // row, not interlaced.
  ihdr += std::string(3, '\0');
  Chunk(png, "IHDR", ihdr);
  Chunk(png, "IDAT", Deflate(raw.data(), raw.size()));
  Chunk(png, "IEND", {});
  return png;
}

bool PngWriter::Write(const std::string& path, int width, int height, const uint8_t* rgba, std::string* error) {
  std::string png = Encode(width, height, rgba);
  if (png.empty()) {
    if (error) *error = "empty picture";
    return false;
  }
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  // An error here is not checked, as opening the temporary file then fails and reports it.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  // Written beside the target and renamed over it, so a failed write leaves an existing picture as
  // it was.
  std::string tmp = path + ".tmp";
  {
    // The stream's scope ends before the rename, which closes the file first.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) {
      if (error) *error = "cannot write " + tmp;
      return false;
    }
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    if (!out) {
      if (error) *error = "write failed: " + tmp;
      return false;
    }
  }
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    if (error) *error = "cannot replace " + path;
    return false;
  }
  return true;
}

}  // namespace engine
