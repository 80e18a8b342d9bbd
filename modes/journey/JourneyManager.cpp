/*
 * Turns the configured journey nodes and the player's current level into the records the track
 * shows, and pays a node when a win reaches it. InitData builds the list once and RefreshItemsData
 * rebuilds it from the finished level, which is the current level minus one. Lookups by index or
 * level read that list, while the win hook and the home background read the configs directly.
 * Several loops and the binary search need the nodes in ascending order of target level.
 */
#include "modes/journey/JourneyManager.h"

#include <stdexcept>

#include "core/util/GameUtil.h"
#include "economy/PropManager.h"
#include "engine/core/Log.h"
#include "game/save/StoreDataControl.h"
#include "game/save/UserStoreData.h"
#include "game/state/DebugManager.h"
#include "game/state/GameManager.h"
#include "runtime/assets/GameResourceManager.h"

namespace Zelmo {

namespace {

// The next target of the last node: far enough that its bar barely moves.
constexpr int kBeyondLastTarget = 1000000;
// Installs before this version passed nodes before the journey existed.
constexpr const char* kFirstJourneyVersion = "1.0.5";

const ::GameCommonConfigs* Common() {
  auto* resources = GameResourceManager::I();
  return resources ? resources->GameCommonConfigs.get() : nullptr;
}

// The bar's fill at the moment its node is reached, so a node just passed already shows some
// progress. Without the common configs, the defaults of a fresh GameConstConfigs apply.
float StartValue(EJourneyItemType type) {
  const auto* common = Common();
  const ::GameConstConfigs fallback;
  const ::GameConstConfigs& constants = common ? *common->GameConstConfigs : fallback;
  const float big = constants.JourneyBgItemProgressStartValue;
  const float small = constants.JourneyPropItemProgressStartValue;
  switch (type) {
    case EJourneyItemType::BgItem: return big;
    case EJourneyItemType::PropItem: return small;
    default: return 0.f;
  }
}

}  // namespace

const JourneyConfigs* JourneyManager::jconfigs() {
  auto* resources = GameResourceManager::I();
  return resources ? resources->journeyConfigs.get() : nullptr;
}

int JourneyManager::CurrentLevel() {
  auto* game = GameManager::Instance();
  return game ? game->currentLevel : 1;
}

// Later calls do nothing, so a level gained afterwards reaches the bars and the marker only
// through RefreshItemsData.
void JourneyManager::InitData() {
  if (_isInit) return;
  RefreshItemsData();
  SetMaxLevel();
  _isInit = true;
}

void JourneyManager::RefreshItemsData() {
  const auto* configs = jconfigs();
  if (!configs || configs->jItemsConfig.empty()) {
    engine::Debug::LogError("旅途配置文件或配置列表为空为空");
    return;
  }
  const int finished = GetFinishedLevel();
  const auto& nodes = configs->jItemsConfig;
  // The rebuild drops every record, so pointers from GetDataByIndex must not be kept across a
  // refresh.
  itemsDataList.clear();
  itemsDataList.reserve(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    JourneyItemData data;
    data.config = nodes[i];
    const int target = nodes[i].targetLevel;
    const int next = i + 1 < nodes.size() ? nodes[i + 1].targetLevel : kBeyondLastTarget;
    data.state = target <= finished ? EJourneyItemState::Arrived : EJourneyItemState::NotArrived;
    // A node whose successor is reached has a full bar, and one not yet reached an empty bar. Only
    // the node in between gets the marker and a partial fill.
    if (finished >= next || finished < target) {
      data.isShowPonit = false;
      data.fillamount = finished >= next ? 1.f : 0.f;
    } else {
      data.isShowPonit = true;
      data.pointTxt = std::to_string(finished);
      const float start = StartValue(nodes[i].jtype);
      // Counts the levels strictly between the targets, so the bar is full just before the next
      // node. With targets 10 and 20 and a start of 0.1, the span is 9: finished 10 gives 0.1, 13
      // gives 0.1 + 3/9 * 0.9 = 0.4, and 19 gives 1.
      const int span = next - target - 1;
      // Adjacent targets leave no level between them: the bar stays at its start.
      data.fillamount = span <= 0 ? start
                                  : start + static_cast<float>(finished - target) / static_cast<float>(span) * (1.f - start);
    }
    itemsDataList.push_back(std::move(data));
  }
}

// The highest endLevel of all nodes, kept once it is positive; until configs are there, a later
// call tries again.
int JourneyManager::SetMaxLevel() {
  if (maxLevel > 0) return maxLevel;
  if (const auto* configs = jconfigs()) {
    for (const auto& node : configs->jItemsConfig) maxLevel = std::max(maxLevel, node.endLevel);
  }
  return maxLevel;
}

// True once the current level lies past the last node's end. It needs SetMaxLevel to have run,
// since maxLevel starts at -1.
bool JourneyManager::IsMaxLevel() const { return maxLevel < CurrentLevel(); }

bool JourneyManager::IsOpen() const {
  const auto* common = Common();
  const int open = common ? common->functionOpenConfigs.JourneyOpenLevel : 0;
  // Strictly greater: an open level of 5 opens the journey at level 6, once level 5 is finished.
  return CurrentLevel() > open;
}

int JourneyManager::GetFinishedLevel() const { return std::max(CurrentLevel() - 1, 0); }

const JourneyItemData* JourneyManager::GetDataByIndex(int index) const {
  if (index < 0 || index >= GetTotalItemCount()) return nullptr;
  return &itemsDataList[static_cast<size_t>(index)];
}

JourneyItemData* JourneyManager::GetDataByIndex(int index) {
  return const_cast<JourneyItemData*>(static_cast<const JourneyManager*>(this)->GetDataByIndex(index));
}

// Binary search for the node at the level or, failing that, the last one below it. With targets 5,
// 10 and 20, level 15 gives index 1, and level 3 is clamped to index 0.
int JourneyManager::GetIndexByLevel(int level) const {
  const int count = GetTotalItemCount();
  // An empty list must leave here, as the clamp at the end needs an upper bound of at least 0.
  if (count == 0) return 0;
  int low = 0;
  int high = count - 1;
  int below = -1;
  while (low <= high) {
    const int mid = low + (high - low) / 2;
    const int target = itemsDataList[static_cast<size_t>(mid)].config.targetLevel;
    if (target == level) return mid;
    if (target < level) {
      below = mid;
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  return std::clamp(below, 0, count - 1);
}

// Matches only while the current level directly follows a target: target 10 is found at level 11
// and no longer at 12. The index fits itemsDataList too, which is built from the same nodes in the
// same order.
const JourneyItemConfig* JourneyManager::NodeReachedByLastWin(int* index) const {
  const auto* configs = jconfigs();
  if (!configs) return nullptr;
  const int current = CurrentLevel();
  const auto& nodes = configs->jItemsConfig;
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].targetLevel + 1 == current) {
      if (index) *index = static_cast<int>(i);
      return &nodes[i];
    }
  }
  return nullptr;
}

