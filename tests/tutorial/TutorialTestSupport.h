/*
 * Each test gets its own headless app, save record and board, reached through protected members
 * that the helpers share. Build turns colour groups into a level record and lays it out; Select
 * and PourAndSettle then drive the board by taps, and Fingers, Yes, No and Shown read the markers
 * back as ascending pipe ids. Set the current level before Build, which writes it into the record,
 * and call Build before a helper that takes a pipe id. The game manager, the board and the
 * tutorial helper come from static accessors, so the constructor sets the state a test relies on.
 */
#pragma once
// A headless game with the shipped layers and windows, the tutorial's
// templates, a fresh save record and a board built from groups of four
// colour ids (top slot first) in a normal level, played by tapping pipes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/message/MessageHandler.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/UiTesting.h"
#include "game/save/StoreDataControl.h"
#include "game/state/GameManager.h"
#include "puzzle/board/PipeControl.h"
#include "puzzle/board/PipeManager.h"
#include "puzzle/level/LevelRecordReader.h"
#include "runtime/assets/GameResourceManager.h"
#include "runtime/config/GameCommonConfigs.h"
#include "tests/support/FreshGame.h"
#include "tests/support/LevelIds.h"
#include "ui/framework/UI_Manager.h"
#include "ui/tutorial/TeachControl.h"
#include "ui/tutorial/TeachHelper.h"
#include "screens/gameui/TeachHooks.h"
#include "ui/tutorial/TeachTemplates.h"
#include "ui/tutorial/TeachUI.h"

namespace tutorialtest {

using namespace ScriptsCode::Pipe;
using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;
using Zelmo::ETeachStep;
using Zelmo::TeachControl;
using Zelmo::TeachHelper;
using ZelmoCoreEx::UI_Manager;

class TutorialFixture : public ::testing::Test {
protected:
  static constexpr const char* kScene = "TutorialTest";

  // Templates and hooks are registered ahead of BootFreshGame, which asks for that order. The
  // mode, the level and the special-level flag are set after it, once the manager and the
  // configuration exist.
  TutorialFixture() {
    engine::RegisterUiEngine();
    Zelmo::TeachTemplates::Register();
    Zelmo::TeachHooks::Install();
    root = testsupport::BootFreshGame(app, kScene);
    game = GameManager::Instance();
    game->gameMode = GameMode::Normal;
    game->currentLevel = 1;
    hub()->GameConstConfigs->IsUseSpecialLevel_Level1 = false;
    board = PipeManager::I();
    // Back to having no list at all, which differs from an empty one, so no pipe waits over from
    // an earlier test.
    TeachHelper::Instance()->readyShowTeach_2.reset();
    app.Step();
  }
  // Drops handlers that tests registered on their own members, and the static share of the save
  // record. The root member keeps its share until the members are destroyed after this body.
  ~TutorialFixture() override {
    MessageHandler::Clear();
    ScriptsCode::StoreDataControl::Instance.reset();
  }

  static GameCommonConfigs* hub() { return GameManager::GameCommonConfigs(); }
  static TeachHelper& teach() { return *TeachHelper::Instance(); }
  ScriptsCode::UserStoreData& user() { return root->UserStoreData(); }
  ETeachStep step() { return user().currentTeachStep; }

  // At level 2, {{0,0,1,1},{0,0,0,1}} becomes {"levelId":2,"ids":[0,0,1,1,0,0,0,1]}. The move
  // stack and the old pipes are cleared before the new ones are laid out, so it can be called
  // again within a test.
  void Build(const std::vector<std::vector<int>>& pipes) {
    const std::string ids = testsupport::JoinIds(pipes);
    ASSERT_TRUE(Data::ReadLevelRecord("{\"levelId\":" + std::to_string(game->currentLevel) + ",\"ids\":[" + ids + "]}",
                                      record)
                    .ok());
    record.Init();
    game->CleanMoveStack();
    board->Init();
    board->InitNormalPipe(record);
    app.Step();
  }

  PipeControl& Control(int id) { return *board->GetControlById(id); }
  TeachControl& Marker(int id) {
    TeachControl* marker = TeachControl::Of(&Control(id));
    EXPECT_NE(marker, nullptr) << "pipe " << id << " has no tutorial marker";
    return *marker;
  }
  int PipeCount() const { return static_cast<int>(board->Controls().size()); }
  // Which pipes show the finger / the can-pour / the cannot-pour mark.
  std::vector<int> Fingers() { return Which([](TeachControl& m) { return m.IsFingerShown(); }); }
  std::vector<int> Yes() { return Which([](TeachControl& m) { return m.IsYesShown(); }); }
  std::vector<int> No() { return Which([](TeachControl& m) { return m.IsNoShown(); }); }
  std::vector<int> Shown() { return Which([](TeachControl& m) { return m.IsShown(); }); }

  // A lifted pipe counts as not idle, so this times out and returns false while a selection is
  // left standing. A board without pipes is idle at once.
  bool RunUntilIdle(double seconds = 60) {
    return app.RunUntil(
        [this] {
          for (const auto& p : board->model().Pipes)
            if (board->IsPipeBusy(*p) || p->status == PipeStatusEnum::Selected) return false;
          return true;
        },
        seconds);
  }
  void Select(int id) {
    ASSERT_TRUE(board->TapPipe(id));
    app.Step(6);
  }
  void PourAndSettle(int from, int to) {
    Select(from);
    ASSERT_TRUE(board->TapPipe(to));
    ASSERT_TRUE(RunUntilIdle()) << "pour " << from << " -> " << to << " never settled";
  }
  int OpenCount(const std::string& name) {
    int n = 0;
    if (const auto* list = UI_Manager::GetInstance()->GetAllWindowByLayerName("PopupUI")) {
      // The test on w comes first because a slot may be null; the comparison adds one for a match
      // and zero otherwise. A layer without a list counts as zero windows.
      for (const auto& w : *list) n += w && w->name() == name;
    }
    return n;
  }
  Zelmo::TeachUI* OpenTeachUI() { return UI_Manager::GetInstance()->GetWindow<Zelmo::TeachUI>(Zelmo::TeachUI::NAME); }

  // Declared before the save record and the level record, so it is destroyed after them.
  engine::testing::HeadlessApp app;
  std::shared_ptr<ScriptsCode::StoreDataControl> root;
  GameManager* game = nullptr;
  PipeManager* board = nullptr;
  Data::NewLevelData record;

private:
  // Asks the predicate of each pipe's marker and leaves out pipes without one. Ids are taken to
  // run from 0 to the count less one.
  template <class P>
  std::vector<int> Which(P pred) {
    std::vector<int> out;
    for (int i = 0; i < PipeCount(); ++i) {
      if (TeachControl* m = TeachControl::Of(&Control(i)); m && pred(*m)) out.push_back(i);
    }
    return out;
  }
};

}  // namespace tutorialtest
