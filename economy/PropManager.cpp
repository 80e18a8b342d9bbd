/*
 * Reads, grants and spends the player's items directly in the save record, holding no counts
 * itself; only the links lent by other systems are kept, in one static set shared by all
 * instances. A spend runs from UseProp through the unlimited-time check and the recovered balance
 * to ConsumeProp, then to the quest and analytics reports. Grants go through AddProp, except card
 * packs, which are drawn at once through a link. Reading lives may itself write, because recovery
 * is credited when the count is asked for. Count changes from AddProp and ConsumeProp are
 * announced with PropChange; overwrites and recovery are silent.
 */
#include "economy/PropManager.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <limits>

#include "game/save/QuestLinks.h"
#include "core/log/LogUtils.h"
#include "core/message/MessageHandler.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/StateReset.h"
#include "engine/text/EnumTable.h"
#include "engine/text/Format.h"
#include "game/save/StoreDataControl.h"
#include "game/state/GameManager.h"
#include "runtime/assets/GameResourceManager.h"
#include "economy/FlyEffects.h"
#include "services/ab/GameABTestManager.h"
#include "services/analytics/LogServer.h"

namespace ScriptsCode::Manager {

using GameEnum::EFromPlace;
using Message::MessageHandler;
using Message::MessageType;

namespace {

PropManager::Links& TheLinks() {
  static PropManager::Links links;
  // The reset hook is registered once, on first use. A state reset empties every link, so their
  // owners have to install them again afterwards.
  static const bool registered = [] {
    engine::StateReset::Add("PropManager.Links", [] { TheLinks() = {}; });
    return true;
  }();
  (void)registered;
  return links;
}

int SaturatingAdd(int a, int b, int limit) {
  // Summed in 64 bits so the addition cannot wrap: 2147483600 + 100 with a limit of INT_MAX gives
  // 2147483647.
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, limit));
}

void PostChange(PropType type, int count) { MessageHandler::Dispatch(MessageType::PropChange, type, count); }

}  // namespace

PropManager& PropManager::Get() {
  if (auto& own = GameManager::Instance()->PropManager) return *own;
  static PropManager shared;
  return shared;
}

// Replaces the whole set, so members left empty in the argument are lost. To change a single link,
// write through GetLinks.
void PropManager::SetLinks(Links links) { TheLinks() = std::move(links); }
PropManager::Links& PropManager::GetLinks() { return TheLinks(); }

void PropManager::Initialize(const std::shared_ptr<StoreDataControl>& /*storeDataControl*/) {
  // The quests count spends through their links (the flow installs them).
}

PropStoreData* PropManager::propStoreData() const {
  auto& root = GameManager::Instance()->StoreDataControl;
  if (!root) {
    engine::Debug::LogError("[PropManager] no save record");
    return nullptr;
  }
  // An absent store is created empty, so callers only need to handle a missing save record. The
  // returned pointer leads into the record; fetch it again instead of keeping it across a
  // replacement.
  if (!root->PropStore) root->PropStore.emplace();
  return &*root->PropStore;
}

UserStoreData* PropManager::userStoreData() const {
  auto& root = GameManager::Instance()->StoreDataControl;
  if (!root) {
    engine::Debug::LogError("[PropManager] no save record");
    return nullptr;
  }
  if (!root->userStoreData) root->userStoreData.emplace();
  return &*root->userStoreData;
}

const ::GameConstConfigs& PropManager::Consts() const {
  static const ::GameConstConfigs fallback;
  auto* resources = GameResourceManager::I();
  // Until the configuration is loaded, the default-constructed constants are used, so callers get
  // a usable reference at any time.
  if (!resources || !resources->GameCommonConfigs) return fallback;
  return *resources->GameCommonConfigs->GameConstConfigs;
}

int64_t PropManager::NowTicks() { return engine::Clock::Now().Ticks(); }

