/*
 * Draws the particles of a canvas object as rotated, tinted quads. InstallParticleDrawer registers
 * DrawParticles with RenderSources; for a ParticleSystemRenderer it takes the particles from the
 * ParticleSystem found beside it, looks up the sprite through a cache kept for the whole process,
 * and fills one batch.
 */
#include "engine/render/ParticleDrawer.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderSources.h"
#include "engine/ui/SpriteAtlas.h"

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.f;

// Sprites by renderer path; a miss is remembered (and warned about once).
SpritePtr SpriteFor(const std::string& path) {
  static std::map<std::string, SpritePtr> cache;
  if (path.empty()) return nullptr;
  auto it = cache.find(path);
  if (it != cache.end()) return it->second;
  SpritePtr sprite;
  const size_t slash = path.rfind('/');
  // Both sides of the last slash must be non-empty: "Atlas/Common_Atlas/glow" loads atlas
  // "Atlas/Common_Atlas" and asks it for "glow".
  if (slash != std::string::npos && slash > 0 && slash + 1 < path.size()) {
    if (auto atlas = SpriteAtlas::Load(path.substr(0, slash))) sprite = atlas->GetSprite(path.substr(slash + 1));
  }
  if (!sprite) Debug::LogWarning("[ParticleDrawer] no sprite \"" + path + "\"; drawing plain squares");
  cache.emplace(path, sprite);
  return sprite;
}

// False means the component is of another kind; true means it was handled, even when there was
// nothing to draw.
bool DrawParticles(Component& component, const UiNode& /*node*/, DrawContext& ctx) {
  auto* renderer = dynamic_cast<ParticleSystemRenderer*>(&component);
  if (!renderer) return false;
  auto* system = renderer->GetComponent<ParticleSystem>();
  if (!system || !renderer->isActiveAndEnabled() || system->particles().empty()) return true;
  SpritePtr sprite = SpriteFor(renderer->sprite);
  // Same corner order as the positions below: bottom left, top left, top right, bottom right. The
  // two must stay in step or the sprite is twisted.
  Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  if (sprite) {
    const Vector4 o = sprite->outerUV();
    uv[0] = {o.x, o.y};
    uv[1] = {o.x, o.w};
    uv[2] = {o.z, o.w};
    uv[3] = {o.z, o.y};
  }
  ctx.Begin(sprite ? sprite->texture() : nullptr, nullptr, nullptr, renderer->gameObject());
  for (const Particle& p : system->particles()) {
    if (p.color.a <= 0.002f || p.size <= 0) continue;
    const float h = p.size / 2;
    const float c = std::cos(p.rotation * kDegToRad), s = std::sin(p.rotation * kDegToRad);
    auto corner = [&](float x, float y) {
      // Turns the corner about the particle's centre, anticlockwise for a positive rotation; z is
      // dropped.
      return Vector2{p.position.x + x * c - y * s, p.position.y + x * s + y * c};
    };
    const Vector2 corners[4] = {corner(-h, -h), corner(-h, h), corner(h, h), corner(h, -h)};
    ctx.Quad(corners, uv, Color32::From(p.color));
  }
  ctx.End();
  return true;
}

}  // namespace

void InstallParticleDrawer() {
  // The static initialiser runs once, so repeated calls do not register the drawer again.
  static const int id = RenderSources::AddCanvasDrawer(&DrawParticles);
  (void)id;
}

}  // namespace engine