EJourneyItemType JourneyManager::CheckItemUnlocked() const {
  // Nothing is announced after the first level.
  if (CurrentLevel() == 2) return EJourneyItemType::None;
  const auto* node = NodeReachedByLastWin(nullptr);
  return node ? node->jtype : EJourneyItemType::None;
}

// Must run after the win has raised the current level, or the node is not found. Nothing here
// records the payment, so call it once per win.
void JourneyManager::TryGetJourneyReward() {
  // Cleared first, so a win that reaches no node reports no gold from an earlier one.
  cachedGoldReward = 0;
  int index = -1;
  const auto* node = NodeReachedByLastWin(&index);
  if (!node) return;
  if (node->jtype == EJourneyItemType::PropItem && !node->propReward.empty()) {
    ScriptsCode::Manager::PropManager::Get().AddProps(node->propReward, ScriptsCode::GameEnum::EFromPlace::JourneyCoin);
    for (const auto& prop : node->propReward) {
      if (prop.Type == ScriptsCode::PropType::Gold) cachedGoldReward = prop.Count;
    }
    playAniItemId = index;
  } else if (node->jtype == EJourneyItemType::BgItem) {
    playAniItemId = index;
  }
  // Updates the record in place; fill and marker wait for the next RefreshItemsData.
  if (auto* data = GetDataByIndex(index)) data->state = EJourneyItemState::Arrived;
}

