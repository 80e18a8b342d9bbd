/*
 * Plain float values for 2D layout, passed and returned by value and mostly usable in constant
 * expressions. Matrix2D ties them together: TRS builds a transform from a position, an angle and a
 * scale, operator* chains transforms from parent to child, and Inverse maps results back. The Lerp
 * functions on vectors and colours leave t unclamped, while Mathf::Lerp clamps it.
 */
#pragma once
// Small value types for positions, colours and rects, with the meanings a
// retained-mode 2D engine gives them (y up, angles in degrees).
#include <algorithm>
#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  // Exact comparison per component; use Mathf::Approximately on each one where computed values may
  // differ by rounding.
  constexpr bool operator==(const Vector2&) const = default;
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  float magnitude() const { return std::sqrt(x * x + y * y); }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  // A t outside 0..1 extrapolates: from x 0 to x 10, t = 1.5 gives 15.
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Implicit, so a Vector2 fits wherever a Vector3 is expected, at z = 0. The way back is explicit
  // because it drops z.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
  constexpr explicit operator Vector2() const { return {x, y}; }
  constexpr Vector2 xy() const { return {x, y}; }
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vector3&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  // Tints channel by channel, alpha included: white leaves the other colour unchanged, and two
  // half-transparent colours give alpha 0.25.
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  static constexpr Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  // From 0..255 channels.
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    // Channels are not clamped, so 510 becomes 2.0; 255 maps to exactly 1.
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
  // All four edges count as inside, so a point on the border shared by two rects is in both. A
  // rect with negative width or height contains nothing.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

// A 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Matrix2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  // Scales first, then rotates counter-clockwise, then moves. With t = (5, 0), 90 degrees and s =
  // (2, 1), the point (1, 0) becomes (2, 0), then (0, 2), then (5, 2), give or take rounding.
  static Matrix2D TRS(Vector2 t, float degrees, Vector2 s) {
    float rad = degrees * 3.14159265358979f / 180.f;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
  // The right-hand transform applies first, so parent * child takes child-local points into the
  // parent's outer space. Swapping the operands changes the result.
  constexpr Matrix2D operator*(const Matrix2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  constexpr Vector2 MultiplyPoint(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Leaves out the translation, for directions and offsets that must not shift with the origin.
  constexpr Vector2 MultiplyVector(Vector2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
  Matrix2D Inverse() const {
    float det = a * d - b * c;
    // A collapsed transform, such as one with a zero scale on an axis, has no inverse; the
    // identity comes back instead of infinities, and the caller cannot tell it from a real result.
    if (std::fabs(det) < 1e-12f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The new translation is the old one sent through the inverted linear part and negated. With
    // scale 2 and tx = 6, x = 1 maps to 8; the inverse has scale 0.5 and tx = -3, which takes 8
    // back to 1.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
};

namespace Mathf {
constexpr float PI = 3.14159265358979f;
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline bool Approximately(float a, float b) {
  // The tolerance grows with the larger value: about 0.001 at 1000. The tiny floor is needed
  // because the test is strict; without it, 0 and 0 would not match.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-45f * 8);
}
}  // namespace Mathf

}  // namespace engine
