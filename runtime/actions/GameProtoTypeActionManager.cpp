/*
 * Keeps one factory per action name in a hash map: a first registration inserts it, a later one
 * overwrites it in place. Both paths ask GlobleConfig before logging, so with its switch off
 * registration is silent.
 */
#include "runtime/actions/GameProtoTypeActionManager.h"

#include "engine/core/Log.h"
#include "runtime/actions/GlobleConfig.h"

namespace ZelmoCoreEx {

void GameProtoTypeActionManager::RegistGameAction(const std::string& actionName, createActionDelegate delegateFunc) {
  auto it = registGameActionCreateDic_.find(actionName);
  if (it != registGameActionCreateDic_.end()) {
    it->second = std::move(delegateFunc);
    if (GlobleConfig::IsShowGameProtoTypeActionInitLog()) {
      engine::Debug::Log("GameAction 重复注册 已替换, ActionName =" + actionName);
    }
    return;
  }
  registGameActionCreateDic_.emplace(actionName, std::move(delegateFunc));
  if (GlobleConfig::IsShowGameProtoTypeActionInitLog()) {
    engine::Debug::Log("GameAction 注册, ActionName = " + actionName);
  }
}

}  // namespace ZelmoCoreEx
