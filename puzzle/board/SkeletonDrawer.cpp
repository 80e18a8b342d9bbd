/*
 * Turns a canvas skeleton into flat triangles for the renderer. Installing registers the draw
 * callback and keeps its id, which uninstalling needs to remove it. For each visible slot the
 * callback builds an outline, places it by bone and attachment, and fans it out from the centre in
 * the combined tint.
 */
#include "puzzle/board/SkeletonDrawer.h"

#include <cmath>

#include "engine/render/RenderSources.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/UiTypes.h"

namespace ScriptsCode::Pipe {

namespace {

int g_drawerId = -1;

engine::Color Multiply(engine::Color a, engine::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The outline of an attachment in its own space, corners rounded when asked.
void Outline(const engine::Attachment& att, std::vector<engine::Vector2>& out) {
  const float hw = att.width / 2, hh = att.height / 2;
  // The radius is capped at half the shorter side so that corners cannot overlap: a 40 by 20 shape
  // asking for 15 gets 10, which makes its short ends half circles.
  const float r = att.type == engine::AttachmentType::RoundedRectangle ? std::min(att.radius, std::min(hw, hh)) : 0;
  out.clear();
  if (r <= 0.5f) {
    out = {{-hw, -hh}, {-hw, hh}, {hw, hh}, {hw, -hh}};
    return;
  }
  constexpr int kSteps = 5;
  const engine::Vector2 centres[4] = {{hw - r, hh - r}, {-hw + r, hh - r}, {-hw + r, -hh + r}, {hw - r, -hh + r}};
  for (int corner = 0; corner < 4; ++corner) {
    // Both ends of the quarter turn are included, so each corner gives six points and the outline
    // 24. Corner 1, for example, runs from 90 to 180 degrees; the straight sides come from joining
    // neighbouring corners.
    for (int i = 0; i <= kSteps; ++i) {
      const float angle = (static_cast<float>(corner) + static_cast<float>(i) / kSteps) * engine::Mathf::PI / 2;
      out.push_back({centres[corner].x + r * std::cos(angle), centres[corner].y + r * std::sin(angle)});
    }
  }
}

bool DrawSkeleton(engine::Component& component, const engine::UiNode& /*node*/, engine::DrawContext& ctx) {
  auto* graphic = dynamic_cast<engine::SkeletonGraphic*>(&component);
  if (!graphic) return false;
  const engine::Skeleton* skeleton = graphic->skeleton();
  // A skeleton graphic with nothing to show still returns true; false is kept for other component
  // types.
  if (!skeleton || !graphic->isActiveAndEnabled()) return true;
  std::vector<engine::Vector2> shape;
  bool begun = false;
  for (const engine::Slot& slot : skeleton->slots()) {
    const engine::Attachment* att = slot.attachment();
    if (!att || att->type == engine::AttachmentType::Region) continue;
    const engine::Color color = Multiply(Multiply(Multiply(slot.color, att->color), skeleton->color), graphic->color);
    if (color.a <= 0.002f) continue;
    const engine::Matrix2D place = slot.bone().worldMatrix() *
                                   engine::Matrix2D::TRS({att->x, att->y}, att->rotation, {att->scaleX, att->scaleY});
    Outline(*att, shape);
    // Begin waits for the first visible shape, so a fully transparent skeleton opens no batch.
    if (!begun) {
      ctx.Begin(nullptr, nullptr, nullptr, graphic->gameObject());
      begun = true;
    }
    const engine::Color32 c = engine::Color32::From(color);
    const uint32_t first = ctx.Vertex(place.MultiplyPoint({0, 0}), {0.5f, 0.5f}, c);
    uint32_t prev = 0;
    // Runs one step past the last point and wraps round to close the fan: four corners give i from
    // 0 to 4 and four triangles.
    for (size_t i = 0; i <= shape.size(); ++i) {
      const uint32_t v = ctx.Vertex(place.MultiplyPoint(shape[i % shape.size()]), {0.5f, 0.5f}, c);
      if (i > 0) ctx.Triangle(first, prev, v);
      prev = v;
    }
  }
  if (begun) ctx.End();
  return true;
}

}  // namespace

void InstallSkeletonDrawer() {
  // The id alone is not enough: once the render sources hold no canvas drawers, it is stale and
  // the drawer must be added again.
  if (g_drawerId >= 0 && engine::RenderSources::HasCanvasDrawers()) return;
  g_drawerId = engine::RenderSources::AddCanvasDrawer(&DrawSkeleton);
}

void UninstallSkeletonDrawer() {
  if (g_drawerId < 0) return;
  engine::RenderSources::Remove(g_drawerId);
  g_drawerId = -1;
}

}  // namespace ScriptsCode::Pipe
