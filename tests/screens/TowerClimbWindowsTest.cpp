// The tower climb's windows on the headless game: the node list's states and
// tweens, the tower window from a level (it always closes itself and leads
// the queue on once) and from the home page (it stays), the node box, the
// reward tip, the background and the quit dialogs' fall view.
#include <algorithm>
#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Tween.h"
#include "engine/input/Input.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "economy/PropBoxUI.h"
#include "game/save/TowerClimbLocalData.h"
#include "modes/towerclimb/TowerClimbManager.h"
#include "modes/towerclimb/TowerClimbParts.h"
#include "modes/towerclimb/TowerClimbUI.h"
#include "modes/towerclimb/TowerFallController.h"
#include "modes/towerclimb/TowerNodeControl.h"
#include "modes/towerclimb/TowerNodeView.h"
#include "runtime/config/GameCommonConfigs.h"

namespace {

using namespace screenstest;
using ScriptsCode::PropData;
using ScriptsCode::UI::EUIPanelName;
using Zelmo::TowerBoxKind;
using Zelmo::TowerClimbManager;
using Zelmo::TowerClimbUI;
using Zelmo::TowerNodeData;
using Zelmo::TowerNodeKind;
using Zelmo::TowerNodeView;
using Zelmo::TowerState;

// Used as the tower's open level; the fixture starts the player on level 6, one past it.
constexpr int kOpenLevel = 5;

// Nodes at 5 (NotStay, small box), 10 (Stay, big box) and 15 (NotStay).
class TowerFixture : public ScreenFixture {
protected:
  TowerFixture() {
    hub = GameResourceManager::I()->GameCommonConfigs;
    // The hub holds this config by pointer, so the copy is of the object itself. The destructor
    // writes it back into the same object, and other holders of the pointer see the old values
    // again.
    savedConfig = *hub->TowerClimbConfig;
    savedOpen = hub->functionOpenConfigs;
    hub->functionOpenConfigs.ClimbTowerOpenLevel = kOpenLevel;
    auto& config = *hub->TowerClimbConfig;
    // Seven days is what the time label on the home page counts down from.
    config._days = 7;
    config._boxSheets = {{TowerBoxKind::Box1, "tower_box_blue_open", "tower_box_blue"},
                         {TowerBoxKind::Box2, "tower_box_purple_open", "tower_box_purple"}};
    // The stems run from 0 to 5, 5 to 10 and 10 to 15. Only 10 is a Stay node, the checkpoint a
    // fall from above returns to.
    config._nodeConfigs = {{5, TowerNodeKind::NotStay, TowerBoxKind::Box2, {PropData(PropType::Gold, 50)}},
                           {10, TowerNodeKind::Stay, TowerBoxKind::Box1, {PropData(PropType::Gold, 100), PropData(PropType::Tap, 1)}},
                           {15, TowerNodeKind::NotStay, TowerBoxKind::Box2, {PropData(PropType::Gold, 150)}}};
    game()->gameMode = GameMode::Normal;
    game()->currentLevel = kOpenLevel + 1;
    // Built after the config, mode and level are set, so that Init already works with the test's
    // values.
    game()->TowerClimbManager = std::make_unique<TowerClimbManager>();
    game()->TowerClimbManager->Init(root);
  }
  ~TowerFixture() override {
    // Destroyed before the config is put back, so the manager never sees the nodes change under
    // it.
    game()->TowerClimbManager.reset();
    *hub->TowerClimbConfig = savedConfig;
    hub->functionOpenConfigs = savedOpen;
  }

