// The result-flow and home queues, and the reward-box chain.
#include "UiTestSupport.h"
#include "ui/popup/PopQueueUIHelper.h"
#include "ui/popup/PopupContinuation.h"
#include "ui/popup/UIPopupManager.h"

namespace ui_test {
namespace {

using ScriptsCode::PropData;
using ScriptsCode::PropType;
using ScriptsCode::Manager::OpenStepWindow;
using ScriptsCode::Manager::UIPopupManager;
using Next = std::function<void()>;

// A stand-in reward box: takes its record, and when "tapped" runs the
// record's close action and then closes, as the real one does.
class TestPropBoxUI : public UI_WindowBase, public ScriptsCode::Manager::WindowParamHolder<Zelmo::PropBoxUIParameter> {
public:
  // The close action runs while this box is still open, so a following box can open above it
  // before it goes.
  void Take() {
    if (param.closeAction) param.closeAction(false);
    Close();
  }
};

class PopupQueueTest : public UiTest {
protected:
  std::vector<TestWindow> Windows() const override {
    return {{"TestPopup", [](engine::GameObject& r) { PopupOn(r, "PopupUI"); }},
            {"PropBoxUI", [](engine::GameObject& r) {
               r.AddComponent<engine::Canvas>();
               r.AddComponent<UI_Window>()->registerLayerName_ = "TopUI";
               r.AddComponent<TestPropBoxUI>();
             }}};
  }
  // The manager is not owned by the fixture, and its queued steps can hold references to a test's
  // locals. It is disposed first, while the app is still up.
  void TearDown() override {
    UIPopupManager::Instance()->Dispose();
    UiTest::TearDown();
  }

  // A step opening TestPopup, noting its name; the window is kept in opened.
  PopQueueUIHelper::Step Shows(const std::string& label, std::vector<std::string>& shown) {
    // The list is captured by reference, so it must outlive the queue; the tests declare it first
    // for that reason.
    return [this, label, &shown](const Next& next) {
      shown.push_back(label);
      // Handing next to the window ties the queue to it: the run goes on when the window is gone,
      // or at once if it could not be opened.
      engine::GameObject* go = OpenStepWindow("TestPopup", "PopupUI", next);
      opened.emplace_back(go ? go->GetComponent<TestPopup>() : nullptr);
      // The reference is empty when the window did not open, so it is tested before use.
      if (auto* w = opened.back().get()) w->data = label;
    };
  }
  TestPopup* Top() { return ui().GetWindow<TestPopup>("TestPopup"); }

