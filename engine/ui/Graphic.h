#pragma once
// The base of everything drawn in a canvas: a colour, a material, a mesh in
// local space (rebuilt when marked dirty or when its rect changes) and the
// raycast-target flag. Subclasses fill the mesh in OnPopulateMesh; mesh
// effects on the same object (IMeshModifier) then rewrite it. A graphic
// with an empty mesh still catches pointer hits over its rect.
#include <memory>

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/text/Delegate.h"
#include "engine/ui/Material.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Canvas;
class Camera;
class CanvasRenderer;

class IMeshModifier {
public:
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(VertexHelper& vh) = 0;
};

class Graphic : public Component {
public:
  Graphic() = default;
  Graphic(const Graphic& other);

  Color color() const { return color_; }
  void SetColor(Color c);
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool v) { raycastTarget_ = v; }
  // Grows (negative shrinks) the hit area: left, bottom, right, top.
  Vector4 raycastPadding;
  bool maskable() const { return maskable_; }
  void SetMaskable(bool v) { maskable_ = v; }

  // The material set on it, or the shared default UI material.
  MaterialPtr material() const;
  void SetMaterial(MaterialPtr m);
  bool hasCustomMaterial() const { return static_cast<bool>(material_); }
  virtual MaterialPtr materialForRendering() const { return material(); }
  // What it samples: the white texture unless a subclass says otherwise.
  virtual std::shared_ptr<Texture2D> mainTexture() const { return Texture2D::whiteTexture(); }

  Canvas* canvas() const;
  CanvasRenderer* canvasRenderer();
  // Draw order inside its canvas in the last frame; -1 when it was not drawn.
  int depth() const { return depth_; }
  void SetDepthInternal(int d) { depth_ = d; }

  // Whether the point hits it, after the raycast filters on its object and
  // its ancestors. The rect test is the raycaster's.
  virtual bool Raycast(Vector2 screenPoint, Camera* eventCamera);

  // Raised whenever its geometry goes stale (colour, sprite, mesh effect...),
  // for those that mirror a graphic rather than poll it.
  Event<> onGeometryChanged;

  void SetVerticesDirty() {
    verticesDirty_ = true;
    onGeometryChanged.Invoke();
  }
  void SetMaterialDirty() { ++materialVersion_; }
  void SetLayoutDirty();
  void SetAllDirty() {
    SetVerticesDirty();
    SetMaterialDirty();
    SetLayoutDirty();
  }
  virtual void SetNativeSize() {}
  Rect GetPixelAdjustedRect() const;

  // The mesh in local space, rebuilt first when it is out of date.
  const UiMesh& GetMesh();
  // Fills vh with the graphic's own geometry (default: its rect in its colour).
  virtual void OnPopulateMesh(VertexHelper& vh);
  // Indices OnPopulateMesh made in the last rebuild. Shadow copies go before
  // them, so a mesh effect finds the graphic's own triangles at the end.
  int populatedIndexCount() const { return populatedIndexCount_; }

  // Fades the draw tint (not the colour) to target over duration seconds.
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  // The tint now: the canvas renderer colour, moved along any running fade.
  Color CurrentTint();

  void OnEnable() override;
  void OnDisable() override;

protected:
  // A subclass says when its mesh is stale for reasons of its own.
  virtual bool MeshOutdated() const { return false; }
  // Runs just before OnPopulateMesh on a rebuild.
  virtual void BeforeRebuild() {}

  Color color_ = Color::white();

private:
  bool raycastTarget_ = true;
  bool maskable_ = true;
  MaterialPtr material_;
  Ref<CanvasRenderer> canvasRenderer_;
  // The canvas found last, valid while the key (canvas epoch and the chain
  // of parents) is unchanged: layout asks for it per child per axis.
  mutable Ref<Component> canvasCache_;
  mutable uint64_t canvasKey_ = 0;
  UiMesh mesh_;
  bool verticesDirty_ = true;
  Rect lastRect_{0, 0, -1, -1};
  int depth_ = -1;
  int populatedIndexCount_ = 0;
  int materialVersion_ = 0;
  // Tint fade.
  bool fading_ = false;
  Color fadeFrom_, fadeTo_;
  float fadeStart_ = 0, fadeDuration_ = 0;
  bool fadeUnscaled_ = false;
};

}  // namespace engine
