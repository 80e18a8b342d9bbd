/*
 * Queues a layout rebuild for the element's RectTransform, doing nothing without one.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/object/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void LayoutElement::Dirty() {
  if (auto* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

}  // namespace engine
