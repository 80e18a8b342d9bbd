/*
 * Reconciles the local save with four cloud documents. BeginRecordData opens a pass and starts its
 * timeout; OnGetServerDataSuccessful then parses the replies into a pending store and records for
 * each collection whether the cloud copy wins. When the last verdict is in,
 * OnGetAllServerDataFinish applies the winners, uploads the local side of the others, saves and
 * sends the messages. Local records stay untouched until that point, so a timeout can drop a pass
 * as a whole. Between passes, single collections are uploaded once their cloud state is known, and
 * gameServerData caches that state.
 */
#include "game/sync/ServerDataManager.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <utility>

#include "core/message/MessageHandler.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/StateReset.h"
#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Task.h"
#include "engine/routine/Waits.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "game/save/StoreDataControl.h"
#include "game/save/StoreDataManager.h"
#include "game/state/GameManager.h"
#include "game/sync/CloudLinks.h"
#include "runtime/config/GameCommonConfigs.h"
#include "runtime/config/GameConstConfigs.h"
#include "services/sdk/PrivateText.h"
#include "ui/framework/UI_Manager.h"
#include "ui/toast/ToastPanelUI.h"

using Brantle::PrivateText;
using engine::json::Json;
using ScriptsCode::PropType;
using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;

CloudLinks& CloudLinks::Get() {
  static CloudLinks links;
  return links;
}

namespace {

// Runs during static initialisation, so the reset is registered without a call from elsewhere; the
// bool is there to give the lambda a place to run.
const bool kRegistered = [] {
  // The level flow installs the links again at every launch.
  engine::StateReset::Add("CloudLinks", [] { CloudLinks::Get() = CloudLinks{}; });
  return true;
}();

constexpr const char* kOneLifePassLevel = "oneLifePassLevel";
constexpr const char* kAvatarId = "id";
constexpr const char* kCompletedDays = "CompletedDateTimes";
constexpr const char* kCardUploadTime = "LastCloudUpdateTime";
constexpr const char* kLoadingFailed = "loading failed";

CloudLinks& Links() { return CloudLinks::Get(); }

// Text made up of blanks gives an empty string. The caller uses this to recognise an empty
// document, "{}", with white space around it.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// An integer member of a record, or nothing.
std::optional<std::int64_t> IntMember(const std::optional<Json>& record, const char* key) {
  if (!record || !record->is_object()) return std::nullopt;
  auto it = record->find(key);
  if (it == record->end() || !it->is_number_integer()) return std::nullopt;
  // Tested before the conversion, because an unsigned value above INT64_MAX, such as
  // 9223372036854775808, would come out negative as a signed one.
  if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
  return it->get<std::int64_t>();
}

// Installed() asks for Replace as well as Write, so a record that could not be put back counts as
// absent here.
std::optional<Json> LocalRecord(const CloudRecordLink& link) {
  if (!link.Installed()) return std::nullopt;
  return link.Write();
}

// Hands a changed copy of a record back to its feature; a refusal is logged.
void ReplaceRecord(const CloudRecordLink& link, const Json& record, const char* what) {
  if (!link.Installed()) return;
  std::string why;
  if (!link.Replace(record, &why)) {
    engine::Debug::LogError(std::string("云存档记录无效，保留本地：") + what + "，原因：" + PrivateText(why));
  }
}

bool InLevel(GameStatus state) {
  return state == GameStatus::Start || state == GameStatus::Playing || state == GameStatus::Dead;
}

// Waits for a window to be destroyed, then runs next.
engine::Task<> AfterWindowGone(std::string windowName, std::function<void()> next) {
  for (;;) {
    // Looked up by name again on each frame, since a pointer kept across the wait could outlive
    // the window. The name and the callback are taken by value for the same reason: the coroutine
    // needs its own copies while it is suspended.
    auto* window = ZelmoCoreEx::UI_Manager::GetInstance()->FindWindowObject(windowName);
    if (!window) break;
    co_await engine::NextFrame();
  }
  next();
}

template <class T>
bool ParseDocument(const std::string& text, T& out, std::string* why) {
  return engine::json::FromText(text, out, why);
}

// Turns a document into text and reads that text back into a fresh object before handing it out.
// If writing, parsing or reading back fails, the result is empty and the caller uploads nothing.
template <class T>
std::optional<std::string> Serialise(const T& doc, const std::string& collection, const char* className) {
  std::string text;
  try {
    text = engine::json::ToText(doc, engine::json::WriteOptions::KeepNulls);
  } catch (const std::exception& e) {
    engine::Debug::LogError("云存档序列化失败，集合：" + collection + "，原因：" + e.what());
    return std::nullopt;
  }
  T back;
  std::string why;
  auto parsed = engine::json::Parse(text, &why);
  // Tested apart from the parse failure below, because the text "null" is valid JSON: it parses
  // without an error and leaves no reason to log.
  if (parsed && parsed->is_null()) {
    engine::Debug::LogError("云存档上传前反序列化校验失败，集合：" + collection + "，类型：" + className +
                            "，原因：解析结果为空");
    return std::nullopt;
  }
  if (!parsed || !engine::json::FromJson(*parsed, back, &why)) {
    engine::Debug::LogError("云存档上传前反序列化校验失败，集合：" + collection + "，类型：" + className + "，原因：" +
                            PrivateText(why));
    return std::nullopt;
  }
  return text;
}

}  // namespace

