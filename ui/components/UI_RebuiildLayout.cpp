/*
 * Turns mesh changes into a layout rebuild at the next LateUpdate: ModifyMesh only picks the
 * target and raises a flag, so several changes in between cost one rebuild.
 */
#include "ui/components/UI_RebuiildLayout.h"

#include "engine/object/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

void UI_RebuiildLayout::ModifyMesh(engine::VertexHelper& /*vh*/) {
  if (!isActiveAndEnabled()) return;
  if (mUseParentRT_) {
    engine::GameObject* parent = gameObject()->parent();
    mDestRT_ = engine::Ref<engine::RectTransform>(parent ? parent->GetComponent<engine::RectTransform>() : nullptr);
  }
  if (mDestRT_) mNeedRefresh_ = true;
}

void UI_RebuiildLayout::LateUpdate() {
  if (!mNeedRefresh_) return;
  // Cleared before the rebuild, so a mesh change during it can ask for another.
  mNeedRefresh_ = false;
  if (mDestRT_) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(mDestRT_.get());
}
