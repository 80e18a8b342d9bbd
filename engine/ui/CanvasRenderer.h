#pragma once
// The per-graphic draw state that sits beside a graphic: an extra tint
// (selectable colour transitions fade it), an alpha, a cull flag and the
// material list the graphic draws with (material 0 is the graphic's).
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/ui/Material.h"

namespace engine {

class CanvasRenderer : public Component {
public:
  CanvasRenderer() = default;
  CanvasRenderer(const CanvasRenderer& other) = default;

  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float GetAlpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  bool cull = false;

  int materialCount() const { return static_cast<int>(materials_.size()); }
  void SetMaterialCount(int n) { materials_.resize(n < 0 ? 0 : n); }
  MaterialPtr GetMaterial(int index = 0) const {
    return index >= 0 && index < materialCount() ? materials_[index] : nullptr;
  }
  void SetMaterial(MaterialPtr m, int index = 0) {
    if (index < 0) return;
    if (index >= materialCount()) materials_.resize(index + 1);
    materials_[index] = std::move(m);
  }

private:
  Color color_ = Color::white();
  std::vector<MaterialPtr> materials_;
};

}  // namespace engine