const std::vector<std::string>& ServerDataManager::CollectionNames() {
  static const std::vector<std::string> names{LevelData, PlayerData, DailyChallengeData, CardData};
  return names;
}

// The timeout callback captures this, so it must be stopped before the object goes.
ServerDataManager::~ServerDataManager() { StopTimer(); }

const GameConstConfigs& ServerDataManager::Consts() const {
  static const GameConstConfigs defaults{};
  auto* hub = GameManager::GameCommonConfigs();
  return hub ? *hub->GameConstConfigs : defaults;
}

// Reads the decimal tick count of an install time. An empty text stands for 1 January 1900, so it
// still compares as a very early date. A sign, a space or another non-digit gives nothing, as does
// a number too large for 64 bits or beyond the latest DateTime.
std::optional<std::int64_t> ServerDataManager::CloudInstallTicks(const std::string& text) {
  if (text.empty()) return engine::DateTime::FromParts(1900, 1, 1).Ticks();
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  std::int64_t ticks = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (ticks > engine::DateTime::MaxValue().Ticks()) return std::nullopt;
  return ticks;
}

void ServerDataManager::StopTimer() {
  if (serverDataTimeoutTween) serverDataTimeoutTween->Kill();
  serverDataTimeoutTween.reset();
}

// Binds the save root and forgets the cached cloud state, so no collection counts as known until a
// pass completes or UpdateGameSeverData marks it.
void ServerDataManager::Init(const std::shared_ptr<ScriptsCode::StoreDataControl>& storedatacontrol) {
  StopTimer();
  isReceivingServerData = false;
  pendingServerDataDic = Pending{};
  recordUpdatedLocalDataDic.clear();
  _StoreDataControl = storedatacontrol;
  gameServerData = GameServerData{};
}

// Drops the current pass but leaves gameServerData alone, so the cloud state learnt earlier is
// still there for uploads.
void ServerDataManager::ClearRecordData() {
  StopTimer();
  isReceivingServerData = false;
  IsRefreshGame_OnGetAllServerData = false;
  pendingServerDataDic = Pending{};
  recordUpdatedLocalDataDic.clear();
}

void ServerDataManager::BeginRecordData() {
  // ClearRecordData resets this flag, so it is carried across the call. A caller that wants the
  // refresh sets it before the pass begins.
  const bool refresh = IsRefreshGame_OnGetAllServerData;
  ClearRecordData();
  IsRefreshGame_OnGetAllServerData = refresh;
  isReceivingServerData = true;
  // Kept beside the timer so that a reply can be measured against the limit itself, even when it
  // arrives before the timer callback has run.
  serverDataReadStartTime = engine::Time::realtimeSinceStartup();
  serverDataTimeoutTween =
      engine::TweenManager::DelayedCall(Consts().ServerDataTimeOut, [this] { OnGetServerDataTimeout(); }, true);
}

