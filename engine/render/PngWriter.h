#pragma once
// Our own PNG encoder (RGBA, 8 bits a channel): per-row filters and a
// deflate stream of LZ77 matches under the fixed Huffman code, so the
// headless build writes screenshots without any image library.
#include <cstdint>
#include <string>

namespace engine {

class PngWriter {
public:
  // rgba: width x height pixels, row 0 at the top.
  static std::string Encode(int width, int height, const uint8_t* rgba);
  // Writes through a temporary file; false with a reason on failure.
  static bool Write(const std::string& path, int width, int height, const uint8_t* rgba, std::string* error = nullptr);

  // Building blocks, exposed for tests.
  static uint32_t Crc32(const uint8_t* data, size_t n, uint32_t crc = 0);
  static uint32_t Adler32(const uint8_t* data, size_t n);
  static std::string Deflate(const uint8_t* data, size_t n);  // zlib stream
};

}  // namespace engine