  static TowerClimbManager& tower() { return *game()->TowerClimbManager; }
  // Raises the game's level before telling the tower, once per win. With no window opened in
  // between the wins add up, so a window opened later gets them as one climb.
  static void Wins(int n) {
    for (int i = 0; i < n; ++i) {
      ++game()->currentLevel;
      tower().InCreaseTowerClimb();
    }
  }
  // The tower window as its openers hand it its data; its first frame run.
  TowerClimbUI* Open(EUIPanelName from, bool haveAni, std::function<void()> close = {}) {
    auto* window = ui()->CreateAndAddWindowByName<TowerClimbUI>(TowerClimbUI::NAME, "PopupUI",
                                                                UI_Manager::UIAddType::eSuperposition);
    // haveAni decides whether the window climbs from the old state to the new one or shows the new
    // one at once.
    if (window) window->InitWithData(from, haveAni, std::move(close));
    app.Step(2);
    return window;
  }
  static TowerNodeView* Node(TowerClimbUI* window, size_t i) {
    return window->_towerNodeControl->_nodeViews.at(i).get();
  }
  // Counts the active children made from a template. The template itself has the bare prefix as
  // its name and is left out, so "SplitReached" doesn't count but "SplitReached(Clone)" does.
  static int ActiveChildren(engine::GameObject* parent, const std::string& prefix) {
    int n = 0;
    for (size_t i = 0; i < parent->childCount(); ++i) {
      engine::GameObject* child = parent->GetChild(i);
      n += child && child->activeSelf() && child->name().rfind(prefix, 0) == 0 && child->name() != prefix;
    }
    return n;
  }
  // Looks through all sounds since the list was last cleared; a test that cares about one stretch
  // clears the list first.
  bool Played(const std::string& path) const { return std::count(sounds.begin(), sounds.end(), path) > 0; }