void ServerDataManager::OnGetServerDataSuccessful(const std::string& collectionName, const std::string& documentId,
                                                  const std::string& dataStr) {
  const std::string late = ">>>>>> 超时服务器数据，不再接收。  collectionName：" + collectionName +
                           "，文档：" + PrivateText(documentId) + "，dataStr：" + PrivateText(dataStr);
  // The first usable reply for a collection counts; a repeat in the same pass is dropped, as is a
  // reply outside a pass.
  if (!isReceivingServerData || recordUpdatedLocalDataDic.count(collectionName)) {
    engine::Debug::LogWarning(late);
    return;
  }
  if (engine::Time::realtimeSinceStartup() - serverDataReadStartTime >= Consts().ServerDataTimeOut) {
    engine::Debug::LogWarning(late);
    OnGetServerDataTimeout();
    return;
  }
  engine::Debug::LogWarning(">>>>>>OnGetServerDataSuccessful 读取云存档  回调，集合：" + collectionName + "，文档：" +
                            PrivateText(documentId) + "，dataStr：" + PrivateText(dataStr));

  // Parsed into a local holder, so a document that fails halfway leaves the data collected by the
  // pass as it was.
  Pending parsed;
  std::string why;
  bool read = false;
  bool known = true;
  auto parsedJson = engine::json::Parse(dataStr, &why);
  const bool isNull = parsedJson && parsedJson->is_null();
  if (!isNull) {
    if (collectionName == LevelData) {
      read = ParseDocument(dataStr, parsed.level.emplace(), &why);
    } else if (collectionName == PlayerData) {
      read = ParseDocument(dataStr, parsed.player.emplace(), &why);
    } else if (collectionName == DailyChallengeData) {
      read = ParseDocument(dataStr, parsed.daily.emplace(), &why);
    } else if (collectionName == CardData) {
      read = ParseDocument(dataStr, parsed.card.emplace(), &why);
    } else {
      known = false;
    }
  }
  // Rejected documents, here and below, leave without a verdict. The pass then cannot complete
  // unless a good reply for that collection still comes; otherwise the timeout discards what the
  // other collections delivered.
  if (isNull || !known) {
    engine::Debug::LogError("data == null 云存档解析失败，集合：" + collectionName + "，文档：" +
                            PrivateText(documentId) + "  dataStr=  " + PrivateText(dataStr));
    return;
  }
  if (!read) {
    engine::Debug::LogError("云存档解析失败，集合：" + collectionName + "，文档：" + PrivateText(documentId) +
                            "，原因：" + PrivateText(why) + " dataStr=  " + PrivateText(dataStr));
    return;
  }

  // True means the cloud copy will replace the local one. An empty document skips the comparison
  // and counts as a local win, so the local data is uploaded in its place.
  const bool isUpdate = Trim(dataStr) != "{}" && !CheckLocalDataIsBeyondServerData(collectionName, parsed);
  // Moved after the comparison, which still reads parsed, and before RecordServerSendData, which
  // may complete the whole pass inside its call and needs this document in place.
  if (parsed.level) pendingServerDataDic.level = std::move(parsed.level);
  if (parsed.player) pendingServerDataDic.player = std::move(parsed.player);
  if (parsed.daily) pendingServerDataDic.daily = std::move(parsed.daily);
  if (parsed.card) pendingServerDataDic.card = std::move(parsed.card);
  ++pendingServerDataDic.count;
  RecordServerSendData(collectionName, isUpdate);
}

