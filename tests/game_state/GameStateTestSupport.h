#pragma once
// A headless launch of the real start-up on a fresh data directory: the
// analytics events and the engine log stamped with the frame count, the
// launch's named points recorded with their frames, test windows for the
// screens later work builds (home page, HUD, result), and a board manager
// double over the real rule model.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Templates.h"
#include "engine/sdk/RecordingBackend.h"
#include "engine/sdk/SdkBackend.h"
#include "engine/testing/HeadlessApp.h"
#include "game/save/StoreDataControl.h"
#include "game/save/StoreDataManager.h"
#include "game/state/GameManager.h"
#include "puzzle/board/IGameBoard.h"
#include "flow/Main.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/model/BoardModel.h"
#include "services/analytics/LogServer.h"
#include "tests/puzzle_model/BoardFixture.h"
#include "tests/support/LevelIds.h"
#include "ui/framework/UI_Manager.h"
#include "ui/framework/UI_WindowBase.h"
#include "ui/framework/UI_WindowRegisterData.h"

namespace statetest {

using ScriptsCode::Pipe::PipeModel;

// The model's pours land on the game's undo stack, as the pipe's would.
struct ForwardingHost : pourwell_test::TestHost {
  void PushMove(int from, int to, int count, bool tap) override {
    GameManager::Instance()->PushMove(from, to, count, tap);
  }
};

// The board manager as the game state sees it, over the real rule model.
class FakeBoard : public engine::Component, public IGameBoard {
public:
  FakeBoard() {
    model.SetHost(&host);
    model.pipeCommonConfigs = pourwell_test::TestConfigs();
    model.colorListCount = 12;
    model.CreateStandardPipe();
  }

  void Init() override {
    inits.push_back(engine::Time::frameCount());
    model.Init();
    GameManager::Instance()->UpdateGameState(GameStatus::Playing);
  }
  void InitNormalPipe(Data::NewLevelData& levelData) override {
    builds.push_back(engine::Time::frameCount());
    model.InitNormalPipe(&levelData);
  }
  void InitDailyChallengePipes(Data::DailyChallengeLevelData& /*levelData*/) override {
    bigBuilds.push_back(engine::Time::frameCount());
  }
  bool IsUseProp_CurLevel() const override { return usedProp; }
  // The real latch; the booking the game's host would make.
  bool ForceWin() override {
    if (!model.ForceWin()) return false;
    GameManager::Instance()->UpdateData_OnGameWin();
    return true;
  }
  PipeModel* FindPipe(int id) override {
    for (auto& pipe : model.Pipes) {
      if (pipe->GetId() == id) return pipe.get();
    }
    return nullptr;
  }
  void ReStartRig(PipeModel& pipe) override { restarted.push_back(pipe.GetId()); }
  void PipeCanceled(PipeModel& pipe, bool playAnimation) override {
    if (playAnimation) canceled.push_back(pipe.GetId());
  }

  // A board from groups of four colour ids, top slot first.
  void BuildIds(const std::vector<std::vector<int>>& pipes) {
    const std::string ids = testsupport::JoinIds(pipes);
    Data::NewLevelData record;
    ASSERT_TRUE(Data::ReadLevelRecord("{\"ids\":[" + ids + "]}", record).ok());
    record.Init();
    model.Init();
    model.InitNormalPipe(&record);
  }
  std::vector<int> Colors(int id) {
    std::vector<int> c;
    for (const auto& w : FindPipe(id)->Container) c.push_back(w.colorId);
    return c;
  }

  ForwardingHost host;
  ScriptsCode::Pipe::BoardModel model;
  bool usedProp = false;
  std::vector<int> inits, builds, bigBuilds, restarted, canceled;
};

// A window that does nothing: stands for screens built elsewhere.
class TestWindow : public ZelmoCoreEx::UI_WindowBase {};

struct Event {
  std::string name;
  ScriptsCode::LogServer::Params params;
  int frame = 0;
  std::string Param(const std::string& key) const {
    for (const auto& [k, v] : params)
      if (k == key) return v;
    return {};
  }
};

struct StampedLine {
  engine::LogLevel level;
  std::string text;
  int frame = 0;
};

class GameStateFixture : public ::testing::Test {
protected:
  static constexpr const char* kScene = "GameStateTest";
  static constexpr const char* kNavWindow = "CanvasPanel_Navigation";

