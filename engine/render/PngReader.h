#pragma once
// Reads PNG files of any colour type and depth into RGBA, 8 bits a channel,
// through the system's PNG library. Outside input: a broken or oversized
// file gives nothing and a reason, never a partial picture.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // row 0 at the top, straight alpha
};

class PngReader {
public:
  // Pictures larger than this on a side are refused.
  static constexpr int kMaxSide = 8192;
  static std::optional<DecodedImage> Decode(std::string_view bytes, std::string* error = nullptr);
};

}  // namespace engine
