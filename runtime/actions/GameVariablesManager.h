#pragma once
// The designers' game variables at run time: values start at their defaults
// on every run, are set and changed by name, and each change calls the
// name's callbacks in registration order with (name, new value). The manager
// works on the asset's records themselves. Created and loaded at engine start.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/singletons/ZelmoCoreExSingleton.h"
#include "engine/text/Delegate.h"
#include "runtime/actions/GameVariablesAsset.h"

namespace ZelmoCoreEx {

class GameVariablesManager : public Singleton<GameVariablesManager> {
public:
  using Callback = engine::Delegate<const std::string&, int>;
  using Callbacks = engine::Action<const std::string&, int>;

  // The engine-start hook: InitWhenEngineStart on the instance.
  static void RuntimeInitWhenEngineStart();
  // Puts RuntimeInitWhenEngineStart among the after-first-scene hooks (once per process).
  static void RegisterEngineStartHook();

  // Loads the asset, drops every registered callback, then InitData().
  void InitWhenEngineStart();
  // Every variable to its default, indexed by name (a repeated name ends on its last record).
  void InitData();

  // False for a name no variable has; otherwise sets it and calls the name's callbacks.
  bool SetVariableValue(const std::string& name, int v);
  // False for a name no variable has; otherwise adds v (wrapping) and calls the callbacks.
  bool ChangeVariableValue(const std::string& name, int v);
  int GetVariableValue(const std::string& name) const;
  // Every variable back to its default, without callbacks.
  void Reset() { ResetAllVariableValue(); }
  void ResetAllVariableValue();
  GameVariable* GetGameVariable(const std::string& n) const;

  // Also for a name no variable has (yet).
  void RegisterVariableChangedCallback(const std::string& name, Callback cb);
  // An empty cb removes every callback of the name; otherwise the latest equal
  // registration goes, and the name with its last callback.
  void UnRegisterVariableChangedCallback(const std::string& name, const Callback& cb = {});
  void UnRegisterAllVariableChangedCallback() { mDataChangedActionDic_.clear(); }

  std::shared_ptr<GameVariablesAsset> mSrcData_;
  std::unordered_map<std::string, GameVariable*> mDataDic_;
  std::unordered_map<std::string, Callbacks> mDataChangedActionDic_;

private:
  void Raise(const std::string& name, int value);

  // Every asset mDataDic_ has pointed into: a name an earlier asset had
  // keeps its record, as the index is never emptied.
  std::vector<std::shared_ptr<GameVariablesAsset>> recordOwners_;
};

}  // namespace ZelmoCoreEx
