#include "runtime/actions/SignGameObject.h"

#include "runtime/actions/GameSignObjectsManager.h"

namespace ZelmoCoreEx {

void SignGameObject::Awake() {
  if (mSignName_.empty()) return;
  GameSignObjectsManager::GetInstance()->SignGameObject(mSignName_, gameObject(), mOverwrite_);
}

void SignGameObject::OnDestroy() {
  // Without a manager nothing is signed; making one while everything is torn down helps nobody.
  if (!GameSignObjectsManager::IsInstantiated()) return;
  GameSignObjectsManager::GetInstance()->UnsignGameObject(mSignName_);
}

}  // namespace ZelmoCoreEx
