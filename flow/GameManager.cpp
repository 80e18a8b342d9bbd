/*
 * Owns the one game object and starts the managers that hang on it. Instance() makes the object on
 * first use under a lock, and InitEnumerator then brings the managers up over several frames, with
 * a guard around its groups so that one failure does not stop the next. It turns isInit on at its
 * very end; until then OnUpdate does nothing and a pause only saves the preferences. Managers are
 * handed the same StoreDataControl, so it has to be set before the routine runs. Pause and quit
 * stamp their times into that record and store it through StoreDataManager.
 */
#include "game/state/GameManager.h"

#include <cstdlib>
#include <exception>
#include <fstream>
#include <mutex>
#include <unistd.h>

#include "collections/bubble/BubbleControl.h"
#include "collections/card/CardManager.h"
#include "collections/dailyquest/DailyQuestManager.h"
#include "collections/magicpotion/MagicPotionManager.h"
#include "collections/profile/ProfileManager.h"
#include "collections/rank/RankManager.h"
#include "core/message/MessageHandler.h"
#include "economy/PropManager.h"
#include "flow/CloudSyncLinks.h"
#include "flow/GameBoardHost.h"
#include "economy/gift/EndlessGiftManager.h"
#include "economy/shop/ShopManager.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/StateReset.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/routine/Waits.h"
#include "engine/text/Format.h"
#include "game/save/GameSettingManager.h"
#include "game/save/QuestLinks.h"
#include "game/save/StoreDataControl.h"
#include "game/save/StoreDataManager.h"
#include "game/save/UserDataManager.h"
#include "game/state/DebugManager.h"
#include "game/state/FrameRateManager.h"
#include "game/state/GameLevelDataHost.h"
#include "game/sync/ServerDataManager.h"
#include "modes/dailychallenge/DailyChallengeManager.h"
#include "modes/goldlevel/GoldLevelManager.h"
#include "modes/journey/JourneyManager.h"
#include "modes/limitedtime/LimitedTimeLevelManager.h"
#include "modes/timedchallenge/TimedChallengeManager.h"
#include "modes/towerclimb/TowerClimbManager.h"
#include "modes/winstreak/WinStreakManager.h"
#include "puzzle/level/DataManager.h"
#include "screens/GameUIHelper.h"
#include "runtime/assets/GameResourceManager.h"
#include "runtime/audio/VibrateManager.h"
#include "services/ab/GameABTestManager.h"
#include "services/account/LoginManager.h"
#include "services/analytics/LogServer.h"
#include "ui/popup/UIPopupManager.h"

using ScriptsCode::LogServer;
using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;

namespace {

// State that sits beside the game object, so the hooks can be set before the object exists. The
// mutex guards these fields only; work done through the pointer from Instance() is not covered by
// it.
struct Holder {
  std::mutex lock;
  std::unique_ptr<GameManager> instance;
  std::function<GameBoardRef()> boardLocator;
  std::function<void(const std::string&)> launchFault;
};

Holder& TheHolder() {
  // A function-local static is built on first use, so a call made during static initialization
  // still finds a finished holder.
  static Holder holder;
  return holder;
}

// Runs during static initialization for its side effect, the registration of the reset; the bool
// only gives the lambda something to initialize.
const bool kRegistered = [] {
  engine::StateReset::Add("GameManager", [] { GameManager::ResetForTests(); });
  return true;
}();

// The race reads the player's name and head from the profile, above its layer.
TimedChallenge::RacerProfileSource TimedChallengeProfile() {
  using UI::Window::Profile::ProfileManager;
  // Each function asks its manager when called, so the race sees the present name and head, and
  // filling the source does not itself create the profile manager.
  TimedChallenge::RacerProfileSource source;
  source.ownerName = [] { return ProfileManager::Instance()->GetOwnerName(); };
  source.ownerHeadId = [] { return ProfileManager::Instance()->GetOwnerHeadId(); };
  source.headsCount = [] { return ProfileManager::Instance()->GetAllHeadsCount(); };
  source.randomName = [] { return Zelmo::RankManager::CreateRandomName(); };
  return source;
}

// One manager entry of the start-up groups: a failure is traced and logged
// with the entry's text, and the group goes on.
void Entry(GameManager& game, const char* traceName, const char* errorText, const std::function<void()>& work,
           const char* probe = nullptr) {
  // The probe stands inside the try, so a fault thrown by the test hook takes the same path as a
  // real failure of the work. A separate probe name is needed where entries share a trace name, as
  // the two "InitCoreData" entries do.
  try {
    GameManager::LaunchProbe(probe ? probe : traceName);
    work();
  } catch (const std::exception& e) {
    game.TraceGameLaunchFail(traceName);
    engine::Debug::LogError(engine::Format(errorText, e.what()));
  } catch (...) {
    // A thrown object that is not a std::exception carries no text to print, hence the fixed
    // wording; without this branch it would leave the start-up routine.
    game.TraceGameLaunchFail(traceName);
    engine::Debug::LogError(engine::Format(errorText, "unknown failure"));
  }
}

// Resident memory of the process in bytes (0 when it cannot be read).
long long ProcessMemoryBytes() {
  // The file gives sizes in pages, total first and resident second, so the total must be read to
  // reach the resident count.
  std::ifstream statm("/proc/self/statm");
  long long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  // With 4096-byte pages, 25600 resident pages give 104857600 bytes. The cast keeps the product in
  // 64 bits.
  return resident * static_cast<long long>(sysconf(_SC_PAGESIZE));
}

}  // namespace