int PropManager::MaxCountOf(PropType type) const {
  // A negative configured maximum counts as 0, which keeps the clamp ranges built on it valid.
  if (type == PropType::Power) return std::max(0, Consts().powerProp_MaxCount);
  return INT_MAX;
}

PropData* PropManager::GetPropData(PropType type) {
  PropStoreData* store = propStoreData();
  if (!store) return nullptr;
  auto it = store->PropDataDict.find(type);
  // The first read of a type stores its default count, so even a read can change the record.
  // AddProp makes its own entry at 0 instead.
  if (it == store->PropDataDict.end()) {
    it = store->PropDataDict.emplace(type, PropData(type, GetDefaultCount(type))).first;
  }
  return &it->second;
}

int PropManager::GetDefaultCount(PropType type) const { return Consts().DefaultCountOf(type); }

int PropManager::GetPropCount(PropType type) {
  PropData* data = GetPropData(type);
  if (!data) return 0;
  // Lives that came back with time must be credited before the count is read. Code that takes the
  // count from GetPropData directly sees the value before that credit.
  if (type == PropType::Power) CheckPowerRecovery(*data);
  return data->Count;
}

void PropManager::AddProps(const std::vector<PropData>& props, EFromPlace place) {
  // The place is passed on for coins only, since AddProp traces income for no other type. Packs
  // need their quality, which AddProp does not take, so they have a path of their own.
  for (const PropData& p : props) {
    if (p.Type == PropType::Gold) {
      AddProp(PropType::Gold, p.Count, place);
    } else if (p.Type == PropType::CardPackage) {
      AddCardPackage(p.CardPackageQuality, p.Count);
    } else {
      AddProp(p.Type, p.Count, EFromPlace::None);
    }
  }
}

void PropManager::AddProp(PropType type, int count, EFromPlace place) {
  const std::string name = engine::EnumToString(type);
  // Zero and negative amounts stop here, so a grant cannot lower a count.
  if (count <= 0) {
    engine::Debug::LogError(name + ", 增加的道具数量为空");
    return;
  }
  if (type == PropType::CardPackage) {
    engine::Debug::LogError("添加道具" + name + "失败！！");
    return;
  }
  PropStoreData* store = propStoreData();
  if (!store) return;
  // A grant before the first read starts from 0: the default is never given.
  auto it = store->PropDataDict.find(type);
  if (it == store->PropDataDict.end()) it = store->PropDataDict.emplace(type, PropData(type, 0)).first;
  PropData& data = it->second;

  // Unlimited time is kept as an end moment in the user record, not as a count: the stored count
  // stays unchanged and no PropChange is posted.
  if (type == PropType::UnlimitPower) {
    UserStoreData* user = userStoreData();
    if (!user) return;
    const float hours = static_cast<float>(count) * Consts().UnlimiteTime;
    // Time is added to whichever is later, the current end or now. With 30 minutes left, a grant
    // of one hour ends 90 minutes from now; after an expired end it lasts just the hour.
    const int64_t start = std::max(user->UnlimitPowerEndTime, NowTicks());
    const double span = static_cast<double>(hours) * static_cast<double>(engine::TimeSpan::TicksPerHour);
    // Compared as doubles before the conversion to ticks, so an enormous grant stops at the latest
    // date instead of overflowing. A negative configured length adds nothing.
    const double room = static_cast<double>(engine::DateTime::MaxValue().Ticks() - start);
    user->UnlimitPowerEndTime = span >= room ? engine::DateTime::MaxValue().Ticks()
                                             : start + static_cast<int64_t>(std::max(0.0, span));
    return;
  }

  data.Count = SaturatingAdd(data.Count, count, INT_MAX);
  // Lives beyond the maximum are lost: with a maximum of 5 and 4 in hand, a grant of 3 leaves 5.
  if (type == PropType::Power) data.Count = std::clamp(data.Count, 0, MaxCountOf(PropType::Power));
  // The trace gets the amount granted, not the new total or what fitted under the limit.
  if (type == PropType::Gold && place != EFromPlace::None) LogServer::CoinGetTrace(place, count);
  PostChange(type, data.Count);
}

