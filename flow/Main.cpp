#include "flow/Main.h"

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

#include "core/util/GameUtil.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/object/Scene.h"
#include "engine/routine/Waits.h"
#include "engine/text/Format.h"
#include "game/save/GameSettingManager.h"
#include "game/save/StoreDataControl.h"
#include "game/save/StoreDataManager.h"
#include "game/state/GameLevelDataHost.h"
#include "game/state/GameManager.h"
#include "flow/ui/LaunchErrorUI.h"
#include "flow/ui/LoadingUI.h"
#include "modes/goldlevel/GoldLevelManager.h"
#include "puzzle/board/PipeManager.h"
#include "puzzle/level/DataManager.h"
#include "runtime/assets/GameResourceManager.h"
#include "runtime/audio/GameSoundManager.h"
#include "runtime/audio/SoundManager.h"
#include "runtime/audio/VibrateManager.h"
#include "screens/ScreenData.h"
#include "screens/ScreenTemplates.h"
#include "ui/toast/ToastPanelUI.h"
#include "services/ab/GameABTestManager.h"
#include "services/account/LoginManager.h"
#include "services/ads/AdManager.h"
#include "services/analytics/LogServer.h"
#include "services/sdk/DorvickSDK.h"
#include "ui/components/SafeArea.h"
#include "ui/framework/UI_Manager.h"
#include "ui/tutor/TudorLayerTemplate.h"
#include "ui/tutorial/TeachHelper.h"