// Runs while Instance() holds the holder's lock, which is not recursive. Nothing executed directly
// here may call Instance(), FindBoard() or SetBoardLocator(); the lambdas are only stored and run
// later.
GameManager::GameManager() {
  // The quests are made here with the other managers' owner; what reports
  // to them from below counts through these links.
  Zelmo::QuestLinks::Get() = {
      [](Zelmo::DailyQuestType type, int amount) { Zelmo::DailyQuestManager::Instance()->AddQuestProgress(type, amount); },
      [] { Zelmo::DailyQuestManager::Instance()->IsNewDay = true; }};
  // Every board made from now on talks to this game.
  ScriptsCode::Pipe::InstallGameBoard();
}
// Defined here, where the managers' headers are included, so the owned managers are complete types
// when they are destroyed.
GameManager::~GameManager() = default;

// The caller gets a plain pointer without ownership. It stays valid until ResetForTests, so it
// should not be kept across a reset.
GameManager* GameManager::Instance() {
  (void)kRegistered;
  auto& holder = TheHolder();
  std::lock_guard lock(holder.lock);
  if (!holder.instance) holder.instance = std::make_unique<GameManager>();
  return holder.instance.get();
}

void GameManager::ResetForTests() {
  // Declared outside the locked block so that the game is destroyed after the lock is released; a
  // destructor that reached Instance() under the lock would block on it.
  std::unique_ptr<GameManager> gone;
  {
    auto& holder = TheHolder();
    std::lock_guard lock(holder.lock);
    // The move leaves the holder's pointer null, so the next Instance() makes a fresh game.
    gone = std::move(holder.instance);
    // The hooks go with the game: after a reset FindBoard returns an empty reference until a
    // locator is set again.
    holder.boardLocator = nullptr;
    holder.launchFault = nullptr;
  }
}

void GameManager::SetLaunchFaultForTests(std::function<void(const std::string&)> fault) {
  auto& holder = TheHolder();
  std::lock_guard lock(holder.lock);
  holder.launchFault = std::move(fault);
}

void GameManager::LaunchProbe(const std::string& where) {
  // The hook is copied under the lock and called outside it, so it may use the game object or
  // throw without holding the mutex.
  std::function<void(const std::string&)> fault;
  {
    auto& holder = TheHolder();
    std::lock_guard lock(holder.lock);
    fault = holder.launchFault;
  }
  if (fault) fault(where);
}

void GameManager::SetBoardLocator(std::function<GameBoardRef()> locator) {
  auto& holder = TheHolder();
  std::lock_guard lock(holder.lock);
  holder.boardLocator = std::move(locator);
}

GameBoardRef GameManager::FindBoard() {
  // Same copy-then-call order as in LaunchProbe. It matters more here, because the locator may
  // have to make the board, and that work can come back to Instance().
  std::function<GameBoardRef()> locator;
  {
    auto& holder = TheHolder();
    std::lock_guard lock(holder.lock);
    locator = holder.boardLocator;
  }
  // With no locator set the result is an empty reference, which callers must test through get().
  return locator ? locator() : GameBoardRef{};
}

namespace {

// The game's level-data host with the modes above the game: a limited-time
// record picks its configuration when it is set up.
class FlowLevelDataHost : public GameLevelDataHost {
public:
  void InitLimitedTimeLevel(Data::NewLevelData& levelData) override {
    ::LimitedTimeLevelManager::Instance()->Init(levelData);
  }
};

}  // namespace

