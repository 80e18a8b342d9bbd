/*
 * Indexes the loaded asset's records by name through raw pointers and reads and writes them in
 * place. A set or a change finds the record, writes it, then raises the name's callbacks with the
 * stored value. Callbacks sit in a map of their own, so they do not depend on a record being
 * there.
 */
#include "runtime/actions/GameVariablesManager.h"

#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "runtime/actions/EngineStartHook.h"


namespace ZelmoCoreEx {

void GameVariablesManager::RuntimeInitWhenEngineStart() {
  GameVariablesManager* manager = GetInstance();
  manager->InitWhenEngineStart();
  engine::Debug::Log(engine::Format("[GameVariablesManager] started with {0} variables", manager->mDataDic_.size()));
}

void GameVariablesManager::RegisterEngineStartHook() {
  AddEngineStartHookOnce(&GameVariablesManager::RuntimeInitWhenEngineStart);
}

void GameVariablesManager::InitWhenEngineStart() {
  mSrcData_ = GameVariablesAsset::GetData();
  // Listeners registered before the start hook runs are lost here, so they have to register after
  // it.
  mDataChangedActionDic_ = {};
  InitData();
}

void GameVariablesManager::InitData() {
  if (!mSrcData_) return;
  recordOwners_.push_back(mSrcData_);
  for (GameVariable& variable : mSrcData_->mDatas_) {
    variable.ResetToDefaultValue();
    // Points into mDatas_ itself, so adding or removing records there later would leave the index
    // dangling.
    mDataDic_[variable.mName_] = &variable;
  }
}

void GameVariablesManager::Raise(const std::string& name, int value) {
  auto it = mDataChangedActionDic_.find(name);
  if (it == mDataChangedActionDic_.end()) return;
  // A copy: a callback may register or unregister, even this very name.
  const Callbacks callbacks = it->second;
  callbacks.Invoke(name, value);
}

bool GameVariablesManager::SetVariableValue(const std::string& name, int v) {
  GameVariable* variable = GetGameVariable(name);
  if (!variable) return false;
  variable->SetValue(v);
  // Raised even when the new value equals the old one.
  Raise(name, variable->GetValue());
  return true;
}

bool GameVariablesManager::ChangeVariableValue(const std::string& name, int v) {
  GameVariable* variable = GetGameVariable(name);
  if (!variable) return false;
  variable->ChangeValue(v);
  Raise(name, variable->GetValue());
  return true;
}

int GameVariablesManager::GetVariableValue(const std::string& name) const {
  const GameVariable* variable = GetGameVariable(name);
  // An unknown name also gives 0, which a caller cannot tell from a variable that stands at 0.
  return variable ? variable->GetValue() : 0;
}

void GameVariablesManager::ResetAllVariableValue() {
  if (!mSrcData_) return;
  // Goes over the current asset only; a name still indexed from an earlier asset keeps its value.
  for (GameVariable& variable : mSrcData_->mDatas_) variable.ResetToDefaultValue();
}

GameVariable* GameVariablesManager::GetGameVariable(const std::string& n) const {
  auto it = mDataDic_.find(n);
  return it == mDataDic_.end() ? nullptr : it->second;
}

void GameVariablesManager::RegisterVariableChangedCallback(const std::string& name, Callback cb) {
  mDataChangedActionDic_[name].Add(std::move(cb));
}

void GameVariablesManager::UnRegisterVariableChangedCallback(const std::string& name, const Callback& cb) {
  auto it = mDataChangedActionDic_.find(name);
  if (it == mDataChangedActionDic_.end()) return;
  if (!cb) {
    mDataChangedActionDic_.erase(it);
    return;
  }
  it->second.Remove(cb);
  if (it->second.Empty()) mDataChangedActionDic_.erase(it);
}

}  // namespace ZelmoCoreEx