namespace Brantle::Game {

using ScriptsCode::LogServer;

namespace {

std::int64_t NowTicks() { return engine::Clock::Now().Ticks(); }

float SecondsSince(std::int64_t ticks, std::int64_t now) { return static_cast<float>((now - ticks) * 1e-7); }

// Runs work; a failure is traced under traceName and logged with errorText
// (its "{0}" the failure's text). True when it ran through.
bool RunTraced(Main& main, const std::string& traceName, const std::string& errorText,
               const std::function<void()>& work) {
  std::string failure;
  try {
    GameManager::LaunchProbe(traceName);
    work();
    return true;
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "unknown failure";
  }
  main.TraceGameLaunchFail(traceName);
  engine::Debug::LogError(engine::Format(errorText, failure));
  return false;
}

// The lower libraries reach the SDK's network answer, the no-network toast,
// the notch and gesture-bar heights and the haptics' A/B values only
// through these links.
void InstallPlatformLinks() {
  ScriptsCode::Common::GameUtil::SetServices(
      {[] { return Brantle::DorvickSDK::Instance().IsNetworkConnected(); },
       [] { return Zelmo::screendata::Language().NoNetwork; },
       [](const std::string& message, const std::string& key) { Zelmo::ToastPanelUI::Show(message, key); }});
  Brantle::GameUI::Notch::SafeArea::SetSource({[] { return com::zelmo::sdk::ZelmoSdk::Instance().GetNotchHeight(); },
                                               [] { return com::zelmo::sdk::ZelmoSdk::Instance().GetGestureBarHeight(); }});
  Vibrate::VibrateManager::SetABValues({[] { return Brantle::GameABTestManager::Instance()->GetVibrationLevel(); },
                                        [] { return Brantle::GameABTestManager::Instance()->Get_VibrationType_GetReward(); }});
}

}  // namespace

void Main::InstallGame(const std::string& sceneName) {
  Zelmo::ScreenTemplates::Register();
  Zelmo::LoadingUI::RegisterTemplate();
  Zelmo::LaunchErrorUI::RegisterTemplate();
  // The framework's tutor layer, made when its manager first wakes.
  ZelmoCoreEx::RegisterTudorLayerTemplate();
  // These two open even when the registration files are unusable, so such a
  // launch ends on the error window rather than on nothing.
  using ZelmoCoreEx::UI_Manager;
  UI_Manager::RegisterFallbackWindow(Zelmo::LoadingUI::NAME, Zelmo::LoadingUI::kTemplatePath, "PopupUI");
  UI_Manager::RegisterFallbackWindow(Zelmo::LaunchErrorUI::NAME, Zelmo::LaunchErrorUI::kTemplatePath, "TopUI");
  ZelmoCoreEx::UI_Manager::RegisterEngineStartHook();
  engine::SceneManager::Register(sceneName, [](engine::Scene&) {
    engine::GameObject::Create("Main")->AddComponent<Main>();
    // The board is a scene singleton that every level start finds ready.
    if (!GameManager::FindBoard()) ScriptsCode::Pipe::PipeManager::I();
  });
}

void Main::Awake() {
  const std::int64_t now = NowTicks();
  startTimer = now;
  launchTimer = now;
}

void Main::Start() { StartCoroutine(LaunchRoutine()); }

void Main::Update() { GameManager::Instance()->OnUpdate(); }

void Main::OnApplicationPause(bool paused) {
  GameManager::Instance()->OnApplicationPause(paused);
  Brantle::AdManager::Instance()->OnApplicationFocus(paused);
}

void Main::OnApplicationQuit() { GameManager::Instance()->OnApplicationQuit(); }

void Main::OnDestroy() {
  if (auto& login = GameManager::Instance()->LoginManager) login->RemoveListeners();
}

void Main::TrackAppLaunchStep(LaunchStep step) {
  const std::int64_t now = NowTicks();
  const float cost = SecondsSince(launchTimer, now);
  launchTimer = now;
  engine::Debug::Log(engine::Format("Game start step and time {0}   {1}", static_cast<int>(step), cost));
  if (step != LaunchStep::GameManagerInited) {
    LogServer::TraceAppLaunch(static_cast<int>(step), cost, std::nullopt);
    return;
  }
  TrackAppLaunchedSuccess();
  LogServer::TraceAppLaunch(static_cast<int>(step), cost, std::string("finish_loading"));
}

void Main::TrackAppLaunchedSuccess() {
  engine::Debug::Log(engine::Format("LaunchedSuccess costTime: {0}", SecondsSince(startTimer, NowTicks())));
}

void Main::TraceGameLaunchFail(const std::string& step) { LogServer::TraceGameLaunchFail(step); }

void Main::FixData() {
  if (Brantle::GameABTestManager::Instance()->IsUseSpecialLevel_Level1()) Zelmo::TeachHelper::SkipTeach();
}

void Main::Guarded(const char* name, const std::function<void()>& step) {
  RunTraced(*this, name, std::string("[Main] 启动失败 step=") + name + ": {0}", step);
}

engine::Routine Main::LaunchRoutine() {
  GameManager* game = GameManager::Instance();
  std::shared_ptr<DataManager> data;  // the holder this launch made

  Guarded("SDK_Init", [] {
    Brantle::DorvickSDK::Instance().Init(nullptr, com::zelmo::sdk::ZelmoSdk::ABChannel::Client);
    Brantle::AdManager::Instance()->Init();
    InstallPlatformLinks();
  });
  co_await engine::NextFrame();

  Guarded("InitManager", [game] {
    game->InitManager();
    ZelmoCoreEx::UI_Manager::GetInstance()->CreateAndAddWindowByName<Zelmo::LoadingUI>(
        Zelmo::LoadingUI::NAME, "PopupUI", ZelmoCoreEx::UI_Manager::UIAddType::eSuperposition);
  });
  co_await engine::NextFrame();

  co_await engine::NextFrame();  // an empty frame for the loading window

  Guarded("ABTest_Init", [] { Brantle::GameABTestManager::Instance()->setGameABConfig(); });
  co_await engine::NextFrame();

  Guarded("DataManager_Init", [game, &data] {
    TrackAppLaunchStep(LaunchStep::LaunchOpened);
    data = std::make_shared<DataManager>(&game->LevelDataHost());
    game->DataManager = data;
    game->StoreDataManager = std::make_unique<ScriptsCode::StoreDataManager>();
    game->StoreDataControl = game->StoreDataManager->Init();
  });
  co_await engine::NextFrame();

  TrackAppLaunchStep(LaunchStep::StoreDataLoaded);
  if (data) Guarded("LoadLevelConfig", [&data] { data->LoadLevelConfigData_New(); });
  co_await engine::NextFrame();

  Guarded("LoadSpecialLevel", [&data] {
    if (data) data->LoadSpecialLevel();
    GoldLevelManager::Instance()->Init();
  });
  co_await engine::NextFrame();

  if (data) {
    Guarded("LoadABLevelData", [&data] {
      if (!data->LoadABLevelData()) throw std::runtime_error("the difficult-level variants could not be read");
    });
  }
  co_await engine::NextFrame();

  Guarded("GameSetting_Init", [this, game] {
    TrackAppLaunchStep(LaunchStep::LoadingLevelConfig);
    auto& root = engine::Require(game->StoreDataControl, "GameManager.StoreDataControl");
    auto settings = std::make_unique<ScriptsCode::Manager::GameSettingManager>();
    settings->Initialize(engine::Require(root.Settings ? &*root.Settings : nullptr, "StoreDataControl.Settings"));
    game->GameSettingManager = std::move(settings);
    ZelmoCoreEx::Sound::SoundManager::GetInstance();
    auto* sound = gameObject()->AddComponent<ScriptsCode::Manager::GameSoundManager>();
    sound->Initialize(game->GameSettingManager.get());
    game->GameSoundManager = sound;
    GameResourceManager::I()->Initialize();
  });
  co_await engine::NextFrame();

  // Named first: a temporary inside a co_await is not safe with our compiler.
  engine::Routine managers = game->InitEnumerator();
  co_await std::move(managers);

  game = GameManager::Instance();
  TrackAppLaunchStep(LaunchStep::GameManagerInited);
  RunTraced(*this, "FixData", "[Main] FixData 失败: {0}", [] { FixData(); });
  RunTraced(*this, "GameManagerInit", "[Main] GameManager.Init 失败: {0}", [game] { game->Init(); });
  game->GameLaunchFinish = true;
  if (game->LoginManager) {
    auto& root = game->StoreDataControl;
    game->LoginManager->Initialize(root && root->PlayData ? &*root->PlayData : nullptr);
  }
}

}  // namespace Brantle::Game