  std::vector<engine::Ref<TestPopup>> opened;
};

TEST_F(PopupQueueTest, ResultQueueRunsInPushOrderOneAtATime) {
  std::vector<std::string> shown;
  PopQueueUIHelper queue;
  PopQueueUIHelper& chained = queue.Push(Shows("a", shown)).Push(Shows("b", shown)).Push(Shows("c", shown));
  EXPECT_EQ(&chained, &queue);
  // Starts only the first step. The others wait, since each is released by the window before it.
  queue.Execute();
  Step();
  EXPECT_EQ(shown, std::vector<std::string>{"a"});
  Top()->Close();  // the close destroys: the run goes on a frame later
  Step(2);
  EXPECT_EQ(shown, (std::vector<std::string>{"a", "b"}));
  Top()->Close();
  Step(2);
  EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(PopupQueueTest, APopupDestroyedWithoutClosingAdvancesOnceOnTheNextFrame) {
  std::vector<std::string> shown;
  PopQueueUIHelper queue;
  queue.Push(Shows("a", shown)).Push(Shows("b", shown)).Push(Shows("c", shown));
  queue.Execute();
  Step();
  ui().RemoveAllWindowByLayerName("PopupUI");
  // The removal call itself must not start the next step; that waits for a later frame.
  EXPECT_EQ(shown.size(), 1u);
  // One frame more than needed, so a second advance would have time to show "c" as well.
  Step(3);
  EXPECT_EQ(shown, (std::vector<std::string>{"a", "b"}));
}

TEST_F(PopupQueueTest, CloseCallbackAndDestroyTogetherAdvanceOnce) {
  std::vector<std::string> shown;
  PopQueueUIHelper queue;
  // The step also calls next from the window's close, as an opener would.
  queue.Push([&](const Next& next) {
    shown.push_back("a");
    engine::GameObject* go = OpenStepWindow("TestPopup", "PopupUI", next);
    opened.emplace_back(go->GetComponent<TestPopup>());
  });
  queue.Push(Shows("b", shown)).Push(Shows("c", shown));
  queue.Execute();
  Step();
  // A manual Execute from the close, plus the destroy hook a frame later.
  opened[0]->Close();
  queue.Execute();
  Step(3);
  // Both the manual call and the destroy hook ask for the step after "a". Had each been counted,
  // "c" would be here too.
  EXPECT_EQ(shown, (std::vector<std::string>{"a", "b"}));
}

TEST_F(PopupQueueTest, UnregisteredWindowsAndNullEntriesDoNotStall) {
  std::vector<std::string> shown;
  PopQueueUIHelper queue;
  queue.Push([&](const Next& next) {
    shown.push_back("missing");
    EXPECT_EQ(OpenStepWindow("NotRegistered", "PopupUI", next), nullptr);
  });
  // Calling an empty std::function throws, so the queue has to notice such an entry and pass over
  // it.
  queue.Push(std::function<void()>());
  queue.Push(Shows("b", shown));
  queue.Execute();
  // No frame has been stepped: the failed opening calls next within the same call, so the run
  // reaches "b" before Execute returns.
  EXPECT_EQ(shown, (std::vector<std::string>{"missing", "b"}));
  // The window of "b" is still open, so a step leaves the queue when it starts and not when its
  // window closes.
  EXPECT_EQ(queue.Count(), 0);
}

TEST_F(PopupQueueTest, CleanDropsLeftoversAndAnEmptyQueueIgnoresExecute) {
  std::vector<std::string> shown;
  PopQueueUIHelper queue;
  // Must do nothing, and must not leave the queue thinking that a step is running, or "new" would
  // not start below.
  queue.Execute();
  queue.Push(Shows("old", shown));
  queue.Clean();
  queue.Push(Shows("new", shown));
  queue.Execute();
  EXPECT_EQ(shown, std::vector<std::string>{"new"});
}

TEST_F(PopupQueueTest, AQueueGoneWithItsOwnerIsNotAdvanced) {
  std::vector<std::string> shown;
  // Held by pointer so that it can be destroyed while its first window is still open.
  auto queue = std::make_unique<PopQueueUIHelper>();
  queue->Push(Shows("a", shown)).Push(Shows("b", shown));
  queue->Execute();
  Step();
  queue.reset();
  // The window still holds the next it was given, which must now find its queue gone and do
  // nothing.
  Top()->Close();
  Step(3);
  EXPECT_EQ(shown, std::vector<std::string>{"a"});
}

TEST_F(PopupQueueTest, HomeQueueTakesBothKindsOfOpener) {
  std::vector<std::string> shown;
  UIPopupManager* popups = UIPopupManager::Instance();
  // An opener with nothing to show advances the queue itself, in the same frame.
  popups->Enqueue([&] {
    shown.push_back("nothing");
    // Called from inside an opener that ShowNext is itself running, so the manager has to cope
    // with being entered again.
    UIPopupManager::Instance()->ShowNext();
  });
  popups->Enqueue(Shows("popup", shown));
  popups->Enqueue(Shows("last", shown));
  popups->ShowNext();
  EXPECT_EQ(shown, (std::vector<std::string>{"nothing", "popup"}));
  Top()->Close();
  Step(2);
  EXPECT_EQ(shown.back(), "last");
}

// Reduces each box to its rewards, so that the grouping can be compared in one go.
std::vector<std::vector<PropData>> Boxes(const std::vector<Zelmo::PropBoxUIParameter>& params) {
  std::vector<std::vector<PropData>> out;
  for (const auto& p : params) out.push_back(p.rewards);
  return out;
}

// Seven rewards make six boxes, in an order set by their type and not by the list. NoAd comes
// first, then gold; Tap and RollBack share a box although they were apart in the input;
// UnlimitPower follows, and each card package has a box to itself at the end.
TEST_F(PopupQueueTest, RewardBoxesAreGroupedAndShownOneAtATime) {
  const PropData gold{PropType::Gold, 100}, tap{PropType::Tap, 1}, noAd{PropType::NoAd, 1},
      packA{PropType::CardPackage, 1}, rollBack{PropType::RollBack, 2}, packB{PropType::CardPackage, 2},
      unlimited{PropType::UnlimitPower, 30};
  int ended = 0;
  UIPopupManager::Instance()->OpenPropBoxUIs({gold, tap, noAd, packA, rollBack, packB, unlimited}, [&] { ++ended; },
                                             false);
  std::vector<Zelmo::PropBoxUIParameter> seen;
  for (int i = 0; i < 6; ++i) {
    Step();
    // The newest box is on top; a box is taken while the next opens above it.
    auto* box = ui().GetTopWindowByLayerName("TopUI")->GetComponent<TestPropBoxUI>();
    ASSERT_TRUE(box) << i;
    // Copied before the box is taken, as closing destroys it.
    seen.push_back(box->param);
    // Checked before each box is taken, the sixth included, so the end action can't come while a
    // box is still waiting.
    EXPECT_EQ(ended, 0);
    box->Take();
  }
  Step(2);
  const std::vector<std::vector<PropData>> expected{{noAd}, {gold}, {tap, rollBack}, {unlimited}, {packA}, {packB}};
  EXPECT_EQ(Boxes(seen), expected);
  for (const auto& p : seen) EXPECT_FALSE(p.isShowDoubleAD);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(ui().GetWindowCountInLayer("TopUI"), 0);
}

TEST_F(PopupQueueTest, RewardChainEndsOnceWhenABoxIsDestroyedWithoutClosing) {
  int ended = 0;
  UIPopupManager::Instance()->OpenPropBoxUIs({{PropType::Gold, 5}, {PropType::Power, 1}}, [&] { ++ended; }, true);
  Step();
  // The first box goes without running its close action, so only its destruction can lead on to
  // the second.
  ui().RemoveAllWindowByLayerName("TopUI");
  Step(2);
  auto* second = ui().GetTopWindowByLayerName("TopUI")->GetComponent<TestPropBoxUI>();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->param.rewards, (std::vector<PropData>{{PropType::Power, 1}}));
  EXPECT_TRUE(second->param.isShowDoubleAD);
  // This box gives both signals, the close action and then its destruction, yet the end action
  // must run once.
  second->Take();
  Step(3);
  EXPECT_EQ(ended, 1);
}

// The counter is checked straight after each call without a step, so the end must come before the
// call returns. It adds up over the test: 1 for the empty list, 2 after the skipped boxes, 3 after
// the last call.
TEST_F(PopupQueueTest, EmptyRewardsAndClosedFeaturesEndAtOnce) {
  int ended = 0;
  UIPopupManager* popups = UIPopupManager::Instance();
  popups->OpenPropBoxUIs({}, [&] { ++ended; }, true);
  EXPECT_EQ(ended, 1);
  // A missing end action must be accepted when there is nothing to show.
  popups->OpenPropBoxUIs({}, nullptr, true);
  // Not registered in this build: each box is skipped, the end still comes once.
  popups->OpenPlayerReturnUIs({{PropType::Gold, 1}, {PropType::CardPackage, 1}}, [&] { ++ended; }, true);
  EXPECT_EQ(ended, 2);
  popups->OpenCardCompletePopUIs([&] { ++ended; });
  EXPECT_EQ(ended, 3);
}

}  // namespace
}  // namespace ui_test