GameLevelDataHost& GameManager::LevelDataHost() {
  // Made on the first request and kept, so later calls return the same host. There is no lock
  // around this check.
  if (!levelDataHost_) levelDataHost_ = std::make_unique<FlowLevelDataHost>();
  return *levelDataHost_;
}

// ---- getters -------------------------------------------------------------------

::GameCommonConfigs* GameManager::GameCommonConfigs() {
  auto& configs = GameResourceManager::I()->GameCommonConfigs;
  // Can be null while the resource manager has no configs, which is why SoundResourcesConfigs and
  // Consts test it.
  return configs.get();
}

ScriptsCode::SoundResourcesConfigs* GameManager::SoundResourcesConfigs() {
  auto* hub = GameCommonConfigs();
  return hub ? &hub->soundResourcesConfigs : nullptr;
}

::GoldLevelManager* GameManager::GoldLevelManager() { return ::GoldLevelManager::Instance(); }

::DataManager* GameManager::dataManager() { return Instance()->DataManager.get(); }

const ::GameConstConfigs& GameManager::Consts() const {
  // Stands in when there is no hub. Being static, it lets the function return a reference that
  // stays valid after the call.
  static const ::GameConstConfigs defaults{};
  auto* hub = GameCommonConfigs();
  return hub ? *hub->GameConstConfigs : defaults;
}

int GameManager::DifficultStartLevel() { return Instance()->Consts().DifficultStartLevel; }
int GameManager::DifficultInterval() { return Instance()->Consts().DifficultInterval; }

ScriptsCode::PlayData* GameManager::Play() const {
  // Null when either the control or its record is missing. Otherwise it points into the control's
  // own record, so writes through it change that record and not a copy.
  return StoreDataControl && StoreDataControl->PlayData ? &*StoreDataControl->PlayData : nullptr;
}

ScriptsCode::UserStoreData* GameManager::User() const {
  return StoreDataControl && StoreDataControl->userStoreData ? &*StoreDataControl->userStoreData : nullptr;
}

bool GameManager::IsLevel1_UseBigPipe(int levelId) const {
  return Brantle::GameABTestManager::Instance()->IsUseSpecialLevel_Level1() && levelId == 1;
}

bool GameManager::IsUseSpecialLevel_CurLevel(int level) const {
  // Both sides must agree: the gold-level manager has to accept the level, and the test value has
  // to be above 0.
  return ::GoldLevelManager::Instance()->IsUseSpecialLevel(level) &&
         Brantle::GameABTestManager::Instance()->GetIsOpenSpecialLevel() > 0;
}

void GameManager::SetFrame_60() { FrameRateManager::I()->SetFrameRate(60); }

void GameManager::SetFrame_30() { FrameRateManager::I()->SetFrameRate(30); }

void GameManager::TraceGameLaunchFail(const std::string& step) { LogServer::TraceGameLaunchFail(step); }

// ---- manager start-up --------------------------------------------------------------

void GameManager::InitLevelDataByLocalData() {
  auto& root = engine::Require(StoreDataControl, "GameManager.StoreDataControl");
  currentLevel = engine::Require(root.PlayData ? &*root.PlayData : nullptr, "StoreDataControl.PlayData").Level;
  // A debug level above 0 wins over the saved one: with 12 saved, a debug level of 50 starts at
  // 50, and 0 keeps 12. The saved record is not changed here.
  if (const int debugLevel = DebugManager::I()->DebugLaunchLevel(); debugLevel > 0) currentLevel = debugLevel;
}

