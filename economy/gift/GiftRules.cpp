// The home page's two gift rules, kept on the popup manager (ui/ declares
// them; their inputs live up here with the economy).
#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

#include "economy/PropManager.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "game/save/StoreDataControl.h"
#include "game/state/DebugManager.h"
#include "game/state/GameManager.h"
#include "runtime/config/features/PlayerReturnRewardConfig.h"
#include "services/ab/GameABTestManager.h"
#include "ui/popup/UIPopupManager.h"

namespace ScriptsCode::Manager {

namespace {

template <class T>
bool ReadWhole(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

bool UIPopupManager::ShouldGetReturnReward() {
  if (isHavedReward) return false;
  const Zelmo::PlayerReturnRewardConfig* config = playerReturnRewardConfig();
  if (!config) return false;
  GameManager* game = GameManager::Instance();
  if (game->currentLevel - 1 < config->limitLevel) return false;

  int64_t quitTicks = 0;
  // A number past the date range would wrap into a date that never was.
  if (!ReadWhole(game->lastQuitTime, quitTicks) || quitTicks < engine::DateTime::MinTicks ||
      quitTicks > engine::DateTime::MaxTicks) {
    engine::Debug::LogWarning("日期解析失败，待解析的日期为：" + game->lastQuitTime);
    return false;
  }
  // Calendar days, not 24-hour spans: 23:50 on the 1st to 00:10 on the 4th is three.
  const int64_t quitDay = engine::DateTime(quitTicks).Date().Ticks() / engine::DateTime::TicksPerDay;
  const int64_t today = engine::Clock::Now().Date().Ticks() / engine::DateTime::TicksPerDay;
  const int64_t days = today - quitDay;
  if (days < config->day) return false;

  int32_t quitUptime = 0;
  DebugManager* debug = DebugManager::I();
  if (!(debug && debug->IsDebug) && ReadWhole(game->lastQuitCPUTime, quitUptime)) {
    // A reboot wraps the difference large, which passes.
    const uint32_t span = static_cast<uint32_t>(engine::Clock::UptimeMilliseconds()) - static_cast<uint32_t>(quitUptime);
    const double hours = static_cast<double>(span) / 3'600'000.0;
    if (hours < 1.0) {
      engine::Debug::LogWarning(engine::Format("检测到本地时间篡改! 系统跨度:{0}天, 硬件跨度:{1:F2}小时", days, hours));
      return false;
    }
  }
  GetReturnReward();
  return true;
}

void UIPopupManager::GetReturnReward() {
  isHavedReward = true;
  const Zelmo::PlayerReturnRewardConfig* config = playerReturnRewardConfig();
  if (!config) return;
  PropManager::Get().AddProps(config->rewardList, GameEnum::EFromPlace::BackGiftCoin);
}

bool UIPopupManager::IsShowGiveGiftUI() {
  const auto& root = StoreDataControl::Instance;
  if (!root || !root->userStoreData || root->userStoreData->hasGainGiveGiftReward) return false;
  if (Brantle::GameABTestManager::Instance()->GetGiveGiftShowType() <= 0) return false;
  // Read through the store so a never-read count starts at its default.
  const PropData* addPipe = PropManager::Get().GetPropData(PropType::AddPipe);
  return addPipe && addPipe->Count <= 0;
}

}  // namespace ScriptsCode::Manager