engine::SpritePtr JourneyManager::GetHomeBgSprite() const {
  const auto* configs = jconfigs();
  if (!configs || !IsOpen()) return nullptr;
  const int finished = GetFinishedLevel();
  const JourneyItemConfig* theme = nullptr;
  for (const auto& node : configs->jItemsConfig) {
    if (node.targetLevel > finished) break;
    // Later themes replace earlier ones, so the last one reached wins. A theme at target 0 is
    // passed by everybody and leaves home's default.
    if (node.jtype == EJourneyItemType::BgItem && node.targetLevel != 0) theme = &node;
  }
  if (!theme) return nullptr;
  // "<atlas path>/<sprite name>": our backgrounds live in an atlas of their own.
  const auto& path = theme->bgBigReward;
  if (path.empty()) return nullptr;  // a theme without a picture of its own keeps home's default
  // Splits at the last slash, since the atlas path may hold slashes itself: "a/b/c" is sprite "c"
  // in atlas "a/b". Either half being empty is an error.
  const auto slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0 || slash + 1 == path.size()) {
    engine::Debug::LogError("[JourneyManager] home background \"" + path + "\" is not an atlas path and sprite name");
    return nullptr;
  }
  auto* resources = GameResourceManager::I();
  return resources ? resources->GetSpriteFromLocalSpriteAtlas(path.substr(0, slash), path.substr(slash + 1)) : nullptr;
}

// Position among the big nodes alone, counted from 1: in the order big, prop, big, the third node
// gives 2. A node that is not found gives 1.
int JourneyManager::GetBGItemIndex(const JourneyItemConfig& config) const {
  int position = 0;
  for (const auto& data : itemsDataList) {
    if (data.config.jtype != EJourneyItemType::BgItem) continue;
    ++position;
    if (data.config.targetLevel == config.targetLevel) return position;
  }
  return 1;
}

// Pays each node's props on its own, while the returned list merges them by type: nodes of 50 and
// 100 gold come back as one entry of 150. It keeps no record of having paid.
std::vector<ScriptsCode::PropData> JourneyManager::TryGetAllRewardBeforeCurFinishedLevel(int finishedLevel) {
  std::vector<ScriptsCode::PropData> summed;
  for (const auto& data : itemsDataList) {
    if (data.config.targetLevel > finishedLevel) break;
    if (data.config.propReward.empty()) continue;
    ScriptsCode::Manager::PropManager::Get().AddProps(data.config.propReward, ScriptsCode::GameEnum::EFromPlace::JourneyCoin);
    for (const auto& prop : data.config.propReward) {
      auto it = std::find_if(summed.begin(), summed.end(), [&](const auto& s) { return s.Type == prop.Type; });
      if (it == summed.end()) {
        summed.push_back(prop);
      } else {
        it->Count += prop.Count;
      }
    }
  }
  return summed;
}

bool JourneyManager::IsHavePropRewardByCurFinishedLevel(int finishedLevel) const {
  for (const auto& data : itemsDataList) {
    if (data.config.jtype == EJourneyItemType::PropItem && data.config.targetLevel <= finishedLevel) return true;
  }
  return false;
}

bool JourneyManager::CheckIsOldPlayerGetJourneyReward() const {
  const auto& root = ScriptsCode::StoreDataControl::Instance;
  if (!root || !root->userStoreData) return false;
  const auto& user = *root->userStoreData;
  auto* debug = DebugManager::I();
  // The debug switch overrides both the saved flag and the version test, but a prop node must
  // still have been passed.
  const bool again = debug && debug->IsGetAllFinishedJourneyReward;
  if (user.isGetOldPlayerAllJourneyReward && !again) return false;
  if (!IsHavePropRewardByCurFinishedLevel(CurrentLevel() - 1)) return false;
  try {
    if (ScriptsCode::Common::GameUtil::CompareVersions(user.installVersion, kFirstJourneyVersion) < 0) return true;
  } catch (const std::exception& error) {
    // A damaged install version: not counted as an old player.
    engine::Debug::LogError(std::string("[JourneyManager] install version \"") + user.installVersion + "\": " + error.what());
    return false;
  }
  return again;
}

}  // namespace Zelmo
