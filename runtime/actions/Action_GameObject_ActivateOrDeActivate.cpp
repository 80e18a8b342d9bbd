/*
 * Appends a callback that sets or flips the target's active state, and returns null whether or not
 * it was added.
 */
#include "runtime/actions/Action_GameObject_ActivateOrDeActivate.h"

#include "engine/core/TypeName.h"
#include "engine/object/GameObject.h"

namespace ZelmoCoreEx {

std::string Action_GameObject_ActivateOrDeActivate::GetActionTypeName() {
  return engine::FullTypeName<engine::GameObject>() + "/激活与解除激活";
}

std::shared_ptr<engine::Tween> Action_GameObject_ActivateOrDeActivate::GetAndLinkTween(engine::GameObject* obj,
                                                                                      engine::Sequence* parentSequence) {
  if (!parentSequence || !obj) return nullptr;
  // The callback can run long after the build, so it asks the Ref again and skips a target that is
  // gone.
  engine::Ref<engine::GameObject> target(obj);
  parentSequence->AppendCallback([target, activate = activate, reverseSet = reverseSet] {
    engine::GameObject* go = target.get();
    if (!go) return;
    // The flip reads the state at this moment: two flips in a row turn an active object off, then
    // on.
    go->SetActive(reverseSet ? !go->activeSelf() : activate);
  });
  return nullptr;
}

}  // namespace ZelmoCoreEx