// True keeps the local record and leads to an upload; false lets the cloud copy in. The caller
// must have filled the member of parsed that belongs to the collection, as it is read without a
// test.
bool ServerDataManager::CheckLocalDataIsBeyondServerData(const std::string& collectionName,
                                                         const Pending& parsed) const {
  auto& root = _StoreDataControl;
  if (collectionName == LevelData) {
    const int cloud = parsed.level->Level;
    const int max = Consts().CloudMaxLevel;
    if (cloud < 1 || cloud > max) {
      engine::Debug::LogWarning(engine::Format("云存档关卡 {0} 不在 1 到 {1} 之间，以本地为准", cloud, max));
      return true;
    }
    const int local = root && root->PlayData ? root->PlayData->Level : 1;
    // A tie goes to the cloud: with local level 15, cloud level 12 loses, while 15 and 16 are
    // taken. A level outside the range was turned away above, so it cannot overwrite progress.
    return cloud < local;
  }
  if (collectionName == DailyChallengeData) {
    const auto& cloud = parsed.daily->data;
    if (!cloud || !cloud->is_object()) return true;  // no record to take
    auto list = cloud->find(kCompletedDays);
    // A cloud record without the list is still taken. With lists on both sides just their lengths
    // count: five local days against four keep the local record, five against five take the
    // cloud's.
    if (list == cloud->end() || !list->is_array()) return false;
    auto local = LocalRecord(Links().DailyChallenge);
    if (!local || !local->is_object()) return false;
    auto localList = local->find(kCompletedDays);
    return localList != local->end() && localList->is_array() && localList->size() > list->size();
  }
  if (collectionName == PlayerData) {
    const auto ticks = CloudInstallTicks(parsed.player->installTime);
    if (!ticks) {
      engine::Debug::LogWarning("云存档安装时间无效，以本地为准：" + PrivateText(parsed.player->installTime));
      return true;
    }
    const auto& profile = parsed.player->profileLocalData;
    if (!profile || !profile->is_object()) return true;
    const std::int64_t local = root && root->userStoreData ? root->userStoreData->AppInstallTime() : 0;
    // The earlier install wins, and a tie stays local. Without a user record local is 0, which no
    // parsed tick count can undercut, so the local side is kept.
    return *ticks >= local;
  }
  if (collectionName == CardData) {
    const auto& cloud = parsed.card->cardLocalData;
    if (!cloud || !cloud->is_object()) return true;  // no record to take
    const std::int64_t local = IntMember(LocalRecord(Links().Card), kCardUploadTime).value_or(0);
    // The later upload stamp wins and a tie stays local. A missing stamp reads as 0, so two
    // unstamped records also keep the local one.
    return local >= IntMember(cloud, kCardUploadTime).value_or(0);
  }
  return true;
}

void ServerDataManager::RecordServerSendData(const std::string& collectionName, bool isUpdate) {
  const int total = static_cast<int>(CollectionNames().size());
  engine::Debug::LogWarning(
      engine::Format(">>>>>>RecordServerSendData collectionName {0} isUpdate {1} ", collectionName, isUpdate) +
      engine::Format(" {0} {1}  {2} {3}", isReceivingServerData, IsRefreshGame_OnGetAllServerData,
                     static_cast<int>(recordUpdatedLocalDataDic.size()), total));
  if (!isReceivingServerData) return;
  // emplace does not overwrite, so a collection's first verdict stands and a repeat cannot raise
  // the count that completes the pass.
  recordUpdatedLocalDataDic.emplace(collectionName, isUpdate);
  if (static_cast<int>(recordUpdatedLocalDataDic.size()) == total) OnGetAllServerDataFinish();
}

void ServerDataManager::OnGetServerDataTimeout() {
  // Both the timer and the clock check on a late reply can lead here; this test stops a second
  // failure message for the same pass.
  if (!isReceivingServerData) return;
  engine::Debug::LogWarning(engine::Format(">>>>>>云存档同步失败： {0} 秒内未收齐数据，已收到 {1} 份，清除本次暂存。",
                                           Consts().ServerDataTimeOut, pendingServerDataDic.count));
  // Read before ClearRecordData resets it. The pass is cleared before the message goes out, so a
  // handler that begins a new pass does not have it wiped.
  const bool refresh = IsRefreshGame_OnGetAllServerData;
  ClearRecordData();
  MessageHandler::Dispatch(MessageType::OnGetServerAllDataFailed);
  if (refresh) Zelmo::ToastPanelUI::Show(engine::Localization::Get(kLoadingFailed), kLoadingFailed);
}

