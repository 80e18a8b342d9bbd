#include "engine/render/SoftwareRenderTarget.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/PngWriter.h"

namespace engine {

namespace {

constexpr float k255 = 1.f / 255.f, k255sq = 1.f / (255.f * 255.f);

// Texture coordinates can be anything a mesh holds (huge, NaN): pinned to
// a range where the int cast is defined; the texel clamp does the rest.
inline float PinCoord(float f) { return f > -1e7f ? (f < 1e7f ? f : 1e7f) : -1e7f; }

// Four lanes of float or int: one pixel's RGBA at a time.
using F4 = float __attribute__((vector_size(16)));
using I4 = int32_t __attribute__((vector_size(16)));

inline F4 Bytes4(const uint8_t* p) {
#if defined(__SSE2__)
  int32_t word;
  std::memcpy(&word, p, 4);
  const __m128i zero = _mm_setzero_si128();
  const __m128i x = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(word), zero), zero);
  return reinterpret_cast<F4>(_mm_cvtepi32_ps(x));
#else
  return __builtin_convertvector((I4{p[0], p[1], p[2], p[3]}), F4);
#endif
}

// For pinned values only (see PinCoord).
inline int FloorToInt(float f) {
  int i = static_cast<int>(f);
  return i - (f < static_cast<float>(i));
}

struct Sampler {
  const uint8_t* data = nullptr;
  int w = 1, h = 1;
  bool bilinear = true;
  // Premultiplied RGBA at uv (0..1 each), in 0..1. False when the result
  // is fully transparent (out is then left unset): such a pixel changes
  // nothing whatever the shader.
  __attribute__((always_inline)) bool Sample(float u, float v, float out[4]) const {
    float fx = PinCoord(u * w - 0.5f), fy = PinCoord((1 - v) * h - 0.5f);
    if (!bilinear) {
      int x = std::clamp(FloorToInt(fx + 0.5f), 0, w - 1);
      int y = std::clamp(FloorToInt(fy + 0.5f), 0, h - 1);
      const uint8_t* p = data + (static_cast<size_t>(y) * w + x) * 4;
      if (p[3] == 0) return false;
      float a = p[3] / 255.f;
      out[0] = p[0] / 255.f * a;
      out[1] = p[1] / 255.f * a;
      out[2] = p[2] / 255.f * a;
      out[3] = a;
      return true;
    }
    int x0 = FloorToInt(fx), y0 = FloorToInt(fy);
    float tx = fx - x0, ty = fy - y0;
    int x1 = std::clamp(x0 + 1, 0, w - 1), y1 = std::clamp(y0 + 1, 0, h - 1);
    x0 = std::clamp(x0, 0, w - 1);
    y0 = std::clamp(y0, 0, h - 1);
    F4 mixed;
    if (!Bilinear(Row(y0), Row(y1), x0, x1, tx, ty, mixed)) return false;
    std::memcpy(out, &mixed, sizeof mixed);
    return true;
  }

  const uint8_t* Row(int y) const { return data + static_cast<size_t>(y) * w * 4; }

  // Every texel alike (the white texture, a one-colour sprite sheet): then
  // a sample is the same wherever it is taken.
  bool Uniform() const {
    // Larger textures are never one colour in practice; not worth the scan.
    if (static_cast<int64_t>(w) * h > 64 * 64) return false;
    const size_t n = static_cast<size_t>(w) * h;
    for (size_t i = 1; i < n; ++i) {
      if (std::memcmp(data, data + i * 4, 4) != 0) return false;
    }
    return true;
  }

  // All four texels around a point alike.
  static bool Flat(const uint8_t* r0, const uint8_t* r1, int x0, int x1) {
    uint32_t q[4];
    std::memcpy(&q[0], r0 + x0 * 4, 4);
    std::memcpy(&q[1], r0 + x1 * 4, 4);
    std::memcpy(&q[2], r1 + x0 * 4, 4);
    std::memcpy(&q[3], r1 + x1 * 4, 4);
    return q[0] == q[1] && q[0] == q[2] && q[0] == q[3];
  }

  // A flat texel premultiplied: what Bilinear gives inside a flat area.
  static F4 FlatTexel(const uint8_t* p) {
    float a = p[3] * k255sq;
    return Bytes4(p) * F4{a, a, a, k255};
  }

