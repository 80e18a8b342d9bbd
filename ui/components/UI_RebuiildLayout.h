#pragma once
// Rebuilds a layout in the same frame as the graphic beside it changes its
// mesh, so a text that changes resizes its layout group at once.
#include "engine/core/Ref.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/MeshEffects.h"

class UI_RebuiildLayout : public engine::BaseMeshEffect {
public:
  UI_RebuiildLayout() = default;
  UI_RebuiildLayout(const UI_RebuiildLayout&) = default;

  engine::Ref<engine::RectTransform> mDestRT_;
  bool mNeedRefresh_ = false;
  bool mUseParentRT_ = false;

  void ModifyMesh(engine::VertexHelper& vh) override;
  void LateUpdate() override;
};