void ServerDataManager::OnGetAllServerDataFinish() {
  StopTimer();
  isReceivingServerData = false;
  const bool refresh = IsRefreshGame_OnGetAllServerData;

  // An empty slot leaves the copy cached earlier in place.
  if (pendingServerDataDic.level) gameServerData.LevelData = pendingServerDataDic.level;
  if (pendingServerDataDic.player) gameServerData.PlayerData = pendingServerDataDic.player;
  if (pendingServerDataDic.daily) gameServerData.dailyLevelData = pendingServerDataDic.daily;
  if (pendingServerDataDic.card) gameServerData.CardData = pendingServerDataDic.card;
  // The cached copies now come from the cloud and no longer mirror the live records. This has to
  // precede the loop below, because PushLocalDataToServer merges cloud values in just when these
  // flags are false.
  gameServerData.levelLive = false;
  gameServerData.playerLive = false;
  for (const auto& name : CollectionNames()) gameServerData.UpdateCollectionNames(name);

  std::vector<std::string> taken;
  for (const auto& name : CollectionNames()) {
    auto it = recordUpdatedLocalDataDic.find(name);
    if (it != recordUpdatedLocalDataDic.end() && it->second) {
      UpdateLocalData(name);
      taken.push_back(name);
    } else {
      PushLocalDataToServer(name);
    }
  }
  // Saved once, after the whole merge, so the file does not hold a half-merged state, and before
  // the messages that announce the result.
  auto* store = GameManager::Instance()->StoreDataManager.get();
  if (store) {
    store->Save();
    // The no-ads state the merge may have turned on lives in the preferences.
    engine::Preferences::Save();
  } else {
    engine::Debug::LogError("[ServerDataManager] no save store; the merge is not saved");
  }
  engine::Debug::LogWarning(">>>>>>OnGetAllServerDataFinish  服务器全部数据更新完");

  for (const auto& name : taken) {
    if (name == PlayerData) MessageHandler::Dispatch(MessageType::OnGetServerPlayerData);
    MessageHandler::Dispatch(MessageType::OnGetServerDataSuccessful, name);
  }
  // Resets the refresh flag, which is why a copy was taken at the top.
  ClearRecordData();
  MessageHandler::Dispatch(MessageType::OnGetServerAllDataSuccessful);
  if (refresh) Refresh(refresh);
}

// Brings the screens in line with the merged data. Feature data is refreshed first, so that the
// windows opened afterwards read the new state. What follows depends on the level: a won level is
// left alone, a running daily challenge goes on, another running level is replaced by the normal
// one, and otherwise the main window is rebuilt.
void ServerDataManager::Refresh(bool) {
  engine::Debug::LogWarning(">>>>>>OnGetAllServerDataFinish  服务器全部数据更新完，更新游戏 ");
  auto& links = Links();
  if (links.RefreshJourneyItems) links.RefreshJourneyItems();
  if (links.ReloadCards) links.ReloadCards();
  if (links.UpdateRankOnServerData) links.UpdateRankOnServerData();
  GameManager* game = GameManager::Instance();
  // The result flow leads on with the merged level once the level is won.
  if (game->GameState == GameStatus::Won) return;
  if (InLevel(game->GameState)) {
    if (game->gameMode == GameMode::DailyChallenge) {
      if (links.OnGetServerDataFinish_InGame) links.OnGetServerDataFinish_InGame();
      return;
    }
    if (game->gameMode == GameMode::SpecialLevel_LimitedTime && links.ClearLimitedTimeLevel) links.ClearLimitedTimeLevel();
    if (game->gameMode == GameMode::SpecialLevel_Gold && links.ClearGoldLevel) links.ClearGoldLevel();
    if (links.CloseGameUI) links.CloseGameUI();
    // The level starts once the old window is really gone, so that the two do not overlap.
    AfterWindowGone("GameUI", [] { GameManager::Instance()->StartNormalLevel(); }).Forget();
    return;
  }
  if (links.CloseMainUI) links.CloseMainUI();
  AfterWindowGone("CanvasPanel_Main", [] {
    // Fetched again when the wait ends, because a state reset in the meantime may have emptied the
    // links.
    if (auto& open = CloudLinks::Get().OpenMainUI) open();
  }).Forget();
}

