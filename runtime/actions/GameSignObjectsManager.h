#pragma once
// Scene objects found by a sign name: SignGameObject components sign their
// object in when they wake and out when they are destroyed. Made by the
// first sign, look-up or sign-out.
#include <string>
#include <unordered_map>

#include "core/singletons/ZelmoCoreExSingleton.h"
#include "engine/object/GameObject.h"

namespace ZelmoCoreEx {

class GameSignObjectsManager : public Singleton<GameSignObjectsManager> {
public:
  // False, changing nothing, when the name is taken and allowOverwrite is off.
  bool SignGameObject(const std::string& signName, engine::GameObject* obj, bool allowOverwrite);
  int SignGameObejctCount() const { return static_cast<int>(mSignedObjects_.size()); }
  // Null for an unknown name or an object destroyed since.
  engine::GameObject* GetSignedObject(const std::string& signName) const;
  void UnsignGameObject(const std::string& name) { mSignedObjects_.erase(name); }

  std::unordered_map<std::string, engine::Ref<engine::GameObject>> mSignedObjects_;
};

}  // namespace ZelmoCoreEx
