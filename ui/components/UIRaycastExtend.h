#pragma once
// An invisible touch area: its mesh is always empty, so it draws nothing
// but still catches pointer hits over its rectangle.
#include "engine/ui/Graphic.h"

namespace UI::Extension {

class UIRaycastExtend : public engine::Graphic {
public:
  UIRaycastExtend() = default;
  UIRaycastExtend(const UIRaycastExtend&) = default;

protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;
};

}  // namespace UI::Extension