// Writes the cached cloud copy over the local records. The cache slot of the named collection must
// be filled, since it is dereferenced without a test; OnGetAllServerDataFinish fills it before
// calling.
void ServerDataManager::UpdateLocalData(const std::string& collectionName) {
  auto& root = _StoreDataControl;
  auto& links = Links();
  if (collectionName == LevelData) {
    const auto& cloud = *gameServerData.LevelData;
    if (root && root->PlayData) {
      localLevel = root->PlayData->Level;
      root->PlayData->Level = cloud.Level;
    }
    // The level is held in two places, the play record and the game manager, and both must change
    // together.
    GameManager::Instance()->currentLevel = cloud.Level;
    UpdateLocalPropData(cloud.propStoreData ? &*cloud.propStoreData : nullptr);
  } else if (collectionName == DailyChallengeData) {
    const auto& data = gameServerData.dailyLevelData->data;
    if (data && links.DailyChallenge.Installed()) ReplaceRecord(links.DailyChallenge, *data, DailyChallengeData);
  } else if (collectionName == PlayerData) {
    const auto& cloud = *gameServerData.PlayerData;
    if (cloud.vip == 1 && links.SetNoAd) links.SetNoAd(true);
    if (cloud.profileLocalData && cloud.profileLocalData->is_object() && links.Profile.Installed()) {
      // A copy, so the corrections below reach the feature's record while the cached cloud
      // document stays as received.
      Json profile = *cloud.profileLocalData;
      if (auto id = IntMember(profile, kAvatarId); id && *id <= 0) {
        engine::Debug::LogError(engine::Format("玩家头像编号格式错误：{0}", *id));
        profile[kAvatarId] = 1;
      }
      const auto local = IntMember(LocalRecord(links.Profile), kOneLifePassLevel);
      const auto remote = IntMember(profile, kOneLifePassLevel);
      // This value is not allowed to fall: local 8 against cloud 5 keeps 8. If either side lacks
      // it, the cloud profile goes in unchanged.
      if (local && remote && *remote < *local) {
        engine::Debug::LogWarning("本地一命通关数据大于云端, 以本地为准");
        profile[kOneLifePassLevel] = *local;
      }
      ReplaceRecord(links.Profile, profile, PlayerData);
    }
    // CloudInstallTicks would turn an empty text into the year 1900, which is good for comparing
    // but not for storing, so an empty time keeps the local date.
    if (!cloud.installTime.empty() && root && root->userStoreData) {
      if (auto ticks = CloudInstallTicks(cloud.installTime)) {
        root->userStoreData->installTime =
            ScriptsCode::IsoDateTime(engine::DateTime(*ticks, engine::DateTimeKind::Local));
      }
    }
  } else if (collectionName == CardData) {
    const auto& card = gameServerData.CardData->cardLocalData;
    // A record without a positive upload stamp is not taken over. A positive one also proves that
    // card holds an object, which makes *card valid below.
    if (IntMember(card, kCardUploadTime).value_or(0) > 0) {
      engine::Debug::Log("卡牌云存档覆盖本地");
      ReplaceRecord(links.Card, *card, CardData);
    }
  } else {
    engine::Debug::LogError("本地同步失败，未知集合：" + collectionName);
  }
}

