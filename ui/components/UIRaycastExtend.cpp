/*
 * Clears the vertices and adds none when the mesh is populated.
 */
#include "ui/components/UIRaycastExtend.h"

#include "engine/ui/VertexHelper.h"

namespace UI::Extension {

void UIRaycastExtend::OnPopulateMesh(engine::VertexHelper& vh) { vh.Clear(); }

}  // namespace UI::Extension