  std::shared_ptr<::GameCommonConfigs> hub;
  Zelmo::TowerClimbConfig savedConfig;
  Zelmo::FunctionOpenConfigs savedOpen;
};

// ---- the node list ----------------------------------------------------------------------------------

class TowerNodeListTest : public TowerFixture {};

TEST_F(TowerNodeListTest, AStateShowsStemsMarksTextsAndPlants) {
  Wins(7);
  TowerClimbUI* window = Open(EUIPanelName::MainUI, false);
  ASSERT_TRUE(window);
  // The node from 5 to 10 at climb 7.
  TowerNodeView* middle = Node(window, 1);
  // (7 - 5) / (10 - 5): the stem measures only the part of the climb that belongs to its own node.
  EXPECT_FLOAT_EQ(middle->_nodeSlider->value(), 0.4f);
  // Five marks for a stem of five levels, 3 reached and 2 ahead, which fits 5, 6 and 7 being done
  // and 8 and 9 still to come.
  EXPECT_EQ(ActiveChildren(middle->_splitRoot->gameObject(), "SplitReached"), 3);
  EXPECT_EQ(ActiveChildren(middle->_splitRoot->gameObject(), "SplitAhead"), 2);
  EXPECT_EQ(middle->_levelText.front()->text(), "10");
  EXPECT_EQ(middle->_pointText->text(), "7");
  EXPECT_FALSE(middle->_apple->activeSelf());
  EXPECT_TRUE(middle->_shortPlantForm->activeSelf());
  // The first node is paid: full stem, reached, its box open.
  TowerNodeView* first = Node(window, 0);
  EXPECT_FLOAT_EQ(first->_nodeSlider->value(), 1);
  EXPECT_TRUE(first->_isReached);
  EXPECT_TRUE(first->_finishedState.front()->activeSelf());
  EXPECT_FALSE(first->_unfinishedState.front()->activeSelf());
  // The cat: the first stem and its gap, 0.4 of the second, the bottom spacing.
  const float stem = first->progressHeight;
  // The expected sum cuts each part to a whole number on its own, as adding first could give one
  // more. A stem of 251.5 gives 251 + 100 = 351, while the uncut sum of 352.1 would give 352.
  const int spacing = static_cast<int>(window->_towerNodeControl->_spacing);
  EXPECT_EQ(window->_towerNodeControl->CalcProgressY(tower().GetNewViewDataList()),
            static_cast<int>(stem) + spacing + static_cast<int>(0.4f * stem) + window->_bottomSpacing);

  // At the checkpoint: the long plant and the apple, the node just completed.
  Wins(3);
  // The window is closed and opened again to show the three new wins. The old node pointers end
  // with it, so the node is fetched anew below.
  window->Close(true);
  app.Step(2);
  window = Open(EUIPanelName::MainUI, false);
  middle = Node(window, 1);
  EXPECT_FLOAT_EQ(middle->_nodeSlider->value(), 1);
  // Climb 10 equals the node's end level, and being on a Stay node shows the doing state and not
  // just a full stem.
  EXPECT_TRUE(middle->_doingState.front()->activeSelf());
  EXPECT_TRUE(middle->_longPlantForm->activeSelf());
  EXPECT_TRUE(middle->_apple->activeSelf());
  EXPECT_FALSE(middle->_shortPlantForm->activeSelf());
}

TEST_F(TowerNodeListTest, ARaiseCountsTheClimbThenOpensTheNodeAndAFallMovesNoText) {
  TowerClimbUI* window = Open(EUIPanelName::MainUI, false);
  ASSERT_TRUE(window);
  TowerNodeView* view = Node(window, 1);
  // The data is made by hand and given straight to the view, so the test doesn't depend on what
  // the manager would report.
  TowerNodeData data;
  data.StartLevel = 5;
  data.EndLevel = 10;
  data.CurLevel = 7;
  data.towerState = TowerState::NotReached;
  // Sets the shown climb to 7. RefreshProgress measures from this state, so it has to come before
  // the raise to 10.
  view->InitNodeView(data);
  data.CurLevel = 10;
  // Drops whatever opening the window has played, so the checks below hear the tween alone.
  sounds.clear();
  auto tween = view->RefreshProgress(data);
  ASSERT_TRUE(tween);
  // The text starts at the shown climb and counts each level the stem passes.
  std::vector<std::string> shown;
  bool clipPlayedAtItsSound = false;
  // At most 180 frames, so a tween that doesn't end fails the checks instead of hanging the test.
  for (int i = 0; i < 180 && tween->IsActive(); ++i) {
    app.Step(1);
    // Keeps a text only when it differs from the last one, which turns many frames into the plain
    // list 7, 8, 9, 10.
    if (shown.empty() || shown.back() != view->_pointText->text()) shown.push_back(view->_pointText->text());
    if (Played("Sound/tower_node_open") && !clipPlayedAtItsSound) {
      // Checked on the first frame the sound is known, so clip and sound must start together.
      clipPlayedAtItsSound = view->_claimAni->IsPlaying("worldtreelvup1");
    }
  }
  EXPECT_EQ(shown, std::vector<std::string>({"7", "8", "9", "10"}));
  EXPECT_TRUE(Played("Sound/tower_vine_grow"));
  EXPECT_TRUE(Played("Sound/tower_node_open"));
  EXPECT_FALSE(Played("Sound/tower_node_open_grow"));
  EXPECT_TRUE(clipPlayedAtItsSound);
  // Already there: no tween.
  EXPECT_FALSE(view->RefreshProgress(data));

  // From 12 back to the checkpoint 10 on the node from 10 to 15.
  TowerNodeData upper;
  upper.Index = 2;
  upper.StartLevel = 10;
  upper.EndLevel = 15;
  upper.CurLevel = 12;
  upper.towerState = TowerState::NotReached;
  view->InitNodeView(upper);
  upper.CurLevel = 10;
  auto fall = view->RefreshProgress(upper);
  ASSERT_TRUE(fall);
  app.RunFor(view->_fallTime / 2);
  // The stem falls from (12 - 10) / 5 = 0.4 to 0, so half the time leaves 0.2. The tolerance is
  // there because whole frames don't hit the halfway point exactly.
  EXPECT_NEAR(view->_nodeSlider->value(), 0.2f, 0.03f);
  app.RunFor(view->_fallTime);
  EXPECT_FLOAT_EQ(view->_nodeSlider->value(), 0);
  // A fall leaves the number alone: it still reads 12 although the stem is back at 10.
  EXPECT_EQ(view->_pointText->text(), "12");
}

TEST_F(TowerNodeListTest, JumpsAndTheNodeWhoseBoxWasJustEarned) {
  Wins(3);
  TowerClimbUI* window = Open(EUIPanelName::MainUI, false);
  ASSERT_TRUE(window);
  Zelmo::TowerNodeControl* list = window->_towerNodeControl.get();
  for (float offset : {700.0f, -420.0f}) {
    // Index 0 must land on 0 whichever sign the offset has. The last value, -420, stays set and
    // goes into the check for index 1.
    list->_offsetY = offset;
    list->JumpToIndex(0);
    EXPECT_EQ(list->_contentRect->anchoredPosition().y, 0);
  }
  list->JumpToIndex(1);
  // The content moves down by one node, its gap, the offset and the spacing at the bottom.
  EXPECT_FLOAT_EQ(list->_contentRect->anchoredPosition().y,
                  -(Node(window, 0)->GetNodeHeight() + list->_spacing + list->_offsetY + window->_bottomSpacing));
  list->JumpToIndex(-1);  // ignored
  EXPECT_LT(list->_contentRect->anchoredPosition().y, 0);

  // A raise that stops short earns no box; one that reaches node 5 does.
  Wins(1);
  // Climb 4, one short of node 5. Building the tween is enough to note which node earned a box, so
  // it is killed before it can run.
  list->BuildRefreshTween(tower().GetNewViewDataList())->Kill();
  EXPECT_EQ(list->GetLastReachedNeedBoxNode(), nullptr);
  Wins(1);
  list->BuildRefreshTween(tower().GetNewViewDataList())->Kill();
  // The fifth win reaches the first node, and it is that node's own view that comes back.
  EXPECT_EQ(list->GetLastReachedNeedBoxNode(), Node(window, 0));
}

// ---- the tower window -------------------------------------------------------------------------------

class TowerWindowTest : public TowerFixture {};

TEST_F(TowerWindowTest, FromALevelItClimbsAndClosesItselfThreeSecondsAfterTheCat) {
  Wins(1);
  int closed = 0;
  TowerClimbUI* window = Open(EUIPanelName::GameUI, true, [&closed] { ++closed; });
  ASSERT_TRUE(window);
  // With no close button and touches blocked the player has no way out, so the window has to close
  // by itself.
  EXPECT_FALSE(window->Btn_Close->gameObject()->activeSelf());
  EXPECT_TRUE(window->TouchBlock->activeSelf());
  // The raise delay, the stem, the cat's second of climbing, then three seconds.
  ASSERT_TRUE(app.RunUntil([&window] { return window->_catAnimDone; }, 5));
  EXPECT_TRUE(Played("Sound/tower_cat_climb"));
  // 2.8 and then 0.4 seconds enclose the three-second wait: still open at 2.8, gone at 3.2.
  app.RunFor(2.8);
  EXPECT_TRUE(IsOpen(TowerClimbUI::NAME));
  app.RunFor(0.4);
  EXPECT_FALSE(IsOpen(TowerClimbUI::NAME));
  // One win doesn't reach node 5, so there is nothing to pay out.
  EXPECT_FALSE(IsOpen("PropBoxUI"));
  // A further second gives a wrong second call of the callback time to show up in the count.
  app.RunFor(1);
  EXPECT_EQ(closed, 1);
}

TEST_F(TowerWindowTest, ANodeReachedOpensItsBoxInItsSkinAndTheWindowClosesAfterIt) {
  struct Case {
    int wins;
    ScriptsCode::UI::EBoxType skin;
    size_t rewards;
  };
  // Node 5's small box, node 10's big one.
  for (const Case& c : {Case{5, ScriptsCode::UI::EBoxType::BoxSkin_Purple, 1}, Case{5, ScriptsCode::UI::EBoxType::BoxSkin_Blue, 2}}) {
    SCOPED_TRACE(static_cast<int>(c.skin));
    // The wins add up over the cases: the first ends at 5, the second goes on to 10, so each one
    // opens the box of a different node.
    Wins(c.wins);
    int closed = 0;
    TowerClimbUI* window = Open(EUIPanelName::GameUI, true, [&closed] { ++closed; });
    ASSERT_TRUE(window);
    ASSERT_TRUE(app.RunUntil([] { return IsOpen("PropBoxUI"); }, 6));
    auto* box = Window<Zelmo::PropBoxUI>("PropBoxUI");
    ASSERT_TRUE(box);
    // Node 5 is set up with Box2, the purple sheet, and node 10 with Box1, the blue one.
    EXPECT_EQ(box->param.boxType, c.skin);
    EXPECT_EQ(box->param.rewards.size(), c.rewards);
    EXPECT_FALSE(box->param.isShowDoubleAD);
    // The box stays until it is collected; the tower waits for it.
    app.RunFor(6);
    EXPECT_TRUE(IsOpen(TowerClimbUI::NAME));
    // The three seconds count from here and not from the end of the climb, which is long past by
    // now.
    box->Close(true);
    app.RunFor(2.8);
    EXPECT_TRUE(IsOpen(TowerClimbUI::NAME));
    app.RunFor(0.5);
    EXPECT_FALSE(IsOpen(TowerClimbUI::NAME));
    EXPECT_EQ(closed, 1);
  }
}

TEST_F(TowerWindowTest, ItClosesWithoutACatABoxWindowOrABoxClosedProperly) {
  enum class Fault { NoCat, NoBoxWindow, BoxDestroyed };
  // NoBoxWindow comes last because it takes the box's template out of the shared registry.
  for (Fault fault : {Fault::NoCat, Fault::BoxDestroyed, Fault::NoBoxWindow}) {
    SCOPED_TRACE(static_cast<int>(fault));
    // Without this the climb of the previous case would carry over and the wins would reach other
    // nodes.
    root->TowerClimbLocalData->Reset();
    game()->TowerClimbManager = std::make_unique<TowerClimbManager>();
    game()->TowerClimbManager->Init(root);
    // A single win keeps the box out of the case without a cat; the other two need node 5 and its
    // box.
    Wins(fault == Fault::NoCat ? 1 : 5);
    if (fault == Fault::NoBoxWindow) engine::Templates::Unregister("PropBoxUI");
    int closed = 0;
    // Open isn't used here because it runs two frames, and the cat has to be gone before the first
    // one.
    auto* window = ui()->CreateAndAddWindowByName<TowerClimbUI>(TowerClimbUI::NAME, "PopupUI",
                                                                UI_Manager::UIAddType::eSuperposition);
    ASSERT_TRUE(window);
    window->InitWithData(EUIPanelName::GameUI, true, [&closed] { ++closed; });
    if (fault == Fault::NoCat) window->_towerCatControl = {};
    if (fault == Fault::BoxDestroyed) {
      ASSERT_TRUE(app.RunUntil([] { return IsOpen("PropBoxUI"); }, 6));
      // Destroys the object directly, past the box's own Close, so the tower must notice that the
      // box is gone.
      engine::GameObject::Destroy(ui()->FindWindowObject("PropBoxUI"));
    }
    ASSERT_TRUE(app.RunUntil([] { return !IsOpen(TowerClimbUI::NAME); }, 8));
    app.Step(2);
    EXPECT_EQ(closed, 1);
    // The registry outlives this test, so the template goes back for those that open a box later.
    if (fault == Fault::NoBoxWindow) Zelmo::PropBoxUI::RegisterTemplate();
  }
}

TEST_F(TowerWindowTest, FromHomeItStandsStillAndStaysUntilClosed) {
  // Enough to reach node 5: the missing climb and box below come from how the window was opened,
  // not from a lack of progress.
  Wins(5);
  TowerClimbUI* window = Open(EUIPanelName::MainUI, false);
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->Btn_Close->gameObject()->activeSelf());
  EXPECT_FALSE(window->TouchBlock->activeSelf());
  // The new state at once: the first node full, no climbing.
  EXPECT_FLOAT_EQ(Node(window, 0)->_nodeSlider->value(), 1);
  // More than three times the wait after which a window opened from a level closes.
  app.RunFor(10);
  EXPECT_TRUE(IsOpen(TowerClimbUI::NAME));
  EXPECT_FALSE(IsOpen("PropBoxUI"));
  EXPECT_FALSE(Played("Sound/tower_cat_climb"));
  // A little over ten seconds of the seven days are gone, and the label drops the started hour.
  EXPECT_EQ(window->txt_LeftTime->text(), "6d 23h");
  Tap("Btn_Close");
  app.Step(2);
  EXPECT_FALSE(IsOpen(TowerClimbUI::NAME));
}

