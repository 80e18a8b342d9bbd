/*
 * Keeps the loaded asset's action list together with three views of it: a map by name, a map by
 * description and a list of descriptions. Reload fetches the asset and InitFindDic rebuilds the
 * views; adding, deleting and moving then update the list and the affected views without a reload.
 * The lookups do not load anything themselves, so they find nothing until the engine-start hook, a
 * refresh or one of the two reloading getters has run.
 */
#include "runtime/actions/GameActionManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "runtime/actions/EngineStartHook.h"

namespace ZelmoCoreEx {

void GameActionManager::InitWhenEngineStart() {
  if (GameActionManager* manager = GetInstance()) manager->Reload();
}

void GameActionManager::RegisterEngineStartHook() { AddEngineStartHookOnce(&GameActionManager::InitWhenEngineStart); }

// The order matters: when loading gives null, InitFindDic still empties the views, so no action of
// the former asset stays findable.
void GameActionManager::Reload() {
  m_GameActionsData = GameActions::getData();
  InitFindDic();
}

void GameActionManager::InitWhenGameActionRefresh() { Reload(); }

void GameActionManager::InitFindDic() {
  m_GameActionFindByNameDic.clear();
  m_GameActionFindByDescriptionDic.clear();
  // Cleared in place, because GetAllActionsDescription hands out a reference to this very list.
  m_GameActionsDescription.clear();
  if (!m_GameActionsData) return;
  for (const auto& action : m_GameActionsData->m_Actions) {
    if (!action) continue;
    // Name and description are judged separately, so an action can lose one and own the other.
    // With A/open followed by A/close, the second is logged for its name, yet "close" still finds
    // it.
    if (m_GameActionFindByNameDic.count(action->m_Name)) {
      engine::Debug::Log("GameAction 名称重复:" + action->m_Name);
    } else {
      m_GameActionFindByNameDic.emplace(action->m_Name, action);
    }
    if (m_GameActionFindByDescriptionDic.count(action->m_Description)) {
      engine::Debug::Log("GameAction 描述重复:" + action->m_Description);
      continue;
    }
    m_GameActionFindByDescriptionDic.emplace(action->m_Description, action);
    m_GameActionsDescription.push_back(action->m_Description);
  }
}

bool GameActionManager::IsActionNameNotRegisted(const std::string& name) const {
  return m_GameActionFindByNameDic.count(name) == 0;
}

bool GameActionManager::IsActionDescriptionNotRegisted(const std::string& description) const {
  return m_GameActionFindByDescriptionDic.count(description) == 0;
}

std::shared_ptr<GameAction> GameActionManager::GetActionByName(const std::string& name) const {
  auto it = m_GameActionFindByNameDic.find(name);
  return it == m_GameActionFindByNameDic.end() ? nullptr : it->second;
}

std::shared_ptr<GameAction> GameActionManager::GetActionByDescription(const std::string& des) const {
  auto it = m_GameActionFindByDescriptionDic.find(des);
  return it == m_GameActionFindByDescriptionDic.end() ? nullptr : it->second;
}

std::vector<std::string>& GameActionManager::GetAllActionsDescription() {
  // An asset without actions is asked for again on each call, not just the first.
  if (!m_GameActionsData || m_GameActionsData->m_Actions.empty()) Reload();
  return m_GameActionsDescription;
}

const std::shared_ptr<GameActions>& GameActionManager::GameActionsData() {
  if (!m_GameActionsData) Reload();
  return m_GameActionsData;
}

std::shared_ptr<GameAction> GameActionManager::AddGameAction(const std::string& name, const std::string& des,
                                                             const ActionSequence* clone) {
  if (!m_GameActionsData) return nullptr;
  // Both keys must be free before anything changes, so the two emplace calls below are sure to
  // insert and the views stay in step.
  if (!IsActionNameNotRegisted(name) || !IsActionDescriptionNotRegisted(des)) return nullptr;
  auto action = std::make_shared<GameAction>(name, des, clone);
  m_GameActionsData->m_Actions.push_back(action);
  m_GameActionFindByNameDic.emplace(name, action);
  m_GameActionFindByDescriptionDic.emplace(des, action);
  // The action went to the end of the asset's list, so adding its description at the end keeps the
  // same order.
  m_GameActionsDescription.push_back(des);
  return action;
}

void GameActionManager::RebuildDescriptionList() {
  m_GameActionsDescription.clear();
  if (!m_GameActionsData) return;
  for (const auto& action : m_GameActionsData->m_Actions) {
    if (!action) continue;
    auto it = m_GameActionFindByDescriptionDic.find(action->m_Description);
    // Compares pointers, not just text: an action whose description belongs to another one is left
    // out, so no description is listed twice.
    if (it != m_GameActionFindByDescriptionDic.end() && it->second == action) {
      m_GameActionsDescription.push_back(action->m_Description);
    }
  }
}

// Removes one action from both maps (only where it is the registered one:
// with duplicate keys another action may hold the key) and from the asset.
// The description list is rebuilt so it never drifts from the asset order.
bool GameActionManager::Delete(const std::shared_ptr<GameAction>& action) {
  if (!action || !m_GameActionsData) return false;
  if (auto it = m_GameActionFindByNameDic.find(action->m_Name);
      it != m_GameActionFindByNameDic.end() && it->second == action) {
    // A duplicate that had lost this name is not promoted here; it can become findable when
    // InitFindDic next runs.
    m_GameActionFindByNameDic.erase(it);
  }
  if (auto it = m_GameActionFindByDescriptionDic.find(action->m_Description);
      it != m_GameActionFindByDescriptionDic.end() && it->second == action) {
    m_GameActionFindByDescriptionDic.erase(it);
  }
  auto& actions = m_GameActionsData->m_Actions;
  // Matches by pointer, so other actions with the same name stay, in their order.
  actions.erase(std::remove(actions.begin(), actions.end(), action), actions.end());
  RebuildDescriptionList();
  return true;
}

// An unknown name gives a null action, which Delete answers with false.
bool GameActionManager::DeleteGameActionByName(const std::string& name) { return Delete(GetActionByName(name)); }

bool GameActionManager::DeleteGameActionByDescription(const std::string& des) {
  return Delete(GetActionByDescription(des));
}

// Trades places with the neighbour direction steps away. With three actions, index 1 and -1 swaps
// 0 and 1, while index 0 and -1 gives -1 and index 2 and +1 gives 3, both refused. The maps hold
// pointers rather than positions, so only the description list needs rebuilding.
bool GameActionManager::Swap(const std::string& name, int direction) {
  auto action = GetActionByName(name);
  if (!action || !m_GameActionsData) return false;
  auto& actions = m_GameActionsData->m_Actions;
  auto it = std::find(actions.begin(), actions.end(), action);
  if (it == actions.end()) return false;
  auto index = it - actions.begin();
  auto other = index + direction;
  // The indexes are signed so that a step before the start shows as negative; the size is cast to
  // the same type for the comparison.
  if (other < 0 || other >= static_cast<decltype(other)>(actions.size())) return false;
  std::swap(actions[index], actions[other]);
  RebuildDescriptionList();
  return true;
}

bool GameActionManager::MoveUpGameActionByName(const std::string& name) { return Swap(name, -1); }
bool GameActionManager::MoveDownGameActionByName(const std::string& name) { return Swap(name, +1); }

// The raw pointer does not keep the root alive: it holds only while the registry or another owner
// keeps the action and its root, so don't store it across a delete or a reload.
ActionSequence* PlayableActionRoot(const std::string& description) {
  GameActionManager* registry = GameActionManager::GetInstance();
  if (!registry) return nullptr;
  std::shared_ptr<GameAction> action = registry->GetActionByDescription(description);
  if (!action || !action->m_Action || action->m_Action->tweenList_.empty()) return nullptr;
  return action->m_Action.get();
}

}  // namespace ZelmoCoreEx