void ServerDataManager::UpdateLocalPropData(const ScriptsCode::PropStoreData* cloud) {
  if (!cloud) return;
  auto& links = Links();
  if (!links.GetPropCount || !links.UpdatePropCount) return;
  for (int kind = static_cast<int>(PropType::RollBack); kind <= static_cast<int>(PropType::UnlimitPower); ++kind) {
    // The result is dropped on purpose: reading a count applies defaults and the life refill, so
    // the comparison below works on up-to-date local counts.
    links.GetPropCount(static_cast<PropType>(kind));
  }
  auto& root = _StoreDataControl;
  if (!root || !root->PropStore) return;
  std::vector<std::pair<PropType, int>> local;
  // Copied out first, because UpdatePropCount may change the dictionary while it is being walked.
  for (const auto& [type, data] : root->PropStore->PropDataDict) local.emplace_back(type, data.Count);
  for (const auto& [type, count] : local) {
    auto it = cloud->PropDataDict.find(type);
    // A cloud count is forced into range before use: -3 becomes 0, and a count above the cap
    // becomes the cap. The merge then just raises counts, so local 4 against cloud 7 gives 7,
    // while local 7 against cloud 4 stays.
    const int remote = it == cloud->PropDataDict.end() ? 0 : std::clamp(it->second.Count, 0, Consts().CloudMaxCountOf(type));
    if (count >= remote) continue;
    engine::Debug::LogWarning(engine::Format(">>>>>> UpdateLocalPropData propType:{0}  serverCount {1}  local count:{2}",
                                             engine::EnumToString(type), remote, count));
    links.UpdatePropCount(type, remote);
  }
}

ServerDataLevel ServerDataManager::getLevelData() const {
  ServerDataLevel doc;
  auto& root = _StoreDataControl;
  if (root && root->PlayData) doc.Level = root->PlayData->Level;
  if (root && root->PropStore) doc.propStoreData = *root->PropStore;
  return doc;
}

// Built from the live state at the moment of the call. Without a user record installTime stays
// empty, which CloudInstallTicks reads as 1900.
ServerDataPlayer ServerDataManager::GetPlayerData() const {
  ServerDataPlayer doc;
  auto& links = Links();
  doc.vip = links.IsNoAD && links.IsNoAD() ? 1 : 0;
  auto& root = _StoreDataControl;
  if (root && root->userStoreData) doc.installTime = std::to_string(root->userStoreData->AppInstallTime());
  doc.profileLocalData = LocalRecord(links.Profile);
  return doc;
}

ServerDataDailyLevel ServerDataManager::GetDailyLevelPlay() const {
  ServerDataDailyLevel doc;
  doc.data = LocalRecord(Links().DailyChallenge);
  return doc;
}

ServerDataCard ServerDataManager::GetCardData() const {
  ServerDataCard doc;
  doc.cardLocalData = LocalRecord(Links().Card);
  return doc;
}