TEST_F(TowerWindowTest, ANodesTipShowsItsRewardsAndHidesOnTheNextPress) {
  TowerClimbUI* window = Open(EUIPanelName::MainUI, false);
  ASSERT_TRUE(window);
  auto* tips = window->towerTipsRewardControl.get();
  EXPECT_FALSE(tips->_tipComponent->activeSelf());
  auto tapObject = [this](engine::GameObject* target) {
    // TapObject answers with an error text, empty when the tap went through, and moves the game on
    // through the given step function.
    const std::string error = engine::testing::TapObject(target, [this](int n) { app.Step(n); });
    EXPECT_TRUE(error.empty()) << error;
  };
  tapObject(Node(window, 1)->_tipsButton->gameObject());
  EXPECT_TRUE(tips->_tipComponent->activeSelf());
  // Node 10 carries two rewards, 100 gold and one Tap, so both item views are in use.
  ASSERT_EQ(tips->_rewardItemViews.size(), 2u);
  EXPECT_TRUE(tips->_rewardItemViews[1]->gameObject()->activeSelf());
  EXPECT_EQ(tips->_rewardItemViews[0]->_rewardText->text(), "100");
  // The press that opened the tip must not count as the next press and hide it again.
  app.Step(3);
  EXPECT_TRUE(tips->_tipComponent->activeSelf());
  // The next press anywhere hides it.
  tapObject(window->Btn_PlayInfo->gameObject());
  EXPECT_FALSE(tips->_tipComponent->activeSelf());
  // Three rewards are more than the tip shows: it stays as it was.
  tips->ShowTips({PropData(PropType::Gold, 1), PropData(PropType::Tap, 1), PropData(PropType::RollBack, 1)}, nullptr);
  // The refused call would have written "1" for its gold, so "100" shows that nothing was changed.
  EXPECT_EQ(tips->_rewardItemViews[0]->_rewardText->text(), "100");
}