void PropManager::AddCardPackage(Card::Data::ECardPackageQuality quality, int count) {
  // Packs are not counted in the store. The link draws their cards straight away, so a pack
  // without a grade has nothing to draw from.
  if (quality == Card::Data::ECardPackageQuality::None) {
    LogUtils::LogWarning("card pack of grade None");
    return;
  }
  if (auto& draw = TheLinks().DrawnMultiPack) draw(quality, count);
}

int PropManager::GetPowerConsumeCount(int count) {
  UserStoreData* user = userStoreData();
  // While unlimited time runs, the price of any life spend is 0. The end moment itself no longer
  // counts as inside it.
  if (user && NowTicks() < user->UnlimitPowerEndTime) {
    engine::Debug::Log(engine::Format("当前在无限体力时间内，不消耗体力，结束时间{0:yyyy-MM-dd HH:mm:ss}",
                                      engine::DateTime(user->UnlimitPowerEndTime, engine::DateTimeKind::Local)));
    return 0;
  }
  return count;
}

int PropManager::GetActualUseCount(PropType type, int count) {
  return type == PropType::Power ? GetPowerConsumeCount(count) : count;
}

void PropManager::UseProp(PropType type, int count) {
  if (count < 0) {
    // A negative spend would add.
    engine::Debug::LogError(engine::Format("[PropManager] refused to spend {0} {1}", count, engine::EnumToString(type)));
    return;
  }
  // The price is settled before the balance is checked, so a spend during unlimited time passes
  // with a count of 0 and is still reported as a use.
  count = GetActualUseCount(type, count);
  const int cur = GetPropCount(type);
  // Too small a balance ends the call without a change, a log or a result. Callers that need to
  // know check the count first, as the TryUse methods do.
  if (cur < count) return;
  ConsumeProp(type, cur, count);
  ReportPropUsed(type);
}

// Writes curCount minus consumeCount over the stored value, so curCount has to be a fresh result
// of GetPropCount; a stale one would undo changes made in between.
void PropManager::ConsumeProp(PropType type, int curCount, int consumeCount) {
  int next = curCount - consumeCount;
  if (type == PropType::Power) {
    const int max = MaxCountOf(PropType::Power);
    const int mode = Brantle::GameABTestManager::Instance()->GetGameABLifeSystemConfig();
    // The test group decides what spending the last life leaves. With a maximum of 5 and 1 - 1 =
    // 0, mode 0 leaves 1, mode 1 leaves 0 if the coins cover powerBuy_CoinPrice and otherwise 1,
    // and mode 2 leaves 0. An unlisted mode stores the plain difference.
    switch (mode) {
      case 0:
        next = next <= 0 ? 1 : std::min(next, max);
        break;
      case 1:
        if (next > 0) {
          next = std::min(next, max);
        } else {
          next = GetPropCount(PropType::Gold) >= Consts().powerBuy_CoinPrice ? std::clamp(next, 0, max) : 1;
        }
        break;
      case 2:
        next = std::clamp(next, 0, max);
        break;
      default:
        break;
    }
    UserStoreData* user = userStoreData();
    const int64_t now = NowTicks();
    // Each life spend restarts the recovery timer. On the way through UseProp, GetPropCount has
    // already credited the full intervals, so only the one in progress begins again.
    if (user) user->LastPowerRecoveryTime = now;
    engine::Debug::Log(engine::Format("当前Power道具使用时刻{0}，使用数量{1}, 当前数量{2}", now, consumeCount,
                                      std::clamp(curCount, 1, std::max(1, max))));
  }
  PropData* data = GetPropData(type);
  if (!data) return;
  data->Count = next;
  PostChange(type, next);
}

