#pragma once
// Mesh effects for texts and images: shadow, outline, a two-colour vertical
// gradient and a moving shine. Each rewrites its graphic's mesh when the
// mesh is rebuilt; effects run in the order of their components.
#include "engine/object/Component.h"
#include "engine/ui/Graphic.h"

namespace engine {

class BaseMeshEffect : public Component, public IMeshModifier {
public:
  Graphic* graphic() const { return GetComponent<Graphic>(); }
  void OnEnable() override { Dirty(); }
  void OnDisable() override { Dirty(); }

protected:
  void Dirty() const {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
  }
};

// A copy of the mesh behind it, moved by effectDistance, in effectColor.
class Shadow : public BaseMeshEffect {
public:
  Color effectColor() const { return effectColor_; }
  void SetEffectColor(Color c) { effectColor_ = c; Dirty(); }
  Vector2 effectDistance() const { return effectDistance_; }
  void SetEffectDistance(Vector2 d);
  bool useGraphicAlpha() const { return useGraphicAlpha_; }
  void SetUseGraphicAlpha(bool v) { useGraphicAlpha_ = v; Dirty(); }

  void ModifyMesh(VertexHelper& vh) override;

protected:
  // Copies vertices [start, end) of the stream to its end, moved and recoloured.
  void ApplyShadow(std::vector<UIVertex>& verts, size_t start, size_t end, float x, float y) const;

  Color effectColor_{0, 0, 0, 0.5f};
  Vector2 effectDistance_{1, -1};
  bool useGraphicAlpha_ = true;
};

// Four shadow copies around the mesh.
class Outline : public Shadow {
public:
  void ModifyMesh(VertexHelper& vh) override;
};

// Colours from bottomColor at the mesh's lowest point to topColor at its
// highest, times the vertex colour.
class UIGradient : public BaseMeshEffect {
public:
  Color topColor() const { return topColor_; }
  void SetTopColor(Color c) { topColor_ = c; Dirty(); }
  Color bottomColor() const { return bottomColor_; }
  void SetBottomColor(Color c) { bottomColor_ = c; Dirty(); }
  void ModifyMesh(VertexHelper& vh) override;

private:
  Color topColor_ = Color::white();
  Color bottomColor_ = Color::black();
};

// A bright band sweeping across the graphic. Play() runs one sweep (or
// loops); effectFactor is the band's place, 0 before the start, 1 past the end.
class UIShiny : public BaseMeshEffect {
public:
  struct Params {
    float location = 0;    // band centre along its path, 0..1
    float width = 0.25f;   // of the path
    float softness = 1;    // 0 hard edge, 1 smooth
    float brightness = 1;
  };

  float effectFactor() const { return effectFactor_; }
  void SetEffectFactor(float f);
  float width = 0.25f;
  float softness = 1;
  float brightness = 1;
  float rotation = 135;  // degrees: the band's direction of travel
  float duration = 1;
  bool loop = false;
  float loopDelay = 0;
  bool playOnEnable = false;
  bool ignoreTimeScale = false;

  void Play(bool reset = true);
  void Stop(bool reset = false);
  bool isPlaying() const { return playing_; }
  Params params() const;

  void OnEnable() override;
  void Update() override;
  void ModifyMesh(VertexHelper& vh) override;

private:
  float effectFactor_ = 0;
  bool playing_ = false;
  float delayLeft_ = 0;
};

}  // namespace engine
