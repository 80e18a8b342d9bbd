#pragma once
// Small value types of the UI toolkit: four-component vectors (material
// properties, mask insets), 8-bit colours for vertices and textures, rect
// offsets for layout padding, and the nine-way text/child alignment.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_ = 0, float w_ = 0) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Vector4&) const = default;
  static constexpr Vector4 zero() { return {0, 0, 0, 0}; }
};

struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color32&) const = default;
  static constexpr uint8_t ToByte(float v) {
    return static_cast<uint8_t>((v <= 0 ? 0.f : v >= 1 ? 1.f : v) * 255.f + 0.5f);
  }
  static constexpr Color32 From(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
  constexpr Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
  // Channel-wise product, as vertex colour times tint.
  constexpr Color32 operator*(const Color32& o) const {
    return {static_cast<uint8_t>((r * o.r + 127) / 255), static_cast<uint8_t>((g * o.g + 127) / 255),
            static_cast<uint8_t>((b * o.b + 127) / 255), static_cast<uint8_t>((a * o.a + 127) / 255)};
  }
};

// Padding in layout units.
struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  constexpr RectOffset() = default;
  constexpr RectOffset(int l, int r, int t, int b) : left(l), right(r), top(t), bottom(b) {}
  constexpr int horizontal() const { return left + right; }
  constexpr int vertical() const { return top + bottom; }
  constexpr bool operator==(const RectOffset&) const = default;
};

enum class TextAnchor {
  UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};

// 0 left/bottom, 0.5 centre, 1 right/top: the fraction an anchor puts slack on.
constexpr float AnchorFractionX(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }
constexpr float AnchorFractionY(TextAnchor a) { return 1.f - (static_cast<int>(a) / 3) * 0.5f; }

}  // namespace engine