void PropManager::ReportPropUsed(PropType type) {
  using Zelmo::DailyQuestType;
  // Counts uses, not items: one call adds 1 however many were spent. The daily tally, the link and
  // the analytics trace are for board props only, while the general quest at the end advances for
  // every type, so one undo moves two quests.
  if (IsGameProp(type)) {
    if (UserStoreData* user = userStoreData()) {
      user->useTotalPropCount_Today = SaturatingAdd(user->useTotalPropCount_Today, 1, INT_MAX);
    }
    if (auto& tally = TheLinks().UpdateUsePropData) tally(type, 1);
    LogServer::UsePropTrace(GameManager::Instance()->currentLevel, type);
  }
  using Zelmo::QuestLinks;
  switch (type) {
    case PropType::RollBack: QuestLinks::AddProgress(DailyQuestType::eUseProp_RollBack, 1); break;
    case PropType::Tap: QuestLinks::AddProgress(DailyQuestType::eUseProp_Tap, 1); break;
    case PropType::AddPipe: QuestLinks::AddProgress(DailyQuestType::eUseProp_AddPipe, 1); break;
    default: break;
  }
  QuestLinks::AddProgress(DailyQuestType::eUseProp, 1);
}

void PropManager::UpdatePropCount(PropType type, int count) {
  if (count < 0) {
    engine::Debug::LogError(engine::Format("[PropManager] refused count {0} for {1}", count, engine::EnumToString(type)));
    return;
  }
  PropData* data = GetPropData(type);
  if (!data) return;
  // Lives are capped here too, so an overwrite cannot bring in more than the maximum.
  data->Count = type == PropType::Power ? std::min(count, MaxCountOf(PropType::Power)) : count;
}

void PropManager::SetData(const PropStoreData& data) {
  auto& root = GameManager::Instance()->StoreDataControl;
  if (!root) {
    engine::Debug::LogError("[PropManager] no save record");
    return;
  }
  // The whole store is replaced, so pointers obtained earlier from GetPropData must not be used
  // afterwards.
  root->PropStore = data;
}

bool PropManager::IsGameProp(PropType type) {
  const int v = static_cast<int>(type);
  // Goes by the enum's numbers: 3, 4 and 5 are not board props, everything below or above is.
  // Renumbering PropType changes the answer.
  return v < 3 || v > 5;
}

void PropManager::CheckPowerRecovery(PropData& power) {
  const ::GameConstConfigs& c = Consts();
  const int max = std::max(0, c.powerProp_MaxCount);
  // At the maximum the stamp is left alone. The next spend sets it, so time spent with full lives
  // earns nothing.
  if (power.Count >= max) return;
  UserStoreData* user = userStoreData();
  if (!user) return;
  const int64_t now = NowTicks();
  // A stamp of 0 means the timer never started. Counting from it would fill the lives at once, so
  // the timer starts now.
  if (user->LastPowerRecoveryTime == 0) {
    user->LastPowerRecoveryTime = now;
    return;
  }
  if (c.powerProp_RecoveryInterval <= 0) return;  // no refill rather than a division by zero
  const int64_t interval = static_cast<int64_t>(c.powerProp_RecoveryInterval) * engine::TimeSpan::TicksPerMinute;
  // A stamp in the future (clock set back) gives a negative k: nothing until
  // the clock passes it again.
  const int64_t k64 = (now - user->LastPowerRecoveryTime) / interval;
  // Limited before narrowing to int, since a very long absence over a short interval could exceed
  // the int range.
  const int k = static_cast<int>(std::clamp<int64_t>(k64, INT_MIN, INT_MAX));
  if (k <= 0) return;
  power.Count = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(power.Count) + k, 0, max));
  if (power.Count < max) {
    // The stamp moves by whole intervals only, which keeps the started one. With 30-minute
    // intervals, 70 minutes passed, 2 lives and a maximum of 5, two lives are added, the stamp
    // moves 60 minutes and 10 remain credited. At the maximum the remainder is dropped.
    user->LastPowerRecoveryTime += static_cast<int64_t>(k) * interval;
  } else {
    user->LastPowerRecoveryTime = now;
  }
}