// Uploads one collection from the live records, first merging in cloud values that must not be
// lost. It leaves the cached copy alone; UpdateGameSeverData renews that separately.
void ServerDataManager::PushLocalDataToServer(const std::string& collectionName) {
  auto& links = Links();
  if (!links.CurLoginedType || links.CurLoginedType() == Zelmo::EPlatform::None) {
    engine::Debug::LogWarning("上传云存档失败，第三方账号未登录");
    return;
  }
  std::optional<std::string> text;
  if (collectionName == LevelData) {
    const auto& cached = gameServerData.LevelData;
    // Applies while the cache holds a cloud copy: local 12 against cloud 30 is raised to 30 before
    // the upload. Once the cache mirrors the live records the step is skipped, or power spent
    // since the last upload would be given back.
    if (!gameServerData.levelLive && cached && cached->propStoreData && links.GetPropCount && links.UpdatePropCount) {
      auto it = cached->propStoreData->PropDataDict.find(PropType::Power);
      const int remote = it == cached->propStoreData->PropDataDict.end()
                             ? 0
                             : std::clamp(it->second.Count, 0, Consts().CloudMaxCountOf(PropType::Power));
      const int local = links.GetPropCount(PropType::Power);
      if (local < remote) {
        engine::Debug::LogWarning(engine::Format("本体力({0})小于云端体力({1})，以云端为准", local, remote));
        links.UpdatePropCount(PropType::Power, remote);
      }
    }
    text = Serialise(getLevelData(), collectionName, "ServerDataLevel");
  } else if (collectionName == PlayerData) {
    const auto& cached = gameServerData.PlayerData;
    // A cloud no-ads state is carried over to the local side before the upload, so that a device
    // without it cannot erase it.
    const bool cloudVip = !gameServerData.playerLive && cached && cached->vip == 1;
    if (cloudVip && links.SetNoAd) links.SetNoAd(true);
    if (!gameServerData.playerLive && cached && links.Profile.Installed()) {
      const auto remote = IntMember(cached->profileLocalData, kOneLifePassLevel);
      auto local = LocalRecord(links.Profile);
      const auto localLevel = IntMember(local, kOneLifePassLevel);
      if (remote && localLevel && *remote > *localLevel) {
        engine::Debug::LogWarning("本地一命通关数据小于云端, 以云端为准");
        (*local)[kOneLifePassLevel] = *remote;
        ReplaceRecord(links.Profile, *local, PlayerData);
      }
    }
    // Built after the profile merge above so that it contains the raised value. vip is then set by
    // hand, as the link that reports the no-ads state may be absent.
    ServerDataPlayer doc = GetPlayerData();
    if (cloudVip) doc.vip = 1;
    text = Serialise(doc, collectionName, "ServerDataPlayer");
  } else if (collectionName == DailyChallengeData) {
    text = Serialise(GetDailyLevelPlay(), collectionName, "ServerDataDailyLevel");
  } else if (collectionName == CardData) {
    ServerDataCard doc = GetCardData();
    const std::int64_t now = engine::Clock::UnixSeconds();
    // The stamp goes into the uploaded copy alone. It is remembered in lastCardCloudUpdateTime,
    // and UpdateGameSeverData later writes it into the live record.
    if (doc.cardLocalData && doc.cardLocalData->is_object()) (*doc.cardLocalData)[kCardUploadTime] = now;
    lastCardCloudUpdateTime = now;
    text = Serialise(doc, collectionName, "ServerDataCard");
  } else {
    engine::Debug::LogError("上传云存档失败，未知集合：" + collectionName);
    return;
  }
  if (!text) return;
  if (links.SaveCloudData) links.SaveCloudData(collectionName, *text);
}

void ServerDataManager::TryUpdateServeDataByCollectionName(const std::string& collectionName) {
  // An upload before the cloud state is known could overwrite newer progress unseen, and one
  // during a pass would get ahead of its verdict.
  if (isReceivingServerData || !gameServerData.IsGetServerData(collectionName)) return;
  const auto& names = CollectionNames();
  if (std::find(names.begin(), names.end(), collectionName) == names.end()) return;
  PushLocalDataToServer(collectionName);
  engine::Debug::LogWarning(" >>>>>>上传" + collectionName + "到服务器");
}

// Makes the current live records the cached cloud state, to be called once an upload has been
// acknowledged. The live flags tell PushLocalDataToServer that this copy holds nothing the local
// side lacks.
void ServerDataManager::UpdateGameSeverData(const std::string& collectionName) {
  auto& links = Links();
  if (collectionName == LevelData) {
    gameServerData.LevelData = getLevelData();
    gameServerData.levelLive = true;
  } else if (collectionName == PlayerData) {
    gameServerData.PlayerData = GetPlayerData();
    gameServerData.playerLive = true;
  } else if (collectionName == DailyChallengeData) {
    gameServerData.dailyLevelData = GetDailyLevelPlay();
  } else if (collectionName == CardData) {
    // Giving the live record the uploaded stamp makes both sides equal in the next comparison,
    // where a tie keeps the local cards. The cache is filled afterwards so that it includes the
    // stamp.
    if (auto local = LocalRecord(links.Card); local && local->is_object()) {
      (*local)[kCardUploadTime] = lastCardCloudUpdateTime;
      ReplaceRecord(links.Card, *local, CardData);
    }
    gameServerData.CardData = GetCardData();
  } else {
    // Leaves before the name is added, so an unknown collection does not count as known.
    return;
  }
  gameServerData.UpdateCollectionNames(collectionName);
}
