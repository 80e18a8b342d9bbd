#include "engine/render/SoftwareRenderTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/render/PngWriter.h"

namespace engine {

namespace {

struct Sampler {
  const uint8_t* data = nullptr;
  int w = 1, h = 1;
  bool bilinear = true;
  // Premultiplied RGBA at uv (0..1 each), in 0..1.
  void Sample(float u, float v, float out[4]) const {
    if (!data) {
      out[0] = out[1] = out[2] = out[3] = 1;
      return;
    }
    float fx = u * w - 0.5f, fy = (1 - v) * h - 0.5f;
    if (!bilinear) {
      int x = std::clamp(static_cast<int>(std::floor(fx + 0.5f)), 0, w - 1);
      int y = std::clamp(static_cast<int>(std::floor(fy + 0.5f)), 0, h - 1);
      const uint8_t* p = data + (static_cast<size_t>(y) * w + x) * 4;
      float a = p[3] / 255.f;
      out[0] = p[0] / 255.f * a;
      out[1] = p[1] / 255.f * a;
      out[2] = p[2] / 255.f * a;
      out[3] = a;
      return;
    }
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    int x1 = std::clamp(x0 + 1, 0, w - 1), y1 = std::clamp(y0 + 1, 0, h - 1);
    x0 = std::clamp(x0, 0, w - 1);
    y0 = std::clamp(y0, 0, h - 1);
    const uint8_t* p[4] = {data + (static_cast<size_t>(y0) * w + x0) * 4, data + (static_cast<size_t>(y0) * w + x1) * 4,
                           data + (static_cast<size_t>(y1) * w + x0) * 4, data + (static_cast<size_t>(y1) * w + x1) * 4};
    float wt[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
    out[0] = out[1] = out[2] = out[3] = 0;
    for (int k = 0; k < 4; ++k) {
      float a = p[k][3] * wt[k];
      out[0] += p[k][0] * a;
      out[1] += p[k][1] * a;
      out[2] += p[k][2] * a;
      out[3] += a;
    }
    constexpr float k255 = 1.f / 255.f, k255sq = 1.f / (255.f * 255.f);
    out[0] *= k255sq;
    out[1] *= k255sq;
    out[2] *= k255sq;
    out[3] *= k255;
  }
};

float SmoothStep(float e0, float e1, float x) {
  if (e1 == e0) return x < e0 ? 0.f : 1.f;
  float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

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
  for (size_t i = 0; i < rgba_.size(); i += 4) {
    rgba_[i] = c.r;
    rgba_[i + 1] = c.g;
    rgba_[i + 2] = c.b;
    rgba_[i + 3] = 255;
  }
  std::fill(stencil_.begin(), stencil_.end(), 0);
  for (const auto& b : list.batches) DrawBatch(list, b);
}

void SoftwareRenderTarget::DrawBatch(const DrawList& list, const engine::DrawBatch& batch) {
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
  st.clipY0 = 0;
  st.clipY1 = h_ - 1;
  if (batch.clipped) {
    // Pixel centres inside the clip rect (screen y up, raster rows down).
    st.clipX0 = std::max(st.clipX0, static_cast<int>(std::ceil(batch.clip.x - 0.5f)));
    st.clipX1 = std::min(st.clipX1, static_cast<int>(std::floor(batch.clip.x + batch.clip.width - 0.5f)));
    st.clipY0 = std::max(st.clipY0, static_cast<int>(std::ceil(h_ - (batch.clip.y + batch.clip.height) - 0.5f)));
    st.clipY1 = std::min(st.clipY1, static_cast<int>(std::floor(h_ - batch.clip.y - 0.5f)));
    if (st.clipX0 > st.clipX1 || st.clipY0 > st.clipY1) return;
  }

  const uint32_t end = std::min<uint32_t>(batch.firstIndex + batch.indexCount, static_cast<uint32_t>(list.indices.size()));
  for (uint32_t i = batch.firstIndex; i + 2 < end; i += 3) {
    uint32_t ia = list.indices[i], ib = list.indices[i + 1], ic = list.indices[i + 2];
    if (ia >= list.vertices.size() || ib >= list.vertices.size() || ic >= list.vertices.size()) continue;
    const DrawVertex* v[3] = {&list.vertices[ia], &list.vertices[ib], &list.vertices[ic]};
    // Fixed point, 8 fractional bits, raster y down.
    int64_t X[3], Y[3];
    bool bad = false;
    for (int k = 0; k < 3; ++k) {
      float x = v[k]->position.x, y = static_cast<float>(h_) - v[k]->position.y;
      if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e6f || std::fabs(y) > 1e6f) bad = true;
      X[k] = static_cast<int64_t>(std::llround(x * 256.0));
      Y[k] = static_cast<int64_t>(std::llround(y * 256.0));
    }
    if (bad) continue;
    int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    if (area == 0) continue;
    if (area < 0) {
      std::swap(X[1], X[2]);
      std::swap(Y[1], Y[2]);
      std::swap(v[1], v[2]);
      area = -area;
    }
    int64_t minX = std::min({X[0], X[1], X[2]}), maxX = std::max({X[0], X[1], X[2]});
    int64_t minY = std::min({Y[0], Y[1], Y[2]}), maxY = std::max({Y[0], Y[1], Y[2]});
    int px0 = std::max<int64_t>(st.clipX0, (minX - 128 + 255) >> 8);
    int px1 = std::min<int64_t>(st.clipX1, (maxX - 128) >> 8);
    int py0 = std::max<int64_t>(st.clipY0, (minY - 128 + 255) >> 8);
    int py1 = std::min<int64_t>(st.clipY1, (maxY - 128) >> 8);
    if (px0 > px1 || py0 > py1) continue;
    // Edge k runs from vertex (k+1)%3 to (k+2)%3; its weight belongs to vertex k.
    int64_t ex[3], ey[3], bias[3];
    for (int k = 0; k < 3; ++k) {
      int a = (k + 1) % 3, b = (k + 2) % 3;
      ex[k] = X[b] - X[a];
      ey[k] = Y[b] - Y[a];
      // Ownership of pixels exactly on an edge: one of two triangles sharing it.
      bool owner = ey[k] > 0 || (ey[k] == 0 && ex[k] < 0);
      bias[k] = owner ? 0 : -1;
    }
    auto edgeAt = [&](int k, int64_t px, int64_t py) {
      int a = (k + 1) % 3;
      return ex[k] * (py - Y[a]) - ey[k] * (px - X[a]);
    };
    // Interpolated attributes per vertex.
    float attr[3][9];
    for (int k = 0; k < 3; ++k) {
      const DrawVertex& d = *v[k];
      attr[k][0] = d.uv.x;
      attr[k][1] = d.uv.y;
      float a = d.color.a / 255.f;
      attr[k][2] = d.color.r / 255.f * a;  // premultiplied vertex colour
      attr[k][3] = d.color.g / 255.f * a;
      attr[k][4] = d.color.b / 255.f * a;
      attr[k][5] = a;
      attr[k][6] = d.effect.x;
      attr[k][7] = d.effect.y;
      attr[k][8] = 0;
    }
    bool shineTri = st.shine && v[0]->effect.x >= 0;
    float invArea = 1.f / static_cast<float>(area);
    for (int py = py0; py <= py1; ++py) {
      int64_t cy = static_cast<int64_t>(py) * 256 + 128;
      int64_t cx0 = static_cast<int64_t>(px0) * 256 + 128;
      int64_t e[3];
      for (int k = 0; k < 3; ++k) e[k] = edgeAt(k, cx0, cy);
      // Step along x: e changes by -ey*256 per pixel.
      int64_t step[3] = {-ey[0] * 256, -ey[1] * 256, -ey[2] * 256};
      uint8_t* row = &rgba_[static_cast<size_t>(py) * w_ * 4];
      uint8_t* srow = &stencil_[static_cast<size_t>(py) * w_];
      for (int px = px0; px <= px1; ++px, e[0] += step[0], e[1] += step[1], e[2] += step[2]) {
        if (e[0] + bias[0] < 0 || e[1] + bias[1] < 0 || e[2] + bias[2] < 0) continue;
        float l0 = e[0] * invArea, l1 = e[1] * invArea, l2 = 1 - l0 - l1;
        float a[9];
        for (int q = 0; q < 8; ++q) a[q] = attr[0][q] * l0 + attr[1][q] * l1 + attr[2][q] * l2;
        float t[4];
        st.tex.Sample(a[0], a[1], t);
        float s[4] = {t[0] * a[2], t[1] * a[3], t[2] * a[4], t[3] * a[5]};
        uint8_t* d = row + static_cast<size_t>(px) * 4;
        if (shineTri) {
          const auto& sp = st.shineParams;
          float dist = std::fabs(a[6] - sp.location) / (sp.width * 0.5f);
          if (dist >= 1) continue;
          float f = (1 - sp.softness) + sp.softness * (1 - SmoothStep(0, 1, dist));
          float add = sp.brightness * f * s[3];
          for (int ch = 0; ch < 3; ++ch) d[ch] = static_cast<uint8_t>(std::min(255.f, d[ch] + add * 255.f));
          continue;
        }
        switch (st.shader) {
          case ShaderKind::Gray: {
            float lum = 0.299f * s[0] + 0.587f * s[1] + 0.114f * s[2];
            s[0] = s[1] = s[2] = lum;
            break;
          }
          case ShaderKind::Spotlight: {
            Vector2 r = st.toRect.MultiplyPoint({px + 0.5f, h_ - (py + 0.5f)});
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
            for (int ch = 0; ch < 3; ++ch) d[ch] = static_cast<uint8_t>(std::min(255.f, d[ch] + s[ch] * 255.f));
            continue;
          case ShaderKind::Default:
            break;
        }
        if (s[3] <= 0.f) continue;
        float inv = 1 - s[3];
        d[0] = static_cast<uint8_t>(std::min(255.f, s[0] * 255.f + d[0] * inv + 0.5f));
        d[1] = static_cast<uint8_t>(std::min(255.f, s[1] * 255.f + d[1] * inv + 0.5f));
        d[2] = static_cast<uint8_t>(std::min(255.f, s[2] * 255.f + d[2] * inv + 0.5f));
      }
    }
  }
}

}  // namespace engine