engine::SpritePtr PropManager::GetPropSprite(const PropData& data) const {
  std::string name;
  switch (data.Type) {
    case PropType::RollBack: name = "icon_PropRollback"; break;
    case PropType::Tap: name = "icon_PropFaucet"; break;
    case PropType::AddPipe: name = "icon_PropAddBottle"; break;
    case PropType::Gold: name = "icon_Gold"; break;
    case PropType::Power: name = "icon_Power"; break;
    case PropType::UnlimitPower: name = "icon_UnLimitedPower"; break;
    case PropType::NoAd: name = "icon_NoAd"; break;
    case PropType::CardPackage:
      // The icon's number is the grade's enum value, so grade value 3 uses icon_card3; renumbering
      // the grades would mix up the icons.
      name = engine::Format("icon_card{0}", static_cast<int>(data.CardPackageQuality));
      break;
    default: return nullptr;
  }
  return GameResourceManager::I()->GetSpriteFromLocalSpriteAtlas(kAtlas, name);
}

std::string PropManager::GetPropCountText(const PropData& data, const std::string& prefix) const {
  // A prefix made only of spaces counts as none and is left out. A count of 2 packs then reads
  // "x2", while a prefix of "+" gives "+2".
  const bool hasPrefix =
      std::any_of(prefix.begin(), prefix.end(), [](char ch) { return !std::isspace(static_cast<unsigned char>(ch)); });
  std::string text;
  if (data.Type == PropType::CardPackage) {
    text = hasPrefix ? std::to_string(data.Count) : "x" + std::to_string(data.Count);
  } else if (data.Type == PropType::UnlimitPower) {
    text = FlyEffects::GetUnlimiteTimeText(data.Count);
  } else {
    text = std::to_string(data.Count);
  }
  return hasPrefix ? prefix + text : text;
}

bool PropManager::TryUseProp_RollBack() {
  const Links& l = TheLinks();
  // A missing link refuses the undo just like a failed check. All refusals come before the spend,
  // so a prop is not lost on an undo that cannot happen.
  if (!l.MoveStackCount || l.MoveStackCount() <= 0) return false;
  if (!l.CheckCanUseTool || !l.CheckCanUseTool()) return false;
  if (GetPropCount(PropType::RollBack) <= 0) return false;
  // No prop for an undo that would change nothing.
  if (!l.CanPopMove || !l.CanPopMove()) return false;
  UseProp(PropType::RollBack, 1);
  PerformUndoOperation();
  return true;
}

void PropManager::PerformUndoOperation() {
  const Links& l = TheLinks();
  // The selection is released before the move is taken back, so the board is not changed under a
  // selected pipe.
  if (l.TryCancelSelectedPipe) l.TryCancelSelectedPipe();
  if (l.PopMove) l.PopMove();
}

bool PropManager::TryAddPipe() {
  const Links& l = TheLinks();
  if (!l.CheckCanUseTool || !l.CheckCanUseTool()) return false;
  if (GetPropCount(PropType::AddPipe) <= 0) return false;
  // The limit is checked before anything is touched: at the maximum the prop stays with the player
  // and the selection stays as it was.
  if (!l.IsMaxAddPipeCount || l.IsMaxAddPipeCount()) return false;
  if (l.TryCancelSelectedPipe) l.TryCancelSelectedPipe();
  if (l.AddNewPiecePipe) l.AddNewPiecePipe(4);
  UseProp(PropType::AddPipe, 1);
  return true;
}

bool PropManager::TryUseTapProp() {
  const Links& l = TheLinks();
  if (!l.CheckCanUseTool || !l.CheckCanUseTool()) return false;
  // Only answers whether the prop may be used. Nothing is spent here; the caller does that through
  // UseProp.
  return GetPropCount(PropType::Tap) > 0;
}

}  // namespace ScriptsCode::Manager