  GameStateFixture() {
    ScriptsCode::LogServer::SetObserverForTests(
        [this](const std::string& name, const ScriptsCode::LogServer::Params& params) {
          events.push_back({name, params, engine::Time::frameCount()});
        });
    sink_ = engine::Debug::AddSink([this](engine::LogLevel level, std::string_view text) {
      lines.push_back({level, std::string(text), engine::Time::frameCount()});
    });
    GameManager::SetLaunchFaultForTests([this](const std::string& where) {
      probes.push_back({where, {}, engine::Time::frameCount()});
      if (where == failAt) throw std::runtime_error("injected failure");
    });
    // The screens of later work, as plain windows.
    registry_ = ZelmoCoreEx::UI_WindowRegisterData::getData();
    for (const char* window : {kNavWindow, "GameUI", "GameresultUI", "DaliyChallengeResultUI"}) {
      std::string path = std::string("Test/") + window;
      if (auto* known = registry_->getWindowRegisterAtomData(window)) {
        path = known->windowPrefab_;
      } else {
        registry_->AddNewAtomData(window, "test window", path);
      }
      engine::Templates::Register(
          path, [](engine::GameObject& root) { root.AddComponent<TestWindow>(); }, true);
    }
    engine::sdk::Backends::Install(sdk);
  }
  ~GameStateFixture() override {
    // The app quits after these members are gone: nothing may report to them.
    ScriptsCode::LogServer::SetObserverForTests(nullptr);
    GameManager::SetLaunchFaultForTests(nullptr);
    engine::Debug::RemoveSink(sink_);
    ScriptsCode::StoreDataControl::Instance.reset();
  }

  // A save of the build's format at this level, before the launch.
  void PlaceSave(int level) {
    ScriptsCode::StoreDataManager store;
    store.Init()->PlayData->Level = level;
    ASSERT_TRUE(store.Save());
    ScriptsCode::StoreDataControl::Instance.reset();
  }

  // Boots the start scene; frame 0 is the start-up component's first frame.
  void Launch() {
    Brantle::Game::Main::InstallGame(kScene);
    app.Boot(kScene);
  }
  void LaunchToFinish() {
    Launch();
    ASSERT_TRUE(app.RunUntil([] { return GameManager::Instance()->GameLaunchFinish; }, 5));
  }
  // Through the two-second count-up and the hand-off.
  void LaunchToHandOff() {
    LaunchToFinish();
    ASSERT_TRUE(app.RunUntil([] { return !IsOpen("LoadingUI"); }, 5));
  }

  // Frames counted from the start-up component's first frame ("SDK_Init").
  int FrameOfProbe(const std::string& where) const {
    const int zero = FirstFrame("SDK_Init");
    for (const auto& p : probes)
      if (p.name == where) return p.frame - zero;
    return -1;
  }
  int FirstFrame(const std::string& where) const {
    for (const auto& p : probes)
      if (p.name == where) return p.frame;
    return -1;
  }
  int Relative(int frame) const { return frame - FirstFrame("SDK_Init"); }

  std::vector<Event> EventsNamed(const std::string& name) const {
    std::vector<Event> out;
    for (const auto& e : events)
      if (e.name == name) out.push_back(e);
    return out;
  }
  std::vector<std::string> ErrorLines() const {
    std::vector<std::string> out;
    for (const auto& l : lines) {
      // The loading window's show and hide notes go to the error log by design.
      if (l.level >= engine::LogLevel::Error && l.text != "OnShow" && l.text != "OnHide") out.push_back(l.text);
    }
    return out;
  }
  // Errors of the launch, the game state and the loading window.
  std::vector<std::string> LaunchErrors() const {
    std::vector<std::string> out;
    for (const auto& text : ErrorLines()) {
      for (const char* tag : {"[Main]", "[GameManager]", "[LoadingUI]", "[ZelmoSdk]", "[StoreDataManager]"})
        if (text.rfind(tag, 0) == 0) out.push_back(text);
    }
    return out;
  }
  bool Logged(const std::string& part) const {
    for (const auto& l : lines)
      if (l.text.find(part) != std::string::npos) return true;
    return false;
  }

  FakeBoard* AddBoard() {
    auto* board = engine::GameObject::Create("Board")->AddComponent<FakeBoard>();
    engine::Ref<FakeBoard> ref(board);
    GameManager::SetBoardLocator([ref] { return GameBoardRef{engine::Ref<engine::Component>(ref), ref.get()}; });
    return board;
  }

  static bool IsOpen(const char* window) { return ZelmoCoreEx::UI_Manager::GetInstance()->IsWindowExist(window); }
  static GameManager* game() { return GameManager::Instance(); }
  static ScriptsCode::PlayData& play() { return *GameManager::Instance()->StoreDataControl->PlayData; }
  static ScriptsCode::UserStoreData& user() { return *GameManager::Instance()->StoreDataControl->userStoreData; }

  engine::testing::HeadlessApp app;
  std::shared_ptr<engine::sdk::RecordingBackend> sdk = std::make_shared<engine::sdk::RecordingBackend>();
  std::vector<Event> events;
  std::vector<StampedLine> lines;
  std::vector<Event> probes;  // launch points reached, with their frames
  std::string failAt;         // the launch point that throws

private:
  int sink_ = 0;
  std::shared_ptr<ZelmoCoreEx::UI_WindowRegisterData> registry_;
};

}  // namespace statetest
