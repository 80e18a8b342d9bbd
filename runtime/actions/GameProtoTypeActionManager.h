#pragma once
// The framework's registry of step factories by kind name. Nothing in the
// game registers one; the action data reader uses ActionKindRegistry.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/singletons/SingletonHideInHierarchy.h"
#include "runtime/actions/ActionBase.h"

namespace ZelmoCoreEx {

class GameProtoTypeActionManager : public SingletonHideInHierarchy<GameProtoTypeActionManager> {
public:
  using createActionDelegate = std::function<std::unique_ptr<ActionBase>()>;

  // A name registered again takes the new factory.
  void RegistGameAction(const std::string& actionName, createActionDelegate delegateFunc);
  std::unordered_map<std::string, createActionDelegate>& GetRegistGameActionCreateDic() {
    return registGameActionCreateDic_;
  }

private:
  std::unordered_map<std::string, createActionDelegate> registGameActionCreateDic_;
};

}  // namespace ZelmoCoreEx