engine::Routine GameManager::InitEnumerator() {
  // Passed as a function, so a trace takes the level current at the time it is written, not the
  // one at launch.
  LogServer::SetCurrentLevelSource([] { return GameManager::Instance()->currentLevel; });

  // The level goes first, in a guard of its own: a failing manager below must
  // not leave the level at 1, or the next win would save level 2 over it.
  Entry(*this, "InitCoreData", "[GameManager] 核心数据初始化失败: {0}", [this] { InitLevelDataByLocalData(); }, "InitLevelDataByLocalData");
  // The steps share one guard, so a throw skips the rest of this entry but keeps what was already
  // made. RankManager and CardManager are only created here; their Initialize and Init calls come
  // in later entries, which must stay after this one.
  Entry(*this, "InitCoreData", "[GameManager] 核心数据初始化失败: {0}", [this] {
    RankManager = std::make_unique<Zelmo::RankManager>();
    CardManager = std::make_unique<Card::Logic::CardManager>();
    // Packs granted through the store are drawn at once; the completion
    // popups take their rewards from the collection.
    ScriptsCode::Manager::PropManager::GetLinks().DrawnMultiPack = [](Card::Data::ECardPackageQuality quality, int count) {
      // The game is looked up at call time instead of captured, so the link never points at a game
      // that was reset; the test covers one without a card collection.
      if (auto& cards = GameManager::Instance()->CardManager) cards->DrawnMultiPack(quality, count);
    };
    ScriptsCode::Manager::UIPopupManager::SetCardCompleteRewardSource(
        []() -> std::shared_ptr<Card::Logic::CardCompleteRewardInfo> {
          auto& cards = GameManager::Instance()->CardManager;
          return cards ? cards->GetCardCompleteRewardInfo() : nullptr;
        });
    // A second probe point inside the entry lets a test fail the start-up between the card links
    // and the shop.
    LaunchProbe("ShopManager.Init");
    ScriptsCode::Manager::ShopManager::Instance()->Init();
    UserDataManager = std::make_unique<ScriptsCode::UserDataManager>();
    // Both day-change callbacks are set before Initialize and OnStart, so a change noticed in
    // either call already has its handler.
    UserDataManager->OnDayChangeWhileRunning = [] { ScriptsCode::Manager::GameUIHelper::Instance()->UpdateBubbleData(); };
    UserDataManager->OnDayChangeAtLaunch = [] { Zelmo::BubbleControl::UpdateRecord(); };
    engine::Require(StoreDataControl, "GameManager.StoreDataControl");
    UserDataManager->Initialize(StoreDataControl);
    UserDataManager->OnStart();
  });
  // Gives the frame back between groups, so the start-up work is spread out instead of holding up
  // one long frame.
  co_await engine::NextFrame();

  Entry(*this, "InitVibrateManager", "[GameManager] VibrateManager 初始化失败: {0}", [this] {
    VibrateManager = std::make_unique<Vibrate::VibrateManager>();
    // Needs the setting manager to exist already, since the first vibration state comes from the
    // saved setting.
    VibrateManager->Initialize(engine::Require(GameSettingManager, "GameManager.GameSettingManager").IsVibrateSettingOn());
  });
  Entry(*this, "InitPropManager", "[GameManager] PropManager 初始化失败: {0}", [this] {
    PropManager = std::make_unique<ScriptsCode::Manager::PropManager>();
    auto& links = ScriptsCode::Manager::PropManager::GetLinks();
    // The undo stack belongs to the game, so the props reach it through these links. They are
    // filled before Initialize so that it finds them in place.
    links.MoveStackCount = [] { return GameManager::Instance()->MoveStackCount(); };
    links.CanPopMove = [] { return GameManager::Instance()->CanPopMove(); };
    links.PopMove = [] { GameManager::Instance()->PopMove(); };
    PropManager->Initialize(StoreDataControl);
  });
  co_await engine::NextFrame();

  Entry(*this, "InitWinStreakManager", "[GameManager] WinStreakManager 初始化失败: {0}", [this] {
    WinStreakManager = std::make_unique<UI::Window::WinStreakUI::WinStreakManager>();
    WinStreakManager->Initialize();
  });
  Entry(*this, "InitDailyQuestManager", "[GameManager] DailyQuest/DailyChallenge 初始化失败: {0}", [this] {
    // Quests and daily challenge share a guard: if the quests fail, the challenge is not
    // initialized in this launch.
    Zelmo::DailyQuestManager::Instance()->Init();
    Zelmo::DailyChallengeManager::Instance()->Initialize(StoreDataControl);
  });
  Entry(*this, "InitJourneyManager", "[GameManager] JourneyManager 初始化失败: {0}",
        [] { Zelmo::JourneyManager::Instance()->InitData(); });
  Entry(*this, "InitProfileManager", "[GameManager] ProfileManager 初始化失败: {0}",
        [] { UI::Window::Profile::ProfileManager::Instance()->Init(); });
  Entry(*this, "InitRankManager", "[GameManager] RankManager 初始化失败: {0}",
        [this] { engine::Require(RankManager, "GameManager.RankManager").Initialize(StoreDataControl); });
  Entry(*this, "InitTimedChallengeManager", "[GameManager] TimedChallengeManager 初始化失败: {0}", [this] {
    TimedChallengeManager = std::make_unique<TimedChallenge::TimedChallengeManager>();
    // The name source and the profile must be in place before Init, which may already need them.
    TimedChallengeManager->nameSource = &Zelmo::RankNameFile::Load;
    TimedChallengeManager->profile = TimedChallengeProfile();
    TimedChallengeManager->Init(StoreDataControl);
  });
  Entry(*this, "InitEndlessGiftManager", "[GameManager] EndlessGiftManager 初始化失败: {0}", [this] {
    EndlessGiftManager = std::make_unique<Zelmo::EndlessGiftManager>();
    EndlessGiftManager->Init(StoreDataControl);
  });
  Entry(*this, "InitCardManager", "[GameManager] CardManager 初始化失败: {0}",
        [this] { engine::Require(CardManager, "GameManager.CardManager").Init(StoreDataControl); });
  co_await engine::NextFrame();

  Entry(*this, "InitTowerClimbManager", "[GameManager] TowerClimbManager 初始化失败: {0}", [this] {
    TowerClimbManager = std::make_unique<Zelmo::TowerClimbManager>();
    TowerClimbManager->Init(StoreDataControl);
  });
  co_await engine::NextFrame();

  Entry(*this, "InitMagicPotionManager", "[GameManager] MagicPotionManager 初始化失败: {0}", [this] {
    MagicPotionManager = std::make_unique<UI::Window::MagicPotion::MagicPotionManager>();
    MagicPotionManager->Init(StoreDataControl);
  });
  co_await engine::NextFrame();

  // The links go in before the server data manager is made, so that it starts with them present.
  Brantle::Game::InstallCloudSyncLinks();
  ServerDataManager = std::make_unique<::ServerDataManager>();
  ServerDataManager->Init(StoreDataControl);
  LoginManager = std::make_unique<Zelmo::LoginManager>();
  // Set last, since it opens OnUpdate and the saving part of OnApplicationPause; listeners of
  // those messages can count on every entry above having been tried.
  isInit = true;
}