// ---- the parts --------------------------------------------------------------------------------------

class TowerPartsTest : public TowerFixture {};

TEST_F(TowerPartsTest, ASingleBackgroundPieceIsTheTopOne) {
  auto* host = engine::GameObject::CreateUI("Bg");
  auto* bg = host->AddComponent<Zelmo::TowerBackgroundControl>();
  bg->_root = host->transform();
  for (const char* name : {"top", "middle", "bottom"}) {
    // The pieces serve as templates and are found by these names further down.
    auto* piece = engine::GameObject::CreateUI(name, host);
    piece->rectTransform()->SetSizeDelta({100, 200});
  }
  bg->_topBg = host->Find("top");
  bg->_middleBg = host->Find("middle");
  bg->_bottomBg = host->Find("bottom");
  // With a single piece the top one is cloned, not the middle or bottom, and the template itself
  // is hidden.
  bg->Init(1);
  ASSERT_EQ(bg->_bgList.size(), 1u);
  EXPECT_EQ(bg->_bgList[0]->name(), "top(Clone)");
  EXPECT_FALSE(bg->_topBg->activeSelf());
}

TEST_F(TowerPartsTest, TheFallViewShowsThreeEntriesAndSlidesToTheCheckpoint) {
  Wins(12);
  // From 12 the fall goes back to the checkpoint 10; the two wins after it bring the climb to 12
  // again.
  tower().DecreaseTowerClimb();
  Wins(2);
  // The controller gets just the parts it uses, a slider and three texts and icons, one pair for
  // each entry it shows.
  auto* dialog = engine::GameObject::CreateUI("Dialog");
  auto* fall = dialog->AddComponent<Zelmo::TowerFallController>();
  auto* track = engine::GameObject::CreateUI("Track", dialog);
  fall->_progressSlider = track->AddComponent<engine::Slider>();
  for (int i = 0; i < 3; ++i) {
    fall->_texts.emplace_back(engine::GameObject::CreateUI("Text", dialog)->AddComponent<engine::Text>());
    fall->_boxIcon.emplace_back(engine::GameObject::CreateUI("Box", dialog)->AddComponent<engine::Image>());
  }
  engine::testing::LogCapture log;
  // An empty list is logged and nothing else happens, so the proper list can follow on the same
  // controller.
  fall->Refresh({});
  EXPECT_TRUE(log.Contains("TowerNodeData参数错误"));
  fall->Refresh(tower().GetTowerFallDataList());
  EXPECT_EQ(fall->_texts[0]->text(), "10");
  EXPECT_EQ(fall->_texts[1]->text(), "12");
  EXPECT_EQ(fall->_texts[2]->text(), "15");
  EXPECT_TRUE(fall->_boxIcon[0]->gameObject()->activeSelf());
  // The slider goes by entries and not by levels: 12 is the middle one of three and gives 0.5,
  // where its share of the way from 10 to 15 would be 0.4.
  EXPECT_FLOAT_EQ(fall->_progressSlider->value(), 0.5f);
  int done = 0;
  fall->PlayFallAni([&done] { ++done; });
  // Both sounds are checked before any frame runs, so they have to start within the call itself.
  EXPECT_TRUE(Played("Sound/tower_vine_fall"));
  EXPECT_TRUE(Played("Sound/tower_cat_fall"));
  app.RunFor(0.5);
  EXPECT_FLOAT_EQ(fall->_progressSlider->value(), 0);
  EXPECT_EQ(done, 1);
}

}  // namespace
