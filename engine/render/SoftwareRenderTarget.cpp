#include "engine/render/SoftwareRenderTarget.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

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

inline F4 Bytes4(const uint8_t* p) { return __builtin_convertvector((I4{p[0], p[1], p[2], p[3]}), F4); }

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

  // All four texels around a point alike.
  static bool Flat(const uint8_t* r0, const uint8_t* r1, int x0, int x1) {
    uint32_t q[4];
    std::memcpy(&q[0], r0 + x0 * 4, 4);
    std::memcpy(&q[1], r0 + x1 * 4, 4);
    std::memcpy(&q[2], r1 + x0 * 4, 4);
    std::memcpy(&q[3], r1 + x1 * 4, 4);
    return q[0] == q[1] && q[0] == q[2] && q[0] == q[3];
  }

  // The four texels around a point, (x0, x1) of rows r0 and r1, mixed by
  // the point's fractions; same result contract as Sample.
  __attribute__((always_inline)) static bool Bilinear(const uint8_t* r0, const uint8_t* r1, int x0, int x1, float tx,
                                                      float ty, F4& out) {
    const uint8_t* p[4] = {r0 + x0 * 4, r0 + x1 * 4, r1 + x0 * 4, r1 + x1 * 4};
    if ((p[0][3] | p[1][3] | p[2][3] | p[3][3]) == 0) return false;
    if (Flat(r0, r1, x0, x1)) {
      // Inside a flat area (a stretched panel centre): the weights add up to one.
      float a = p[0][3] * k255sq;
      out = Bytes4(p[0]) * F4{a, a, a, k255};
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

struct BatchState {
  Sampler tex;
  ShaderKind shader;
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

  // Edge k runs from vertex (k+1)%3 to (k+2)%3; its weight belongs to vertex k.
  int64_t EdgeAt(int k, int64_t px, int64_t py) const {
    int a = (k + 1) % 3;
    return ex[k] * (py - Y[a]) - ey[k] * (px - X[a]);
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
// for. Kinds are template flags so the per-pixel loop has no dead tests.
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
      if (!st.tex.Sample(base[0] + step[0] * i, base[1] + step[1] * i, tx)) continue;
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

// The common UI case: an axis-aligned sprite quad in one tint, default
// shader, bilinear. The texture row does not change along a pixel row, so
// its two texel rows and their weight are found once per span.
void SpriteSpan(const Triangle& t, const BatchState& st, int py, int lo, int hi, uint8_t* row) {
  int64_t cy = static_cast<int64_t>(py) * 256 + 128;
  int64_t cx = static_cast<int64_t>(lo) * 256 + 128;
  float l0 = t.EdgeAt(0, cx, cy) * t.invArea, l1 = t.EdgeAt(1, cx, cy) * t.invArea, l2 = 1 - l0 - l1;
  const auto& A = t.attr;
  const float u0 = A[0][0] * l0 + A[1][0] * l1 + A[2][0] * l2;
  const float du = (A[0][0] - A[2][0]) * t.dl0 + (A[1][0] - A[2][0]) * t.dl1;
  const float v = A[0][1] * l0 + A[1][1] * l1 + A[2][1] * l2;
  const Sampler& sm = st.tex;
  float fy = PinCoord((1 - v) * sm.h - 0.5f);
  int y0 = FloorToInt(fy);
  const float ty = fy - y0;
  const uint8_t* r0 = sm.Row(std::clamp(y0, 0, sm.h - 1));
  const uint8_t* r1 = sm.Row(std::clamp(y0 + 1, 0, sm.h - 1));
  const F4 tint = {A[0][2], A[0][3], A[0][4], A[0][5]};
  bool haveFlat = false, flatOpaque = false;
  uint32_t flatTexel = 0;
  F4 flatColor = {};
  uint8_t flatBytes[3] = {};
  for (int px = lo; px <= hi; ++px) {
    float fx = PinCoord((u0 + du * static_cast<float>(px - lo)) * sm.w - 0.5f);
    int x0 = FloorToInt(fx);
    float tx = fx - x0;
    F4 s;
    x0 = std::clamp(x0, 0, sm.w - 1);
    uint8_t* d = row + static_cast<size_t>(px) * 4;
    uint32_t texel;
    std::memcpy(&texel, r0 + x0 * 4, 4);
    if (haveFlat && texel == flatTexel && Sampler::Flat(r0, r1, x0, std::clamp(x0 + 1, 0, sm.w - 1))) {
      // Same flat texel as the last pixel: same colour, and an opaque one
      // does not depend on what is under it.
      if (flatOpaque) {
        std::memcpy(d, flatBytes, 3);
        continue;
      }
      s = flatColor;
    } else {
      if (!Sampler::Bilinear(r0, r1, x0, std::clamp(x0 + 1, 0, sm.w - 1), tx, ty, s)) continue;
      s *= tint;
      haveFlat = Sampler::Flat(r0, r1, x0, std::clamp(x0 + 1, 0, sm.w - 1));
      flatTexel = texel;
      flatColor = s;
      flatOpaque = s[3] >= 1.f;
      if (flatOpaque) {
        F4 r = s * 255.f + 0.5f;
        I4 c = __builtin_convertvector(r < 255.f ? r : F4{255.f, 255.f, 255.f, 255.f}, I4);
        for (int ch = 0; ch < 3; ++ch) flatBytes[ch] = static_cast<uint8_t>(c[ch]);
      }
    }
    if (s[3] <= 0.f) continue;
    // The same sum as Over, four lanes at once (the alpha lane is dropped).
    F4 r = s * 255.f + Bytes4(d) * (1 - s[3]) + 0.5f;
    I4 out = __builtin_convertvector(r < 255.f ? r : F4{255.f, 255.f, 255.f, 255.f}, I4);
    d[0] = static_cast<uint8_t>(out[0]);
    d[1] = static_cast<uint8_t>(out[1]);
    d[2] = static_cast<uint8_t>(out[2]);
  }
}

// A flat colour over plain white in the default or gray shader (most
// panels, frames and text shadows): one colour for the whole triangle,
// copied straight in when opaque.
void FillFlat(const Triangle& t, const BatchState& st, int rowBegin, int rowEnd, uint8_t* rgba, uint8_t* stencil,
              int width) {
  float s[4] = {t.attr[0][2], t.attr[0][3], t.attr[0][4], t.attr[0][5]};
  if (st.shader == ShaderKind::Gray) {
    float lum = 0.299f * s[0] + 0.587f * s[1] + 0.114f * s[2];
    s[0] = s[1] = s[2] = lum;
  }
  if (s[3] <= 0.f) return;
  const bool masked = st.shader == ShaderKind::StencilMasked;
  const float inv = 1 - s[3];
  const float c[3] = {s[0] * 255.f, s[1] * 255.f, s[2] * 255.f};
  const bool opaque = inv == 0.f;
  const uint8_t solid[4] = {Over(c[0], 0, 0.f), Over(c[1], 0, 0.f), Over(c[2], 0, 0.f), 255};
  int y0 = std::max(t.py0, rowBegin), y1 = std::min(t.py1, rowEnd - 1);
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

template <bool kTextured, bool kConstColor>
void FillTriangle(const Triangle& t, const BatchState& st, int height, int rowBegin, int rowEnd, uint8_t* rgba,
                  uint8_t* stencil, int width) {
  int y0 = std::max(t.py0, rowBegin), y1 = std::min(t.py1, rowEnd - 1);
  bool sprite = false;
  if constexpr (kTextured && kConstColor) {
    const auto& A = t.attr;
    sprite = st.shader == ShaderKind::Default && !t.shine && st.tex.bilinear &&
             (A[0][1] - A[2][1]) * t.dl0 + (A[1][1] - A[2][1]) * t.dl1 == 0.f;
  }
  for (int py = y0; py <= y1; ++py) {
    int lo, hi;
    t.Span(py, lo, hi);
    if (lo > hi) continue;
    if (sprite) {
      SpriteSpan(t, st, py, lo, hi, rgba + static_cast<size_t>(py) * width * 4);
      continue;
    }
    ShadeSpan<kTextured, kConstColor>(t, st, height, py, lo, hi, rgba + static_cast<size_t>(py) * width * 4,
                                      stencil + static_cast<size_t>(py) * width);
  }
}

// A few workers that draw horizontal bands of one frame. Every pixel
// belongs to one band and sees the draw list in order, so the picture is
// the same for any number of bands.
class BandWorkers {
public:
  static BandWorkers& Get() {
    static BandWorkers workers;
    return workers;
  }
  int count() const { return static_cast<int>(threads_.size()) + 1; }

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

void SoftwareRenderTarget::Render(const DrawList& list) {
  Color32 c = Color32::From(list.clearColor);
  const uint8_t clear[4] = {c.r, c.g, c.b, 255};
  // A few bands per worker even out uneven rows; bands of at least 32 rows,
  // as smaller ones cost more in triangle set-up than they save.
  const int bands = std::clamp(h_ / 32, 1, 3 * BandWorkers::Get().count());
  std::function<void(int)> band = [&](int b) {
    int rowBegin = static_cast<int>(static_cast<int64_t>(h_) * b / bands);
    int rowEnd = static_cast<int>(static_cast<int64_t>(h_) * (b + 1) / bands);
    if (rowBegin >= rowEnd) return;
    uint8_t* first = &rgba_[static_cast<size_t>(rowBegin) * w_ * 4];
    for (int x = 0; x < w_; ++x) std::memcpy(first + x * 4, clear, 4);
    for (int y = rowBegin + 1; y < rowEnd; ++y) std::memcpy(first + static_cast<size_t>(y - rowBegin) * w_ * 4, first, w_ * 4);
    std::memset(&stencil_[static_cast<size_t>(rowBegin) * w_], 0, static_cast<size_t>(rowEnd - rowBegin) * w_);
    for (const auto& batch : list.batches) DrawBatch(list, batch, rowBegin, rowEnd);
  };
  BandWorkers::Get().Run(bands, band);
}

void SoftwareRenderTarget::DrawBatch(const DrawList& list, const engine::DrawBatch& batch, int rowBegin, int rowEnd) {
  BatchState st;
  if (batch.texture) {
    st.tex.data = batch.texture->data();
    st.tex.w = batch.texture->width();
    st.tex.h = batch.texture->height();
    st.tex.bilinear = batch.texture->filterMode == FilterMode::Bilinear;
  }
  st.shader = batch.shader;
  if (st.shader == ShaderKind::Spotlight) {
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
  st.clipX1 = w_ - 1;
  st.clipY0 = rowBegin;
  st.clipY1 = rowEnd - 1;
  if (batch.clipped) {
    // Pixel centres inside the clip rect (screen y up, raster rows down).
    st.clipX0 = std::max(st.clipX0, static_cast<int>(std::ceil(batch.clip.x - 0.5f)));
    st.clipX1 = std::min(st.clipX1, static_cast<int>(std::floor(batch.clip.x + batch.clip.width - 0.5f)));
    st.clipY0 = std::max(st.clipY0, static_cast<int>(std::ceil(h_ - (batch.clip.y + batch.clip.height) - 0.5f)));
    st.clipY1 = std::min(st.clipY1, static_cast<int>(std::floor(h_ - batch.clip.y - 0.5f)));
  }
  if (st.clipX0 > st.clipX1 || st.clipY0 > st.clipY1) return;
  // A texture with no pixels (broken or not loaded yet) draws as white.
  const bool textured = st.tex.data && st.tex.w > 0 && st.tex.h > 0;
  const bool flatShader =
      st.shader == ShaderKind::Default || st.shader == ShaderKind::Gray || st.shader == ShaderKind::StencilMasked;

  const uint32_t end = std::min<uint32_t>(batch.firstIndex + batch.indexCount, static_cast<uint32_t>(list.indices.size()));
  uint8_t* rgba = rgba_.data();
  uint8_t* stencil = stencil_.data();
  for (uint32_t i = batch.firstIndex; i + 2 < end; i += 3) {
    uint32_t ia = list.indices[i], ib = list.indices[i + 1], ic = list.indices[i + 2];
    if (ia >= list.vertices.size() || ib >= list.vertices.size() || ic >= list.vertices.size()) continue;
    const DrawVertex* v[3] = {&list.vertices[ia], &list.vertices[ib], &list.vertices[ic]};
    Triangle t;
    if (!t.Setup(v, h_, st)) continue;
    if (textured) {
      if (t.constColor) {
        FillTriangle<true, true>(t, st, h_, rowBegin, rowEnd, rgba, stencil, w_);
      } else {
        FillTriangle<true, false>(t, st, h_, rowBegin, rowEnd, rgba, stencil, w_);
      }
    } else if (t.constColor && flatShader && !t.shine) {
      FillFlat(t, st, rowBegin, rowEnd, rgba, stencil, w_);
    } else if (t.constColor) {
      FillTriangle<false, true>(t, st, h_, rowBegin, rowEnd, rgba, stencil, w_);
    } else {
      FillTriangle<false, false>(t, st, h_, rowBegin, rowEnd, rgba, stencil, w_);
    }
  }
}

}  // namespace engine
