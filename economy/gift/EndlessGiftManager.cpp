/*
 * Keeps a chain of gifts going by walking the configured list round and round. The saved GiftList
 * holds config indices and NextGiftIndex the one to append next; _itemDataList is the display
 * copy, built from it on demand with only its front gift unlocked. A claim grants the rewards,
 * moves the saved list on, then the display list, and finally tells listeners. Init must come
 * first, as it supplies both the save and the config.
 */
#include "economy/gift/EndlessGiftManager.h"

#include "core/message/MessageHandler.h"
#include "core/time/DateTimeExtension.h"
#include "economy/PropManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "game/save/StoreDataControl.h"
#include "game/state/GameManager.h"
#include "runtime/assets/GameResourceManager.h"
#include "services/ads/AdManager.h"
#include "services/analytics/LogServer.h"

namespace Zelmo {

using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;

void EndlessGiftManager::Init(const std::shared_ptr<ScriptsCode::StoreDataControl>& storeDataControl) {
  std::shared_ptr<const EndlessGiftConfig> config;
  GameResourceManager* hub = GameResourceManager::I();
  if (hub && hub->GameCommonConfigs) config = hub->GameCommonConfigs->EndlessGiftConfig.shared();
  Init(storeDataControl, std::move(config));
}

void EndlessGiftManager::Init(const std::shared_ptr<ScriptsCode::StoreDataControl>& storeDataControl,
                              std::shared_ptr<const EndlessGiftConfig> config) {
  // The first call alone takes effect; a later one changes neither save nor config.
  if (_isInit) return;
  _isInit = true;
  _root = storeDataControl;
  _config = std::move(config);
  _itemDataList.clear();
  // Without gifts there is nothing to chain (and nothing to wrap around by).
  if (GiftCount() == 0) engine::Debug::LogError("[EndlessGiftManager] 没有配置礼物, 无尽礼包关闭");
}

EndlessGiftLocalData* EndlessGiftManager::localData() const {
  return _root && _root->EndlessGiftLocalData ? &*_root->EndlessGiftLocalData : nullptr;
}

// The gift count is tested first, and StartSeason relies on that before it reads _config and
// divides by the count. With an open level of 20, 19 finished levels keep the feature shut and 20
// open it; without the hub the level is 0.
bool EndlessGiftManager::IsFunctionOpen() const {
  if (GiftCount() == 0) return false;
  GameResourceManager* hub = GameResourceManager::I();
  const int openLevel =
      hub && hub->GameCommonConfigs ? hub->GameCommonConfigs->functionOpenConfigs.EndlessGiftOpenLevel : 0;
  return GameManager::Instance()->FinishedLevel() >= openLevel;
}

bool EndlessGiftManager::IsActivityOutOfTime() const {
  const EndlessGiftLocalData* local = localData();
  // The reset second itself still counts as in time: with a reset time of 1000 this is false at
  // 1000 and true at 1001.
  return local && local->ActiveResetTime < engine::Clock::UnixSeconds();
}

int64_t EndlessGiftManager::GetActiveEndTime() const {
  const EndlessGiftLocalData* local = localData();
  return local ? local->ActiveResetTime : 0;
}

void EndlessGiftManager::ResetGiftLocalData() {
  // A season under the open window would swap its gifts away.
  if (IsVisitingUI) return;
  StartSeason();
}

void EndlessGiftManager::StartSeason() {
  EndlessGiftLocalData* local = localData();
  if (!local || !IsFunctionOpen()) return;
  local->GiftList.clear();
  local->NextGiftIndex = 0;
  local->ActiveResetTime =
      ScriptsCode::Extension::DateTimeExtension::GetFutureUnixTimestamp(_config->DurationDay, true);
  const int count = GiftCount();
  // With 3 gifts and 5 slots, say, the list becomes 0, 1, 2, 0, 1 and NextGiftIndex ends at 2.
  for (int i = 0; i < GIFT_TOTAL_COUNT; ++i) {
    local->GiftList.push_back(local->NextGiftIndex);
    local->NextGiftIndex = (local->NextGiftIndex + 1) % count;
  }
  // Emptied so that the next GetAllEndlessGiftItemData rebuilds it from the new season.
  _itemDataList.clear();
}

const EndlessGiftManager::ItemList& EndlessGiftManager::GetAllEndlessGiftItemData() {
  EndlessGiftLocalData* local = localData();
  // An empty chain has nothing to swap away, so the open window may start one.
  if (local && local->GiftList.empty()) StartSeason();
  if (_itemDataList.empty()) MakingGiftItemData();
  return _itemDataList;
}

const EndlessGiftItemConfig* EndlessGiftManager::GetGiftItemConfigByIndex(int index) const {
  if (index < 0 || index >= GiftCount()) {
    engine::Debug::LogError(engine::Format("EndlessGiftItemData 索引越界, 越界的索引值为{0}", index));
    return nullptr;
  }
  return &_config->GiftList[static_cast<size_t>(index)];
}

std::shared_ptr<EndlessGiftItemData> EndlessGiftManager::MakeItem(const EndlessGiftItemConfig& config,
                                                                  bool first) const {
  auto item = std::make_shared<EndlessGiftItemData>();
  item->GType = config.GType;
  item->RewardType = config.RewardType;
  item->RewardData = config.RewardData;
  item->Id = config.Id;
  item->State = first ? EEndlessGiftItemState::Unlock : EEndlessGiftItemState::Lock;
  item->IsShowRedDot = first && !_isRedDotConsumed && config.GType == EEndlessGiftItemType::Free;
  return item;
}

void EndlessGiftManager::MakingGiftItemData() {
  const EndlessGiftLocalData* local = localData();
  if (!local) {
    engine::Debug::LogError("EndlessGiftLocalData/_itemDataQueue 为空!!");
    return;
  }
  _itemDataList.clear();
  // Indices past a shortened list are skipped: fewer slots until claims refill them.
  for (int index : local->GiftList) {
    if (const EndlessGiftItemConfig* config = GetGiftItemConfigByIndex(index)) {
      // Testing the built list and not the loop position unlocks the first valid gift: with 3
      // gifts, saved indices 9, 0, 1 give gift 0 unlocked and gift 1 locked.
      _itemDataList.push_back(MakeItem(*config, _itemDataList.empty()));
    }
  }
}

// One step turns 0, 1, 2, 0, 1 with next 2 into 1, 2, 0, 1, 2 with next 0, so the length holds. A
// zero count must leave early because of the modulo.
void EndlessGiftManager::UpdateLocalGiftList() {
  EndlessGiftLocalData* local = localData();
  const int count = GiftCount();
  if (!local || count == 0) return;
  if (!local->GiftList.empty()) local->GiftList.erase(local->GiftList.begin());
  local->GiftList.push_back(local->NextGiftIndex);
  local->NextGiftIndex = (local->NextGiftIndex + 1) % count;
}

// Must follow UpdateLocalGiftList, since the gift added is the last saved index. An empty display
// list is rebuilt whole from the saved one, which already has the claimed gift taken off.
void EndlessGiftManager::UpdateGiftItemData() {
  if (_itemDataList.empty()) {
    MakingGiftItemData();
    return;
  }
  _itemDataList.erase(_itemDataList.begin());
  if (!_itemDataList.empty()) {
    // Changed in place, so whoever shares this item sees it unlocked too.
    EndlessGiftItemData& first = *_itemDataList.front();
    first.State = EEndlessGiftItemState::Unlock;
    first.IsShowRedDot = !_isRedDotConsumed && first.GType == EEndlessGiftItemType::Free;
  }
  const EndlessGiftLocalData* local = localData();
  if (!local || local->GiftList.empty()) return;
  if (const EndlessGiftItemConfig* config = GetGiftItemConfigByIndex(local->GiftList.back())) {
    _itemDataList.push_back(MakeItem(*config, _itemDataList.empty()));
  }
}

void EndlessGiftManager::TryGetGift() {
  const EndlessGiftLocalData* local = localData();
  if (!local || local->GiftList.empty()) {
    engine::Debug::LogError("EndlessGiftLocalData 为空!!");
    return;
  }
  const ItemList& items = GetAllEndlessGiftItemData();
  if (items.empty() || !items.front()) {
    engine::Debug::LogError("[EndlessGiftManager] no gift to claim");
    return;
  }
  // The claim works on a clone because the live front item can be replaced while a video plays.
  _curProcessGiftData = items.front()->Clone();
  std::shared_ptr<EndlessGiftItemData> gift = _curProcessGiftData;
  switch (gift->GType) {
    case EEndlessGiftItemType::Free: OnGetGiftSuccess(gift); return;
    case EEndlessGiftItemType::Video: {
      // The callback may outlive the manager, so it tests this token before it uses the captured
      // pointer.
      std::weak_ptr<int> alive = _alive;
      Brantle::AdManager::Instance()->ShowRewardVideo(
          Brantle::RewardAdPosition::EndlessGift,
          [this, alive, gift] {
            if (!alive.expired()) OnGetGiftSuccess(gift);
          },
          {});
      return;
    }
    default:
      engine::Debug::LogError(engine::Format("[EndlessGiftManager] gift {0} has no way to be claimed", gift->Id));
      return;
  }
}

void EndlessGiftManager::OnGetGiftSuccess(const std::shared_ptr<EndlessGiftItemData>& gift) {
  // Set before UpdateGiftItemData, which reads it to decide whether the next free gift gets a dot.
  if (gift->GType == EEndlessGiftItemType::Free) _isRedDotConsumed = true;
  // Integer division groups the Ids by four: 4 to 7 all report 1.
  if (IsBoxReward(gift->RewardType)) ScriptsCode::LogServer::CardGiftTrace(gift->Id / 4);
  ScriptsCode::Manager::PropManager::Get().AddProps(gift->RewardData, ScriptsCode::GameEnum::EFromPlace::CardGiftCoin);
  UpdateLocalGiftList();
  UpdateGiftItemData();
  // Sent last, so listeners read a chain that has already moved on.
  MessageHandler::Dispatch(MessageType::EndlessGiftSuccGet);
}

// Reads the saved front index, so asking starts no season and builds no items.
bool EndlessGiftManager::IsShowRedDot() const {
  if (!IsFunctionOpen() || _isRedDotConsumed) return false;
  const EndlessGiftLocalData* local = localData();
  if (!local || local->GiftList.empty()) return false;
  const int first = local->GiftList.front();
  // Asked every second: an invalid index answers false without a log.
  if (first < 0 || first >= GiftCount()) return false;
  return _config->GiftList[static_cast<size_t>(first)].GType == EEndlessGiftItemType::Free;
}

}  // namespace Zelmo
