/*
 * Start deactivates the whole object, not just this component.
 */
#include "ui/framework/UI_ReferenceImage.h"

#include "engine/object/GameObject.h"

namespace ZelmoCoreEx {

void UI_ReferenceImage::Start() { gameObject()->SetActive(false); }

}  // namespace ZelmoCoreEx