// ---- frame, pause, quit ------------------------------------------------------------

void GameManager::OnUpdate() {
  if (!isInit) return;
  MessageHandler::Dispatch(MessageType::Update);
}

// Needs a user record and does not test for it; both callers check User() first. The times are
// kept as text, one from the clock and one from the uptime.
void GameManager::StampQuitTimes() {
  auto* user = User();
  user->lastQuitTime = std::to_string(engine::Clock::Now().Ticks());
  user->lastQuitCPUTime = std::to_string(engine::Clock::UptimeMilliseconds());
}

void GameManager::OnApplicationPause(bool paused) {
  // Comes before the isInit test, so preferences are saved even when the app is paused in the
  // middle of start-up, and on resume as well.
  engine::Preferences::Save();
  if (!isInit) return;
  if (paused) {
    // A launch whose save step failed has no record to stamp or store.
    if (User() && StoreDataManager) {
      // The stamps must precede Save, or the stored record would carry the times of an earlier
      // pause.
      StampQuitTimes();
      StoreDataManager->Save();
    } else {
      engine::Debug::LogError("[GameManager] no save record or store; the pause is not saved");
    }
  }
  // Sent for both pausing and resuming, with the flag telling which, and also when the save was
  // refused.
  MessageHandler::Dispatch(MessageType::ApplicationPause, paused);
}

void GameManager::OnApplicationQuit() {
  // Unlike the pause, this does not look at isInit; a record and a store are enough to save.
  if (!User() || !StoreDataManager) {
    engine::Debug::LogError("[GameManager] no save record or store; the quit is not saved");
    return;
  }
  StampQuitTimes();
  StoreDataManager->Save();
}

engine::Routine GameManager::DoGC(std::function<void()> callback) {
  co_await engine::NextFrame();
  // No managed heap to collect here: the frame stays as the pacing of the clean-up.
  co_await engine::NextFrame();
  auto unload = engine::Resources::UnloadUnusedAssets();
  // A null handle counts as finished, so the wait ends at once when there is nothing to unload.
  // The lambda holds its own copy of the handle.
  std::function<bool()> done = [unload] { return !unload || unload->isDone(); };
  co_await engine::WaitUntil(done);
  co_await engine::NextFrame();
  if (callback) callback();
  // The figure is the resident size at this moment, after the callback has run, in whole
  // megabytes: 157286400 bytes print as 150.
  engine::Debug::Log(engine::Format("关卡GC完成，内存释放：{0}MB", ProcessMemoryBytes() / 1048576));
}