  // The four texels around a point, (x0, x1) of rows r0 and r1, mixed by
  // the point's fractions; same result contract as Sample.
  __attribute__((always_inline)) static bool Bilinear(const uint8_t* r0, const uint8_t* r1, int x0, int x1, float tx,
                                                      float ty, F4& out) {
    const uint8_t* p[4] = {r0 + x0 * 4, r0 + x1 * 4, r1 + x0 * 4, r1 + x1 * 4};
    if ((p[0][3] | p[1][3] | p[2][3] | p[3][3]) == 0) return false;
    if (Flat(r0, r1, x0, x1)) {
      // Inside a flat area (a stretched panel centre): the weights add up to one.
      out = FlatTexel(p[0]);
      return true;
    }
    float wt[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
    // Premultiplied as it is mixed: colour lanes by alpha times weight, alpha by weight.
    out = F4{0, 0, 0, 0};
    for (int k = 0; k < 4; ++k) {
      float a = p[k][3] * wt[k];
      out += Bytes4(p[k]) * F4{a, a, a, wt[k]};
    }
    out *= F4{k255sq, k255sq, k255sq, k255};
    return out[3] > 0.f;
  }
};

float SmoothStep(float e0, float e1, float x) {
  if (e1 == e0) return x < e0 ? 0.f : 1.f;
  float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

inline uint8_t Over(float src255, uint8_t dst, float inv) {
  return static_cast<uint8_t>(std::min(255.f, src255 + dst * inv + 0.5f));
}

inline uint8_t AddClamped(uint8_t dst, float add255) { return static_cast<uint8_t>(std::min(255.f, dst + add255)); }

// The same sum as Over on the three colour lanes at once (alpha is dropped).
inline void BlendOver(const F4& s, uint8_t* d) {
  F4 r = s * 255.f + Bytes4(d) * (1 - s[3]) + 0.5f;
  I4 out = __builtin_convertvector(r < 255.f ? r : F4{255.f, 255.f, 255.f, 255.f}, I4);
  d[0] = static_cast<uint8_t>(out[0]);
  d[1] = static_cast<uint8_t>(out[1]);
  d[2] = static_cast<uint8_t>(out[2]);
}

struct BatchState {
  Sampler tex;
  bool textured = false;  // a texture with pixels; otherwise plain white
  // Every texel alike: then any sample is texel (or nothing when !texelVisible).
  bool uniform = false, texelVisible = false;
  float texel[4] = {};
  ShaderKind shader = ShaderKind::Default;
  // Spotlight.
  Matrix2D toRect;
  float cu = 0.5f, cv = 0.5f, radius = 0.1f, softness = 0.01f, aspect = 1;
  // Shine.
  bool shine = false;
  UIShiny::Params shineParams;
  int clipX0, clipX1, clipY0, clipY1;  // raster pixel bounds, inclusive
};

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
  int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

// How a triangle's rows are filled (chosen once a frame, see Prepare).
enum class Fill : uint8_t {
  Flat,    // one colour for every pixel (FillFlat)
  Sprite,  // a default-shaded bilinear sprite (SpriteSpan)
  Shade,   // the general per-pixel path (ShadeSpan)
};

// One triangle ready to fill: fixed point with 8 fractional bits, raster
// y down, counter-clockwise so every edge function is >= 0 inside.
struct Triangle {
  int64_t X[3], Y[3];
  int64_t ex[3], ey[3], bias[3];
  int px0, px1, py0, py1;
  float invArea;
  float dl0, dl1;    // change of the first two weights per pixel along x
  float attr[3][7];  // u, v, premultiplied r g b a, shine path x
  bool constColor;   // one colour at every vertex: no need to interpolate it
  bool shine;
  Fill fill = Fill::Shade;
  float flat[4];  // Fill::Flat: the colour, texture and shader applied

  // Edge k runs from vertex (k+1)%3 to (k+2)%3; its weight belongs to vertex k.
  int64_t EdgeAt(int k, int64_t px, int64_t py) const {
    int a = (k + 1) % 3;
    return ex[k] * (py - Y[a]) - ey[k] * (px - X[a]);
  }

  // Whether the triangle owns the centre of pixel (px, py): the test the
  // span solver below must agree with.
  bool Owns(int px, int py) const {
    const int64_t cx = static_cast<int64_t>(px) * 256 + 128, cy = static_cast<int64_t>(py) * 256 + 128;
    for (int k = 0; k < 3; ++k) {
      if (EdgeAt(k, cx, cy) + bias[k] < 0) return false;
    }
    return true;
  }

  // The pixel columns of row py whose centres the triangle owns, as
  // [lo, hi] (empty when lo > hi), solved per edge instead of testing
  // every pixel of the bounding box.
  void Span(int py, int& lo, int& hi) const {
    int64_t cy = static_cast<int64_t>(py) * 256 + 128;
    int64_t l = px0, h = px1;
    for (int k = 0; k < 3 && l <= h; ++k) {
      int a = (k + 1) % 3;
      // Edge value plus bias at column c is A - 256 * ey * c.
      int64_t A = ex[k] * (cy - Y[a]) - ey[k] * (128 - X[a]) + bias[k];
      if (ey[k] == 0) {
        if (A < 0) h = l - 1;
      } else if (ey[k] > 0) {
        h = std::min(h, FloorDiv(A, 256 * ey[k]));
      } else {
        l = std::max(l, -FloorDiv(A, -256 * ey[k]));
      }
    }
    lo = static_cast<int>(l);
    hi = static_cast<int>(std::max(h, l - 1));
  }

  // Sets up the triangle; false when it covers nothing of the clip.
  bool Setup(const DrawVertex* v[3], int height, const BatchState& st) {
    for (int k = 0; k < 3; ++k) {
      float x = v[k]->position.x, y = static_cast<float>(height) - v[k]->position.y;
      if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e6f || std::fabs(y) > 1e6f) return false;
      X[k] = static_cast<int64_t>(std::llround(x * 256.0));
      Y[k] = static_cast<int64_t>(std::llround(y * 256.0));
    }
    int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    if (area == 0) return false;
    if (area < 0) {
      std::swap(X[1], X[2]);
      std::swap(Y[1], Y[2]);
      std::swap(v[1], v[2]);
      area = -area;
    }
    int64_t minX = std::min({X[0], X[1], X[2]}), maxX = std::max({X[0], X[1], X[2]});
    int64_t minY = std::min({Y[0], Y[1], Y[2]}), maxY = std::max({Y[0], Y[1], Y[2]});
    px0 = static_cast<int>(std::max<int64_t>(st.clipX0, (minX - 128 + 255) >> 8));
    px1 = static_cast<int>(std::min<int64_t>(st.clipX1, (maxX - 128) >> 8));
    py0 = static_cast<int>(std::max<int64_t>(st.clipY0, (minY - 128 + 255) >> 8));
    py1 = static_cast<int>(std::min<int64_t>(st.clipY1, (maxY - 128) >> 8));
    if (px0 > px1 || py0 > py1) return false;
    for (int k = 0; k < 3; ++k) {
      int a = (k + 1) % 3, b = (k + 2) % 3;
      ex[k] = X[b] - X[a];
      ey[k] = Y[b] - Y[a];
      // Ownership of pixels exactly on an edge: one of two triangles sharing it.
      bool owner = ey[k] > 0 || (ey[k] == 0 && ex[k] < 0);
      bias[k] = owner ? 0 : -1;
    }
    for (int k = 0; k < 3; ++k) {
      const DrawVertex& d = *v[k];
      attr[k][0] = d.uv.x;
      attr[k][1] = d.uv.y;
      float a = d.color.a / 255.f;
      attr[k][2] = d.color.r / 255.f * a;
      attr[k][3] = d.color.g / 255.f * a;
      attr[k][4] = d.color.b / 255.f * a;
      attr[k][5] = a;
      attr[k][6] = d.effect.x;
    }
    constColor = v[0]->color == v[1]->color && v[0]->color == v[2]->color;
    shine = st.shine && v[0]->effect.x >= 0;
    invArea = 1.f / static_cast<float>(area);
    dl0 = static_cast<float>(-ey[0] * 256) * invArea;
    dl1 = static_cast<float>(-ey[1] * 256) * invArea;
    return true;
  }
};

// Shades the pixels [lo, hi] of one row with everything the batch asks
// for: the general path, and the definition every shortcut must match.
// Kinds are template flags so the per-pixel loop has no dead tests.
template <bool kTextured, bool kConstColor>
void ShadeSpan(const Triangle& t, const BatchState& st, int height, int py, int lo, int hi, uint8_t* row,
               uint8_t* srow) {
  int64_t cy = static_cast<int64_t>(py) * 256 + 128;
  int64_t cx = static_cast<int64_t>(lo) * 256 + 128;
  // Attributes are affine along the row: their values at lo from the edge
  // functions, then one step per pixel.
  float l0 = t.EdgeAt(0, cx, cy) * t.invArea, l1 = t.EdgeAt(1, cx, cy) * t.invArea, l2 = 1 - l0 - l1;
  const auto& A = t.attr;
  float base[7], step[7];
  for (int q = 0; q < 7; ++q) {
    base[q] = A[0][q] * l0 + A[1][q] * l1 + A[2][q] * l2;
    step[q] = (A[0][q] - A[2][q]) * t.dl0 + (A[1][q] - A[2][q]) * t.dl1;
  }
  for (int px = lo; px <= hi; ++px) {
    const float i = static_cast<float>(px - lo);
    float s[4];
    if constexpr (kConstColor) {
      s[0] = A[0][2], s[1] = A[0][3], s[2] = A[0][4], s[3] = A[0][5];
    } else {
      for (int q = 0; q < 4; ++q) s[q] = base[q + 2] + step[q + 2] * i;
    }
    if constexpr (kTextured) {
      float tx[4];
      if (st.uniform) {
        if (!st.texelVisible) continue;
        std::memcpy(tx, st.texel, sizeof tx);
      } else if (!st.tex.Sample(base[0] + step[0] * i, base[1] + step[1] * i, tx)) {
        continue;
      }
      for (int q = 0; q < 4; ++q) s[q] *= tx[q];
    }
    uint8_t* d = row + static_cast<size_t>(px) * 4;
    if (t.shine) {
      const auto& sp = st.shineParams;
      float path = base[6] + step[6] * i;
      float dist = std::fabs(path - sp.location) / (sp.width * 0.5f);
      if (dist >= 1) continue;
      float f = (1 - sp.softness) + sp.softness * (1 - SmoothStep(0, 1, dist));
      float add = sp.brightness * f * s[3] * 255.f;
      for (int ch = 0; ch < 3; ++ch) d[ch] = AddClamped(d[ch], add);
      continue;
    }
    switch (st.shader) {
      case ShaderKind::Gray: {
        float lum = 0.299f * s[0] + 0.587f * s[1] + 0.114f * s[2];
        s[0] = s[1] = s[2] = lum;
        break;
      }
      case ShaderKind::Spotlight: {
        // Screen position of the pixel in the whole picture, whatever band draws it.
        Vector2 r = st.toRect.MultiplyPoint({px + 0.5f, height - (py + 0.5f)});
        float du = r.x - st.cu, dv = st.aspect * (r.y - st.cv);
        float dist = std::sqrt(du * du + dv * dv);
        float keep = SmoothStep(st.radius - st.softness, st.radius, dist);
        for (float& ch : s) ch *= keep;
        break;
      }
      case ShaderKind::StencilWrite:
        if (s[3] > 0.01f) srow[px] = 1;
        continue;
      case ShaderKind::StencilMasked:
        if (srow[px]) continue;
        break;
      case ShaderKind::Additive:
        for (int ch = 0; ch < 3; ++ch) d[ch] = AddClamped(d[ch], s[ch] * 255.f);
        continue;
      case ShaderKind::Default:
        break;
    }
    if (s[3] <= 0.f) continue;
    float inv = 1 - s[3];
    d[0] = Over(s[0] * 255.f, d[0], inv);
    d[1] = Over(s[1] * 255.f, d[1], inv);
    d[2] = Over(s[2] * 255.f, d[2], inv);
  }
}

void ShadeRow(const Triangle& t, const BatchState& st, int height, int py, int lo, int hi, uint8_t* row,
              uint8_t* srow) {
  if (st.textured) {
    if (t.constColor) ShadeSpan<true, true>(t, st, height, py, lo, hi, row, srow);
    else ShadeSpan<true, false>(t, st, height, py, lo, hi, row, srow);
  } else {
    if (t.constColor) ShadeSpan<false, true>(t, st, height, py, lo, hi, row, srow);
    else ShadeSpan<false, false>(t, st, height, py, lo, hi, row, srow);
  }
}

// The common UI case: a sprite in one tint, default shader, bilinear,
// whose texture row does not change along a pixel row (an axis-aligned
// quad). Its two texel rows and their weight are found once per span; the
// four texels around a point are read and widened only when the point
// moves on to the next texel (a stretched sprite keeps them for several
// pixels). The arithmetic is ShadeSpan's, operation for operation.
void SpriteSpan(const Triangle& t, const BatchState& st, int py, int lo, int hi, uint8_t* row) {
  int64_t cy = static_cast<int64_t>(py) * 256 + 128;
  int64_t cx = static_cast<int64_t>(lo) * 256 + 128;
  float l0 = t.EdgeAt(0, cx, cy) * t.invArea, l1 = t.EdgeAt(1, cx, cy) * t.invArea, l2 = 1 - l0 - l1;
  const auto& A = t.attr;
  const float u0 = A[0][0] * l0 + A[1][0] * l1 + A[2][0] * l2;
  const float du = (A[0][0] - A[2][0]) * t.dl0 + (A[1][0] - A[2][0]) * t.dl1;
  const float v = A[0][1] * l0 + A[1][1] * l1 + A[2][1] * l2;
  const Sampler& sm = st.tex;
  const float fy = PinCoord((1 - v) * sm.h - 0.5f);
  const int y0 = FloorToInt(fy);
  const float ty = fy - y0;
  const uint8_t* r0 = sm.Row(std::clamp(y0, 0, sm.h - 1));
  const uint8_t* r1 = sm.Row(std::clamp(y0 + 1, 0, sm.h - 1));
  const F4 tint = {A[0][2], A[0][3], A[0][4], A[0][5]};
  // The texel quad in hand: columns (qx0, qx1) of rows r0 and r1.
  int qx0 = INT_MIN, qx1 = INT_MIN;
  bool clear = false, flat = false, opaque = false;
  F4 texel[4] = {}, flatColor = {};
  float alpha[4] = {};
  uint8_t solid[3] = {};
  for (int px = lo; px <= hi; ++px) {
    const float fx = PinCoord((u0 + du * static_cast<float>(px - lo)) * sm.w - 0.5f);
    int x0 = FloorToInt(fx);
    const float tx = fx - x0;
    // Sample's edge rule: the right column from the unclamped left one.
    int x1 = x0 + 1;
    if (static_cast<unsigned>(x0) >= static_cast<unsigned>(sm.w - 1)) {
      x1 = std::clamp(x1, 0, sm.w - 1);
      x0 = std::clamp(x0, 0, sm.w - 1);
    }
    if (x0 != qx0 || x1 != qx1) {
      qx0 = x0;
      qx1 = x1;
      const uint8_t* p[4] = {r0 + x0 * 4, r0 + x1 * 4, r1 + x0 * 4, r1 + x1 * 4};
      clear = (p[0][3] | p[1][3] | p[2][3] | p[3][3]) == 0;
      flat = !clear && Sampler::Flat(r0, r1, x0, x1);
      if (flat) {
        flatColor = Sampler::FlatTexel(p[0]) * tint;
        // An opaque flat colour does not depend on what is under it.
        opaque = flatColor[3] >= 1.f;
        if (opaque) {
          F4 r = flatColor * 255.f + 0.5f;
          I4 c = __builtin_convertvector(r < 255.f ? r : F4{255.f, 255.f, 255.f, 255.f}, I4);
          for (int ch = 0; ch < 3; ++ch) solid[ch] = static_cast<uint8_t>(c[ch]);
        }
      } else if (!clear) {
        for (int k = 0; k < 4; ++k) {
          texel[k] = Bytes4(p[k]);
          alpha[k] = p[k][3];
        }
      }
    }
    if (clear) continue;
    uint8_t* d = row + static_cast<size_t>(px) * 4;
    F4 s;
    if (flat) {
      if (opaque) {
        std::memcpy(d, solid, 3);
        continue;
      }
      s = flatColor;
    } else {
      const float wt[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
      F4 mixed = F4{0, 0, 0, 0};
      for (int k = 0; k < 4; ++k) {
        const float a = alpha[k] * wt[k];
        mixed += texel[k] * F4{a, a, a, wt[k]};
      }
      mixed *= F4{k255sq, k255sq, k255sq, k255};
      if (!(mixed[3] > 0.f)) continue;
      s = mixed * tint;
    }
    if (s[3] <= 0.f) continue;
    BlendOver(s, d);
  }
}

// One colour for the whole triangle (a flat panel, text shadow, anything
// on a one-colour texture) in the default, gray or masked shader, copied
// straight in when opaque.
void FillFlat(const Triangle& t, const BatchState& st, int y0, int y1, uint8_t* rgba, uint8_t* stencil, int width) {
  const float* s = t.flat;
  const bool masked = st.shader == ShaderKind::StencilMasked;
  const float inv = 1 - s[3];
  const float c[3] = {s[0] * 255.f, s[1] * 255.f, s[2] * 255.f};
  const bool opaque = inv == 0.f;
  const uint8_t solid[4] = {Over(c[0], 0, 0.f), Over(c[1], 0, 0.f), Over(c[2], 0, 0.f), 255};
  for (int py = y0; py <= y1; ++py) {
    int lo, hi;
    t.Span(py, lo, hi);
    uint8_t* row = rgba + static_cast<size_t>(py) * width * 4;
    const uint8_t* srow = stencil + static_cast<size_t>(py) * width;
    for (int px = lo; px <= hi; ++px) {
      if (masked && srow[px]) continue;
      uint8_t* d = row + static_cast<size_t>(px) * 4;
      if (opaque) {
        std::memcpy(d, solid, 3);
      } else {
        d[0] = Over(c[0], d[0], inv);
        d[1] = Over(c[1], d[1], inv);
        d[2] = Over(c[2], d[2], inv);
      }
    }
  }
}

// A frame's batches and triangles, set up once on the drawing thread and
// then only read by the bands.
struct Frame {
  struct Batch {
    BatchState st;
    size_t first = 0, count = 0;  // its triangles in tris
    size_t source = 0;            // its index in the list
    int rowBegin = 0, rowEnd = 0;  // the rows its triangles reach
  };
  std::vector<Batch> batches;
  std::vector<Triangle> tris;
};

BatchState StateOf(const DrawBatch& batch, int width, int height) {
  BatchState st;
  if (batch.texture) {
    st.tex.data = batch.texture->data();
    st.tex.w = batch.texture->width();
    st.tex.h = batch.texture->height();
    st.tex.bilinear = batch.texture->filterMode == FilterMode::Bilinear;
  }
  // A texture with no pixels (broken or not loaded yet) draws as white.
  st.textured = st.tex.data && st.tex.w > 0 && st.tex.h > 0;
  st.uniform = st.textured && st.tex.Uniform();
  st.texelVisible = st.uniform && st.tex.Sample(0.5f, 0.5f, st.texel);
  st.shader = batch.shader;
  if (st.shader == ShaderKind::Spotlight) {
    // Looked up here, not in the bands: the id table is not safe to grow
    // from several threads.
    st.toRect = batch.screenToRect;
    Vector4 c = batch.properties.GetVector(Shader::PropertyToID("_Center"), {0.5f, 0.5f, 0, 0});
    st.cu = c.x;
    st.cv = c.y;
    st.radius = batch.properties.GetFloat(Shader::PropertyToID("_Radius"), 0.1f);
    st.softness = batch.properties.GetFloat(Shader::PropertyToID("_Softness"), 0.01f);
    st.aspect = batch.properties.GetFloat(Shader::PropertyToID("_AspectRatio"), 1.f);
  }
  st.shine = batch.shine;
  st.shineParams = batch.shineParams;
  st.clipX0 = 0;
  st.clipX1 = width - 1;
  st.clipY0 = 0;
  st.clipY1 = height - 1;
  if (batch.clipped) {
    // Pixel centres inside the clip rect (screen y up, raster rows down).
    st.clipX0 = std::max(st.clipX0, static_cast<int>(std::ceil(batch.clip.x - 0.5f)));
    st.clipX1 = std::min(st.clipX1, static_cast<int>(std::floor(batch.clip.x + batch.clip.width - 0.5f)));
    st.clipY0 = std::max(st.clipY0, static_cast<int>(std::ceil(height - (batch.clip.y + batch.clip.height) - 0.5f)));
    st.clipY1 = std::min(st.clipY1, static_cast<int>(std::floor(height - batch.clip.y - 0.5f)));
  }
  return st;
}

// Picks the triangle's shortcut, or none; false when it draws nothing at
// all. Every shortcut gives exactly what ShadeSpan gives for its pixels.
bool ChooseFill(Triangle& t, const BatchState& st) {
  t.fill = Fill::Shade;
  // A texture sampled as fully transparent everywhere: ShadeSpan skips every pixel, whatever the shader.
  if (st.uniform && !st.texelVisible) return false;
  if (!t.constColor || t.shine) return true;
  const bool flatShader =
      st.shader == ShaderKind::Default || st.shader == ShaderKind::Gray || st.shader == ShaderKind::StencilMasked;
  if (flatShader && (!st.textured || st.uniform)) {
    // The colour ShadeSpan works out, in its order: tint, texture, gray.
    float* s = t.flat;
    for (int q = 0; q < 4; ++q) s[q] = t.attr[0][q + 2];
    if (st.textured) {
      for (int q = 0; q < 4; ++q) s[q] *= st.texel[q];
    }
    if (st.shader == ShaderKind::Gray) {
      float lum = 0.299f * s[0] + 0.587f * s[1] + 0.114f * s[2];
      s[0] = s[1] = s[2] = lum;
    }
    if (s[3] <= 0.f) return false;
    t.fill = Fill::Flat;
    return true;
  }
  const auto& A = t.attr;
  if (st.textured && st.shader == ShaderKind::Default && st.tex.bilinear &&
      (A[0][1] - A[2][1]) * t.dl0 + (A[1][1] - A[2][1]) * t.dl1 == 0.f) {
    t.fill = Fill::Sprite;
  }
  return true;
}

// Sets up every batch and triangle of the list for a picture of width x
// height, with their shortcuts, or all on the general path.
// Batches before firstBatch are left out.
void Prepare(const DrawList& list, int width, int height, bool shortcuts, Frame& frame, size_t firstBatch = 0) {
  frame.batches.clear();
  frame.tris.clear();
  frame.batches.reserve(list.batches.size());
  frame.tris.reserve(list.indices.size() / 3);
  for (size_t source = firstBatch; source < list.batches.size(); ++source) {
    const DrawBatch& batch = list.batches[source];
    Frame::Batch fb;
    fb.source = source;
    fb.st = StateOf(batch, width, height);
    if (!shortcuts) fb.st.uniform = fb.st.texelVisible = false;  // sampled pixel by pixel
    const BatchState& st = fb.st;
    if (st.clipX0 > st.clipX1 || st.clipY0 > st.clipY1) continue;
    fb.first = frame.tris.size();
    const uint32_t end =
        std::min<uint32_t>(batch.firstIndex + batch.indexCount, static_cast<uint32_t>(list.indices.size()));
    for (uint32_t i = batch.firstIndex; i + 2 < end; i += 3) {
      uint32_t ia = list.indices[i], ib = list.indices[i + 1], ic = list.indices[i + 2];
      if (ia >= list.vertices.size() || ib >= list.vertices.size() || ic >= list.vertices.size()) continue;
      const DrawVertex* v[3] = {&list.vertices[ia], &list.vertices[ib], &list.vertices[ic]};
      Triangle t;
      if (!t.Setup(v, height, st)) continue;
      if (shortcuts && !ChooseFill(t, st)) continue;
      frame.tris.push_back(t);
    }
    fb.count = frame.tris.size() - fb.first;
    if (!fb.count) continue;
    fb.rowBegin = INT_MAX;
    fb.rowEnd = INT_MIN;
    for (size_t k = fb.first; k < frame.tris.size(); ++k) {
      fb.rowBegin = std::min(fb.rowBegin, frame.tris[k].py0);
      fb.rowEnd = std::max(fb.rowEnd, frame.tris[k].py1 + 1);
    }
    frame.batches.push_back(fb);
  }
}

// Draws the frame's part inside rows [rowBegin, rowEnd), of its batches [from, to).
void DrawBand(const Frame& frame, size_t from, size_t to, int rowBegin, int rowEnd, int width, int height,
              uint8_t* rgba, uint8_t* stencil) {
  for (size_t b = from; b < to; ++b) {
    const auto& batch = frame.batches[b];
    const BatchState& st = batch.st;
    if (batch.rowEnd <= rowBegin || batch.rowBegin >= rowEnd) continue;
    for (size_t k = batch.first; k < batch.first + batch.count; ++k) {
      const Triangle& t = frame.tris[k];
      const int y0 = std::max(t.py0, rowBegin), y1 = std::min(t.py1, rowEnd - 1);
      if (y0 > y1) continue;
      if (t.fill == Fill::Flat) {
        FillFlat(t, st, y0, y1, rgba, stencil, width);
        continue;
      }
      for (int py = y0; py <= y1; ++py) {
        int lo, hi;
        t.Span(py, lo, hi);
        if (lo > hi) continue;
        uint8_t* row = rgba + static_cast<size_t>(py) * width * 4;
        if (t.fill == Fill::Sprite) {
          SpriteSpan(t, st, py, lo, hi, row);
        } else {
          ShadeRow(t, st, height, py, lo, hi, row, stencil + static_cast<size_t>(py) * width);
        }
      }
    }
  }
}

// A few workers that draw horizontal bands of one frame. Every pixel
// belongs to one band and sees the draw list in order, so the picture is
// the same for any number of bands or threads. The workers live until the
// process exits; the destructor stops and joins them.
class BandWorkers {
public:
  static BandWorkers& Get() {
    static BandWorkers workers;
    return workers;
  }
  // Runs job(0 .. bands-1) and returns when all are done. A second frame
  // asked for while one is drawing (another thread's target) runs inline.
  void Run(int bands, const std::function<void(int)>& job) {
    std::unique_lock<std::mutex> busy(busy_, std::try_to_lock);
    if (!busy.owns_lock() || bands <= 1 || threads_.empty()) {
      for (int b = 0; b < bands; ++b) job(b);
      return;
    }
    {
      std::lock_guard<std::mutex> lock(m_);
      job_ = &job;
      bands_ = bands;
      next_ = 0;
      pending_ = bands;
      ++generation_;
    }
    wake_.notify_all();
    Work();
    std::unique_lock<std::mutex> lock(m_);
    done_.wait(lock, [&] { return pending_ == 0; });
    job_ = nullptr;
  }

  ~BandWorkers() {
    {
      std::lock_guard<std::mutex> lock(m_);
      stop_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
  }

private:
  BandWorkers() {
    unsigned hw = std::thread::hardware_concurrency();
    // Half the cores at most, so a frame never takes the whole machine.
    int extra = std::clamp(static_cast<int>(hw / 2) - 1, 0, 7);
    for (int i = 0; i < extra; ++i) threads_.emplace_back([this] { Loop(); });
  }

  // Takes bands until none are left.
  void Work() {
    for (;;) {
      int band;
      const std::function<void(int)>* job;
      {
        std::lock_guard<std::mutex> lock(m_);
        if (!job_ || next_ >= bands_) return;
        band = next_++;
        job = job_;
      }
      (*job)(band);
      std::lock_guard<std::mutex> lock(m_);
      if (--pending_ == 0) done_.notify_all();
    }
  }

  void Loop() {
    uint64_t seen = 0;
    for (;;) {
      {
        std::unique_lock<std::mutex> lock(m_);
        wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
        if (stop_) return;
        seen = generation_;
      }
      Work();
    }
  }

  std::mutex busy_, m_;
  std::condition_variable wake_, done_;
  std::vector<std::thread> threads_;
  const std::function<void(int)>* job_ = nullptr;
  int bands_ = 0, next_ = 0, pending_ = 0;
  uint64_t generation_ = 0;
  bool stop_ = false;
};

}  // namespace

SoftwareRenderTarget::SoftwareRenderTarget(int width, int height) { Resize(width, height); }

void SoftwareRenderTarget::Resize(int width, int height) {
  w_ = std::max(1, width);
  h_ = std::max(1, height);
  rgba_.assign(static_cast<size_t>(w_) * h_ * 4, 0);
  stencil_.assign(static_cast<size_t>(w_) * h_, 0);
  keptKeys_.clear();
  lastKeys_.clear();
  keptRgba_.clear();
  keptStencil_.clear();
}

Color32 SoftwareRenderTarget::PixelAt(int x, int y) const {
  int row = h_ - 1 - y;
  if (x < 0 || x >= w_ || row < 0 || row >= h_) return {};
  const uint8_t* p = &rgba_[(static_cast<size_t>(row) * w_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

bool SoftwareRenderTarget::SavePng(const std::string& path, std::string* error) const {
  return PngWriter::Write(path, w_, h_, rgba_.data(), error);
}

void SoftwareRenderTarget::Clear(const DrawList& list, int rowBegin, int rowEnd) {
  if (rowBegin >= rowEnd) return;
  Color32 c = Color32::From(list.clearColor);
  const uint8_t clear[4] = {c.r, c.g, c.b, 255};
  uint8_t* first = &rgba_[static_cast<size_t>(rowBegin) * w_ * 4];
  for (int x = 0; x < w_; ++x) std::memcpy(first + x * 4, clear, 4);
  for (int y = rowBegin + 1; y < rowEnd; ++y) {
    std::memcpy(first + static_cast<size_t>(y - rowBegin) * w_ * 4, first, static_cast<size_t>(w_) * 4);
  }
  std::memset(&stencil_[static_cast<size_t>(rowBegin) * w_], 0, static_cast<size_t>(rowEnd - rowBegin) * w_);
}

namespace {

uint32_t ClearKey(const DrawList& list) {
  const Color32 c = Color32::From(list.clearColor);
  return static_cast<uint32_t>(c.r) | static_cast<uint32_t>(c.g) << 8 | static_cast<uint32_t>(c.b) << 16 | 1u << 24;
}

// Screens' worth of pixel work in batches [0, n): their triangles' boxes,
// flat colours counting a quarter of the rest. Keeping a picture costs a
// copy of it, and starting from one costs a read more than clearing:
// worth it from half a screen of sampled pixels.
double ScreensOfWork(const DrawList& list, size_t n, int width, int height) {
  double work = 0;
  for (size_t b = 0; b < n; ++b) {
    const DrawBatch& batch = list.batches[b];
    const bool plain = !batch.texture && batch.shader == ShaderKind::Default;
    const size_t end = std::min<size_t>(static_cast<size_t>(batch.firstIndex) + batch.indexCount, list.indices.size());
    for (size_t i = batch.firstIndex; i + 2 < end; i += 3) {
      float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
      for (size_t k = i; k < i + 3; ++k) {
        if (list.indices[k] >= list.vertices.size()) continue;
        const Vector2 p = list.vertices[list.indices[k]].position;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
      }
      const double w = std::clamp(x1, 0.f, static_cast<float>(width)) - std::clamp(x0, 0.f, static_cast<float>(width));
      const double h = std::clamp(y1, 0.f, static_cast<float>(height)) - std::clamp(y0, 0.f, static_cast<float>(height));
      if (w > 0 && h > 0) work += w * h * 0.5 * (plain ? 0.25 : 1.0);
    }
  }
  return work / (static_cast<double>(width) * height);
}

// The raster rows batch b's vertices reach, [first, end), with a row to
// spare each side; all rows when a vertex is off any sensible scale.
std::pair<int, int> RowsOf(const DrawList& list, size_t b, int height) {
  const DrawBatch& batch = list.batches[b];
  const size_t end = std::min<size_t>(static_cast<size_t>(batch.firstIndex) + batch.indexCount, list.indices.size());
  float lo = 1e30f, hi = -1e30f;
  for (size_t i = batch.firstIndex; i < end; ++i) {
    if (list.indices[i] >= list.vertices.size()) continue;
    const float y = static_cast<float>(height) - list.vertices[list.indices[i]].position.y;
    if (!std::isfinite(y) || std::fabs(y) > 1e6f) return {0, height};
    lo = std::min(lo, y);
    hi = std::max(hi, y);
  }
  if (lo > hi) return {0, 0};
  return {std::clamp(static_cast<int>(std::floor(lo)) - 1, 0, height),
          std::clamp(static_cast<int>(std::ceil(hi)) + 1, 0, height)};
}

}  // namespace

void SoftwareRenderTarget::Keep(int rowBegin, int rowEnd) {
  const size_t a = static_cast<size_t>(rowBegin) * w_, n = static_cast<size_t>(rowEnd - rowBegin) * w_;
  std::memcpy(&keptRgba_[a * 4], &rgba_[a * 4], n * 4);
  std::memcpy(&keptStencil_[a], &stencil_[a], n);
}

void SoftwareRenderTarget::Restore(int rowBegin, int rowEnd) {
  const size_t a = static_cast<size_t>(rowBegin) * w_, n = static_cast<size_t>(rowEnd - rowBegin) * w_;
  std::memcpy(&rgba_[a * 4], &keptRgba_[a * 4], n * 4);
  std::memcpy(&stencil_[a], &keptStencil_[a], n);
}

void SoftwareRenderTarget::Render(const DrawList& list) {
  std::vector<uint64_t> keys(list.batches.size());
  std::vector<std::pair<int, int>> rows(list.batches.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    keys[i] = list.BatchKey(i);
    rows[i] = RowsOf(list, i, h_);
  }
  const uint32_t clear = ClearKey(list);
  // The kept picture serves while the batches it holds lead this frame too.
  size_t restore = 0;
  if (!keptKeys_.empty() && keptClear_ == clear && keptKeys_.size() <= keys.size() &&
      std::equal(keptKeys_.begin(), keptKeys_.end(), keys.begin())) {
    restore = keptKeys_.size();
  }
  // The leading batches that did not change since the last frame are kept
  // for the next, when they add to what is kept and are worth a copy; not
  // when nothing changed at all (keeping costs a whole draw, while such a
  // frame draws nothing).
  size_t stable = 0;
  if (lastClear_ == clear) {
    while (stable < keys.size() && stable < lastKeys_.size() && keys[stable] == lastKeys_[stable]) ++stable;
  }
  size_t keep = 0;
  if (stable > restore && stable < keys.size() && ScreensOfWork(list, stable, w_, h_) >= 0.5) keep = stable;
  if (keep && keptRgba_.size() != rgba_.size()) {
    keptRgba_.assign(rgba_.size(), 0);
    keptStencil_.assign(stencil_.size(), 0);
  }

  // The same batches as the last frame: only rows a changed one reaches
  // (where it was or where it is now) can differ from the last picture.
  // Not while a picture is being kept: that needs every row.
  const bool partial = !keep && lastClear_ == clear && !lastKeys_.empty() && lastKeys_.size() == keys.size();
  std::vector<std::pair<int, int>> dirty;
  if (partial) {
    for (size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] == lastKeys_[i]) continue;
      for (const auto& r : {rows[i], lastRows_[i]}) {
        if (r.first < r.second) dirty.push_back(r);
      }
    }
  }
  auto needed = [&](int rowBegin, int rowEnd) {
    if (!partial) return true;
    for (const auto& r : dirty) {
      if (r.first < rowEnd && rowBegin < r.second) return true;
    }
    return false;
  };

  Frame frame;
  Prepare(list, w_, h_, true, frame, restore);
  size_t split = 0;  // the first of frame's batches drawn after the picture is kept
  while (split < frame.batches.size() && frame.batches[split].source < keep) ++split;
  // Bands of 16 rows: many per worker even out uneven rows, and a band's
  // rows stay in the cache while every batch is drawn over them, which
  // pays even on one thread. Smaller ones cost more in walks over the
  // triangles than they save.
  const int bands = bands_ > 0 ? std::min(bands_, h_) : std::max(1, h_ / 16);
  std::atomic<int> rowsDrawn{0}, firstRow{INT_MAX}, endRow{0};
  std::function<void(int)> band = [&](int b) {
    const int rowBegin = static_cast<int>(static_cast<int64_t>(h_) * b / bands);
    const int rowEnd = static_cast<int>(static_cast<int64_t>(h_) * (b + 1) / bands);
    if (rowBegin >= rowEnd || !needed(rowBegin, rowEnd)) return;
    rowsDrawn += rowEnd - rowBegin;
    for (int seen = firstRow; rowBegin < seen && !firstRow.compare_exchange_weak(seen, rowBegin);) {
    }
    for (int seen = endRow; rowEnd > seen && !endRow.compare_exchange_weak(seen, rowEnd);) {
    }
    if (restore) {
      Restore(rowBegin, rowEnd);
    } else {
      Clear(list, rowBegin, rowEnd);
    }
    size_t from = 0;
    if (keep) {
      DrawBand(frame, 0, split, rowBegin, rowEnd, w_, h_, rgba_.data(), stencil_.data());
      Keep(rowBegin, rowEnd);
      from = split;
    }
    DrawBand(frame, from, frame.batches.size(), rowBegin, rowEnd, w_, h_, rgba_.data(), stencil_.data());
  };
  BandWorkers::Get().Run(bands, band);

  lastRestored_ = restore;
  lastRowsDrawn_ = rowsDrawn;
  lastRowSpan_ = rowsDrawn > 0 ? std::pair<int, int>{firstRow, endRow} : std::pair<int, int>{0, 0};
  lastRows_ = std::move(rows);
  if (keep) {
    keptKeys_.assign(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(keep));
    keptClear_ = clear;
  } else if (!restore) {
    keptKeys_.clear();
  }
  lastKeys_ = std::move(keys);
  lastClear_ = clear;
}

void SoftwareRenderTarget::RenderReference(const DrawList& list) {
  lastKeys_.clear();  // the picture is no longer the last Render's
  Frame frame;
  Prepare(list, w_, h_, false, frame);
  Clear(list, 0, h_);
  for (const auto& batch : frame.batches) {
    for (size_t k = batch.first; k < batch.first + batch.count; ++k) {
      const Triangle& t = frame.tris[k];
      for (int py = t.py0; py <= t.py1; ++py) {
        uint8_t* row = &rgba_[static_cast<size_t>(py) * w_ * 4];
        uint8_t* srow = &stencil_[static_cast<size_t>(py) * w_];
        // Every pixel of the box tested on its own; each run of owned
        // pixels shaded from its first one, as a span would be.
        for (int px = t.px0; px <= t.px1; ++px) {
          if (!t.Owns(px, py)) continue;
          int hi = px;
          while (hi < t.px1 && t.Owns(hi + 1, py)) ++hi;
          ShadeRow(t, batch.st, h_, py, px, hi, row, srow);
          px = hi;
        }
      }
    }
  }
}

}  // namespace engine
