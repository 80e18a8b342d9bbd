#pragma once
// The registry of game actions: loads the designers' asset once the first
// scene has woken and indexes its actions by name and by description (the
// key windows and pointer components ask for). The first action with a name
// or a description wins; later duplicates are logged.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/singletons/SingletonHideInHierarchy.h"
#include "runtime/actions/GameActions.h"

namespace ZelmoCoreEx {

class GameActionManager : public SingletonHideInHierarchy<GameActionManager> {
public:
  // The engine-start hook: loads the asset and builds the indexes.
  static void InitWhenEngineStart();
  // Puts InitWhenEngineStart among the engine's after-first-scene hooks
  // (once per process; the app calls it before booting).
  static void RegisterEngineStartHook();

  void InitWhenGameActionRefresh();
  void InitFindDic();

  bool IsActionNameNotRegisted(const std::string& name) const;
  bool IsActionDescriptionNotRegisted(const std::string& description) const;
  std::shared_ptr<GameAction> GetActionByName(const std::string& name) const;
  std::shared_ptr<GameAction> GetActionByDescription(const std::string& des) const;

  // The description list itself (the editor's pick lists hold on to it);
  // reloads first when the asset is missing or has no actions.
  std::vector<std::string>& GetAllActionsDescription();
  // The asset, reloaded first when missing.
  const std::shared_ptr<GameActions>& GameActionsData();

  // Editor operations on the loaded asset in memory. Add gives nothing when
  // no asset is loaded or the name or description is taken.
  std::shared_ptr<GameAction> AddGameAction(const std::string& name, const std::string& des,
                                            const ActionSequence* clone = nullptr);
  // True when something changed.
  bool DeleteGameActionByName(const std::string& name);
  bool DeleteGameActionByDescription(const std::string& des);
  bool MoveUpGameActionByName(const std::string& name);
  bool MoveDownGameActionByName(const std::string& name);

private:
  friend class SingletonHideInHierarchy<GameActionManager>;
  GameActionManager() = default;

  void Reload();
  bool Delete(const std::shared_ptr<GameAction>& action);
  bool Swap(const std::string& name, int direction);
  // The description list in asset order, one entry per action owning its description.
  void RebuildDescriptionList();

  std::shared_ptr<GameActions> m_GameActionsData;
  std::unordered_map<std::string, std::shared_ptr<GameAction>> m_GameActionFindByNameDic;
  std::unordered_map<std::string, std::shared_ptr<GameAction>> m_GameActionFindByDescriptionDic;
  std::vector<std::string> m_GameActionsDescription;
};

// The root of the action registered under description when it has at least
// one step; null when there is nothing to play.
ActionSequence* PlayableActionRoot(const std::string& description);

}  // namespace ZelmoCoreEx
