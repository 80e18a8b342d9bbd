/*
 * Keeps the settings and cached mesh of something drawn in a canvas. The setters compare first,
 * then mark things stale, and the mesh is built only when GetMesh is next called. The canvas
 * lookup and the tint fade are lazy too: canvas() checks a cached answer against a hash of the
 * parent chain, and a fade moves on when CurrentTint is read. Raycast is separate from all that
 * and asks the filters up the parent chain.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/ComponentCast.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RaycastFilter.h"

namespace engine {

// Copies the settings alone. The mesh, canvas cache, renderer reference, running fade and geometry
// listeners start fresh, so the copy shares no drawing state with its source.
Graphic::Graphic(const Graphic& other)
    : Component(other),
      raycastPadding(other.raycastPadding),
      color_(other.color_),
      raycastTarget_(other.raycastTarget_),
      maskable_(other.maskable_),
      material_(other.material_) {}

void Graphic::SetColor(Color c) {
  if (color_ == c) return;
  color_ = c;
  SetVerticesDirty();
}

MaterialPtr Graphic::material() const { return material_ ? material_ : Material::defaultUI(); }

void Graphic::SetMaterial(MaterialPtr m) {
  if (material_ == m) return;
  material_ = std::move(m);
  SetMaterialDirty();
}

Canvas* Graphic::canvas() const {
  // The key mixes in each object's address in order up the chain, so a new parent at any level
  // changes it, as does a new epoch.
  uint64_t key = Canvas::hierarchyEpoch() * 0x9E3779B97F4A7C15ull;
  for (GameObject* o = gameObject(); o; o = o->parent()) {
    key = (key ^ reinterpret_cast<uintptr_t>(o)) * 0x100000001B3ull;
  }
  auto* cached = static_cast<Canvas*>(canvasCache_.get());
  // A null result is cached as well, so a graphic with no canvas above it doesn't search again on
  // each call. A cached canvas that got disabled forces a new search.
  if (key == canvasKey_ && (!cached || cached->enabled())) return cached;
  Canvas* found = nullptr;
  for (GameObject* o = gameObject(); o && !found; o = o->parent()) {
    for (auto& c : o->components()) {
      auto* canvas = ComponentCast<Canvas>(c.get());
      if (canvas && canvas->enabled()) {
        found = canvas;
        break;
      }
    }
  }
  canvasCache_ = Ref<Component>(found);
  canvasKey_ = key;
  return found;
}

CanvasRenderer* Graphic::canvasRenderer() {
  if (!canvasRenderer_ && gameObject()) canvasRenderer_ = Ref<CanvasRenderer>(gameObject()->GetOrAddComponent<CanvasRenderer>());
  return canvasRenderer_.get();
}

void Graphic::SetLayoutDirty() {
  if (auto* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

bool Graphic::Raycast(Vector2 sp, Camera* eventCamera) {
  if (!isActiveAndEnabled()) return false;
  bool ignoreParentGroups = false;
  for (GameObject* t = gameObject(); t; t = t->parent()) {
    bool continueTraversal = true;
    for (auto& owned : t->components()) {
      Component* c = owned.get();
      // A canvas with its own sorting ends the walk, but after this object: its other components
      // are still asked.
      if (auto* cv = ComponentCast<Canvas>(c); cv && cv->enabled() && cv->overrideSorting()) continueTraversal = false;
      auto* filter = ComponentCast<ICanvasRaycastFilter>(c);
      if (!filter || !c->isActiveAndEnabled()) continue;
      if (auto* group = ComponentCast<CanvasGroup>(c)) {
        // The group that sets the flag is still tested itself. Groups met later are skipped, while
        // other filters, such as masks, keep their say.
        if (ignoreParentGroups) continue;
        if (group->ignoreParentGroups()) ignoreParentGroups = true;
      }
      if (!filter->IsRaycastLocationValid(sp, eventCamera)) return false;
    }
    if (!continueTraversal) break;
  }
  return true;
}

Rect Graphic::GetPixelAdjustedRect() const {
  auto* rt = rectTransform();
  return rt ? rt->rect() : Rect{};
}

const UiMesh& Graphic::GetMesh() {
  Rect r = GetPixelAdjustedRect();
  if (verticesDirty_ || !(r == lastRect_) || MeshOutdated()) {
    // Cleared before the build, so a SetVerticesDirty raised while populating survives and causes
    // another rebuild next time.
    verticesDirty_ = false;
    lastRect_ = r;
    BeforeRebuild();
    VertexHelper vh(mesh_);
    vh.Clear();
    OnPopulateMesh(vh);
    // Counted before the modifiers run, so it covers the graphic's own triangles alone.
    populatedIndexCount_ = vh.currentIndexCount();
    if (GameObject* go = gameObject()) {
      for (auto& owned : go->components()) {
        auto* mod = ComponentCast<IMeshModifier>(owned.get());
        if (mod && owned->isActiveAndEnabled()) mod->ModifyMesh(vh);
      }
    }
  }
  return mesh_;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  Rect r = GetPixelAdjustedRect();
  Color32 c = Color32::From(color_);
  UIVertex q[4] = {{{r.x, r.y, 0}, c, {0, 0}},
                   {{r.x, r.y + r.height, 0}, c, {0, 1}},
                   {{r.x + r.width, r.y + r.height, 0}, c, {1, 1}},
                   {{r.x + r.width, r.y, 0}, c, {1, 0}}};
  vh.AddUIVertexQuad(q);
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
  // Starting from the tint as it is now lets a new fade take over a running one without a jump.
  Color from = CurrentTint();
  Color to = from;
  if (useRGB) {
    to.r = target.r;
    to.g = target.g;
    to.b = target.b;
  }
  if (useAlpha) to.a = target.a;
  auto* cr = canvasRenderer();
  // The early exit also keeps a zero duration out of the division in CurrentTint.
  if (duration <= 0 || !cr) {
    fading_ = false;
    if (cr) cr->SetColor(to);
    return;
  }
  fading_ = true;
  fadeFrom_ = from;
  fadeTo_ = to;
  fadeDuration_ = duration;
  fadeUnscaled_ = ignoreTimeScale;
  fadeStart_ = ignoreTimeScale ? Time::unscaledTime() : Time::time();
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  CrossFadeColor({1, 1, 1, alpha}, duration, ignoreTimeScale, true, false);
}

Color Graphic::CurrentTint() {
  auto* cr = canvasRenderer();
  if (!cr) return Color::white();
  if (fading_) {
    float now = fadeUnscaled_ ? Time::unscaledTime() : Time::time();
    // Half a second into a two second fade gives t = 0.25; late reads clamp to 1, which lands
    // exactly on the target before the fade ends.
    float t = Mathf::Clamp01((now - fadeStart_) / fadeDuration_);
    cr->SetColor(Color::Lerp(fadeFrom_, fadeTo_, t));
    if (t >= 1) fading_ = false;
  }
  return cr->GetColor();
}

void Graphic::OnEnable() {
  SetAllDirty();
}

void Graphic::OnDisable() {
  depth_ = -1;
  SetLayoutDirty();
}

}  // namespace engine
