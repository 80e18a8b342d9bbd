#pragma once
// A picture in memory: RGBA, 8 bits a channel, straight (not premultiplied)
// alpha, row 0 at the top as in image files. Texture coordinates put (0, 0)
// at the bottom left. Textures are shared assets (std::shared_ptr); the
// version goes up on every Apply so backends know to refresh their copy.
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UiTypes.h"

namespace engine {

// Memory from calloc, which takes fresh zero pages for large blocks, and
// elements left as they come: a texture's clear pixels cost nothing until
// written (an atlas's texture is large and mostly stays clear).
template <class T>
struct ZeroedAllocator {
  using value_type = T;
  ZeroedAllocator() = default;
  template <class U>
  ZeroedAllocator(const ZeroedAllocator<U>&) {}
  T* allocate(size_t n) {
    void* p = std::calloc(n ? n : 1, sizeof(T));
    if (!p) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, size_t) { std::free(p); }
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;  // calloc cleared it
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  bool operator==(const ZeroedAllocator&) const { return true; }
};

enum class FilterMode { Point = 0, Bilinear = 1 };

class Texture2D {
public:
  Texture2D(int width, int height, Color32 fill = Color32(0, 0, 0, 0));
  // A copy is another texture: an id of its own, so caches keyed by id tell them apart.
  Texture2D(const Texture2D& other);
  Texture2D& operator=(const Texture2D& other);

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
  std::vector<uint8_t, ZeroedAllocator<uint8_t>> pixels_;
  uint64_t id_;
  uint64_t version_ = 1;
};

}  // namespace engine
