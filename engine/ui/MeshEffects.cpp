/*
 * Changes a graphic's generated triangles before they are drawn: shadow and outline copies, a
 * vertical colour gradient and a moving band of light. The shadow, outline and shine effects
 * unpack the mesh into a flat vertex stream, add to it and write it back. Shadow copies go in
 * front of the originals, and the shine relies on that order to find the graphic's own triangles
 * at the end. The setters mark the graphic dirty, while the shine's Update moves its factor over
 * time.
 */
#include "engine/ui/MeshEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/object/GameObject.h"

namespace engine {

void Shadow::SetEffectDistance(Vector2 d) {
  // Huge offsets only push copies off screen; keep them sane.
  d.x = std::clamp(d.x, -600.f, 600.f);
  d.y = std::clamp(d.y, -600.f, 600.f);
  effectDistance_ = d;
  Dirty();
}

// Appends shifted copies of the vertices in [start, end) and leaves the originals alone. The end
// is a fixed index because the vector grows, and each vertex is copied by value because push_back
// may reallocate.
void Shadow::ApplyShadow(std::vector<UIVertex>& verts, size_t start, size_t end, float x, float y) const {
  Color32 c = Color32::From(effectColor_);
  for (size_t i = start; i < end; ++i) {
    UIVertex v = verts[i];
    v.position.x += x;
    v.position.y += y;
    Color32 nc = c;
    // Scales the effect's alpha by the vertex's own, so a faded graphic casts a faded shadow: 128
    // and 128 give 128 * 128 / 255 = 64.
    if (useGraphicAlpha_) nc.a = static_cast<uint8_t>(nc.a * v.color.a / 255);
    v.color = nc;
    v.uv1 = {-1, -1};
    verts.push_back(v);
  }
}

void Shadow::ModifyMesh(VertexHelper& vh) {
  if (!isActiveAndEnabled()) return;
  std::vector<UIVertex> verts;
  vh.GetUIVertexStream(verts);
  size_t n = verts.size();
  ApplyShadow(verts, 0, n, effectDistance_.x, effectDistance_.y);
  // The copies go first so the original draws over them.
  std::rotate(verts.begin(), verts.begin() + static_cast<long>(n), verts.end());
  // The stream already contains the originals, so the old mesh must go or they would be there
  // twice.
  vh.Clear();
  vh.AddUIVertexTriangleStream(verts);
}

void Outline::ModifyMesh(VertexHelper& vh) {
  if (!isActiveAndEnabled()) return;
  std::vector<UIVertex> verts;
  vh.GetUIVertexStream(verts);
  size_t n = verts.size();
  float x = effectDistance_.x, y = effectDistance_.y;
  // Each pass copies the first n vertices only, not the copies made before it. One quad of 6
  // vertices becomes 30: 24 copies, then after the rotation the 6 originals.
  ApplyShadow(verts, 0, n, x, y);
  ApplyShadow(verts, 0, n, x, -y);
  ApplyShadow(verts, 0, n, -x, y);
  ApplyShadow(verts, 0, n, -x, -y);
  std::rotate(verts.begin(), verts.begin() + static_cast<long>(n), verts.end());
  vh.Clear();
  vh.AddUIVertexTriangleStream(verts);
}

// Measures the height over the vertices now in the mesh, so copies added by an earlier effect
// widen the range and are tinted too. The gradient multiplies the existing colour, which keeps the
// graphic's tint.
void UIGradient::ModifyMesh(VertexHelper& vh) {
  if (!isActiveAndEnabled()) return;
  auto& vs = vh.mesh().vertices;
  if (vs.empty()) return;
  float lo = vs[0].position.y, hi = lo;
  for (auto& v : vs) {
    lo = std::min(lo, v.position.y);
    hi = std::max(hi, v.position.y);
  }
  float span = hi - lo;
  for (auto& v : vs) {
    // With y from 0 to 50, a vertex at 25 gets the halfway colour. A mesh with no height takes the
    // top colour and avoids a division by zero.
    float t = span > 1e-6f ? (v.position.y - lo) / span : 1.f;
    v.color = v.color * Color32::From(Color::Lerp(bottomColor_, topColor_, t));
  }
}

void UIShiny::SetEffectFactor(float f) {
  f = Mathf::Clamp01(f);
  if (f == effectFactor_) return;
  effectFactor_ = f;
  Dirty();
}

// Without a reset the band goes on from where it stopped. A loop pause still running is cut short
// either way.
void UIShiny::Play(bool reset) {
  if (reset) SetEffectFactor(0);
  playing_ = true;
  delayLeft_ = 0;
}

void UIShiny::Stop(bool reset) {
  playing_ = false;
  if (reset) SetEffectFactor(0);
}

UIShiny::Params UIShiny::params() const {
  Params p;
  // The band enters and leaves fully: its centre runs from -width to 1 + width.
  p.location = -width + effectFactor_ * (1 + 2 * width);
  p.width = std::max(1e-3f, width);
  p.softness = Mathf::Clamp01(softness);
  p.brightness = std::max(0.f, brightness);
  return p;
}

void UIShiny::OnEnable() {
  BaseMeshEffect::OnEnable();
  if (playOnEnable) Play(true);
}

void UIShiny::Update() {
  if (!playing_) return;
  float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  // The frame that uses up the delay still returns here, so the band starts moving one frame
  // later.
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    return;
  }
  // With a duration of 2, a frame of 0.1 adds 0.05. A duration of zero or less finishes the sweep
  // in one step.
  float f = effectFactor_ + (duration > 0 ? dt / duration : 1.f);
  if (f >= 1) {
    if (loop) {
      SetEffectFactor(1);
      // A factor of 0 keeps the band off the graphic during the pause. Time beyond the end of the
      // sweep isn't carried into the next one.
      effectFactor_ = 0;
      delayLeft_ = loopDelay;
      Dirty();
      return;
    }
    SetEffectFactor(1);
    playing_ = false;
    return;
  }
  SetEffectFactor(f);
}

