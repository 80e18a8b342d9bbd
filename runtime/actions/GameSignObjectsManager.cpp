/*
 * Maps sign names to object references. A name stays taken until it is signed out, even when the
 * object behind it has been destroyed.
 */
#include "runtime/actions/GameSignObjectsManager.h"

namespace ZelmoCoreEx {

bool GameSignObjectsManager::SignGameObject(const std::string& signName, engine::GameObject* obj, bool allowOverwrite) {
  if (!allowOverwrite && mSignedObjects_.count(signName)) return false;
  mSignedObjects_[signName] = obj;
  return true;
}

engine::GameObject* GameSignObjectsManager::GetSignedObject(const std::string& signName) const {
  auto it = mSignedObjects_.find(signName);
  return it == mSignedObjects_.end() ? nullptr : it->second.get();
}

}  // namespace ZelmoCoreEx
