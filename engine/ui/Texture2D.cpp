/*
 * Stores RGBA pixels, four bytes each in row order, with an id for the object and a version for
 * its contents. Each constructed texture, copies included, takes a new id, while assignment and
 * Resize keep the id and raise the version. Width and height stay at least 1, which the pixel
 * access and UV divisions rely on.
 */
#include "engine/ui/Texture2D.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
// The atomic counter gives distinct ids even when textures are created on several threads.
uint64_t NextTextureId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

Texture2D::Texture2D(int width, int height, Color32 fill)
    : width_(std::max(1, width)), height_(std::max(1, height)), id_(NextTextureId()) {
  pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
  // Cleared already, untouched: see ZeroedAllocator.
  if (fill.r == 0 && fill.g == 0 && fill.b == 0 && fill.a == 0) return;
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = fill.r;
    pixels_[i + 1] = fill.g;
    pixels_[i + 2] = fill.b;
    pixels_[i + 3] = fill.a;
  }
}

Texture2D::Texture2D(const Texture2D& other)
    : name(other.name),
      filterMode(other.filterMode),
      width_(other.width_),
      height_(other.height_),
      pixels_(other.pixels_),
      id_(NextTextureId()),
      version_(other.version_) {}

Texture2D& Texture2D::operator=(const Texture2D& other) {
  if (this == &other) return *this;
  name = other.name;
  filterMode = other.filterMode;
  width_ = other.width_;
  height_ = other.height_;
  pixels_ = other.pixels_;
  ++version_;  // keeps its id: its contents changed
  return *this;
}

Color32 Texture2D::GetPixel(int x, int y) const {
  // Reads outside the texture return the nearest edge pixel, so x = -3 reads column 0. SetPixel
  // instead ignores such positions.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// Writes the bytes only; version_ is not raised here.
void Texture2D::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

void Texture2D::Resize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  std::vector<uint8_t, ZeroedAllocator<uint8_t>> next(static_cast<size_t>(width) * height * 4);
  int w = std::min(width, width_), h = std::min(height, height_);
  for (int y = 0; y < h; ++y) {
    // The row length in bytes differs between the buffers, so each row moves by itself: going from
    // width 4 to 6, row 1 goes from byte 16 to byte 24. Pixels beyond the new size are dropped.
    std::copy_n(&pixels_[static_cast<size_t>(y) * width_ * 4], static_cast<size_t>(w) * 4, &next[static_cast<size_t>(y) * width * 4]);
  }
  // The size fields change only after the copy, which still needs the old width_ to find its
  // source rows.
  width_ = width;
  height_ = height;
  pixels_ = std::move(next);
  ++version_;
}

// Created on the first call and shared by all callers, so a change to its pixels would show
// wherever it is used.
const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
  static const std::shared_ptr<Texture2D> white = [] {
    auto t = std::make_shared<Texture2D>(4, 4, Color32(255, 255, 255, 255));
    t->name = "white";
    return t;
  }();
  return white;
}

}  // namespace engine
