#pragma once
// A picture in memory: RGBA, 8 bits a channel, straight (not premultiplied)
// alpha, row 0 at the top as in image files. Texture coordinates put (0, 0)
// at the bottom left. Textures are shared assets (std::shared_ptr); the
// version goes up on every Apply so backends know to refresh their copy.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UiTypes.h"

namespace engine {

enum class FilterMode { Point = 0, Bilinear = 1 };

class Texture2D {
public:
  Texture2D(int width, int height, Color32 fill = Color32(0, 0, 0, 0));

  int width() const { return width_; }
  int height() const { return height_; }
  std::string name;
  FilterMode filterMode = FilterMode::Bilinear;

  // x from the left, y from the top.
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 c);
  const uint8_t* data() const { return pixels_.data(); }
  uint8_t* mutableData() { return pixels_.data(); }
  // Keeps the top-left part that fits; the rest is cleared.
  void Resize(int width, int height);
  // Call after writing pixels.
  void Apply() { ++version_; }

  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }

  // A 4 x 4 opaque white texture, shared: what untextured graphics sample.
  static const std::shared_ptr<Texture2D>& whiteTexture();

private:
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
  uint64_t id_;
  uint64_t version_ = 1;
};

}  // namespace engine