void UIShiny::ModifyMesh(VertexHelper& vh) {
  if (!isActiveAndEnabled()) return;
  if (effectFactor_ <= 0 || effectFactor_ >= 1) return;  // the band is off the graphic
  std::vector<UIVertex> verts;
  vh.GetUIVertexStream(verts);
  if (verts.empty()) return;
  // Only the graphic's own triangles shine, not the shadow or outline copies before them.
  size_t n = verts.size();
  // A quad with a shadow has 12 vertices in the stream and 6 of its own, so the shine starts at
  // index 6. Without a graphic the whole stream counts as its own.
  size_t own = std::min(n, static_cast<size_t>(graphic() ? graphic()->populatedIndexCount() : static_cast<int>(n)));
  if (own == 0) return;
  size_t first = n - own;
  float x0 = verts[first].position.x, x1 = x0, y0 = verts[first].position.y, y1 = y0;
  for (size_t i = first; i < n; ++i) {
    const auto& v = verts[i];
    x0 = std::min(x0, v.position.x);
    x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y);
    y1 = std::max(y1, v.position.y);
  }
  float rad = rotation * Mathf::PI / 180.f;
  float dx = std::cos(rad), dy = std::sin(rad);
  // The band's path coordinate: projection onto the travel direction, 0..1
  // over the graphic's box.
  auto project = [&](float u, float v) { return u * dx + v * dy; };
  float corners[4] = {project(0, 0), project(1, 0), project(0, 1), project(1, 1)};
  // The corners give the range for any angle. At 45 degrees they project to 0, 0.707, 0.707 and
  // 1.414, so the centre at 0.707 maps to 0.5; at 180 degrees the range is -1 to 0.
  float pmin = *std::min_element(corners, corners + 4), pmax = *std::max_element(corners, corners + 4);
  float w = std::max(1e-6f, x1 - x0), h = std::max(1e-6f, y1 - y0);
  // Adds a second layer of the graphic's triangles after the first, with the path coordinate in
  // uv1.x. The originals keep their uv1, and the fixed bound n keeps the loop off the vertices it
  // appends.
  for (size_t i = first; i < n; ++i) {
    UIVertex v = verts[i];
    float u = (v.position.x - x0) / w, t = (v.position.y - y0) / h;
    v.uv1 = {(project(u, t) - pmin) / std::max(1e-6f, pmax - pmin), 0};
    verts.push_back(v);
  }
  vh.Clear();
  vh.AddUIVertexTriangleStream(verts);
}

}  // namespace engine
