/*
 * Checks when a pointer event gets through UI_EventExtend to its callbacks: at once, after an
 * action has played, or not at all. The fixture registers a one-second delay as the action, so a
 * test can place its checks before and after the end with RunFor. Handlers are called directly,
 * after a frame in which the component finds its control and gate, and the callbacks leave their
 * traces in the fixture's list and counter.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "ui/framework/UI_EventExtend.h"

namespace ui_test {
namespace {

using engine::GameObject;
using ZelmoCoreEx::UI_EventExtend;

class EventExtendTest : public UiTest {
protected:
  std::vector<std::string> Actions() const override {
    return {ActionJson("test wait", R"({"kind":"ZelmoCoreEx.Action_Common_DelayTime","delayTime_":1})")};
  }

  UI_EventExtend* Extend(bool withButton = true) {
    GameObject* go = GameObject::CreateUI("target");
    if (withButton) go->AddComponent<engine::Button>();
    auto* extend = go->AddComponent<UI_EventExtend>();
    extend->mClickActionDescription_ = "test wait";
    extend->mPointerDownActionDescription_ = "test wait";
    // Keeps the position, which the tests use as a tag to tell which click has come back.
    extend->OnClick = [this](engine::PointerEventData& e) { clicks.push_back(e.position.x); };
    extend->OnPointerDownDelegate = [this](engine::PointerEventData&) { ++downs; };
    Step();  // finds its control and gate
    return extend;
  }
  static engine::PointerEventData At(float x) {
    engine::PointerEventData e;
    e.position = {x, 0};
    return e;
  }

  std::vector<float> clicks;
  int downs = 0;
};

// The clicks start at 0 and 0.5 s and each waits one second of its own. At 1.1 s only the first
// has ended, at 1.6 s both have, so a second click neither restarts nor replaces the first.
TEST_F(EventExtendTest, AClickPlaysItsActionThenCallsBackWithItsOwnEvent) {
  UI_EventExtend* extend = Extend();
  ASSERT_TRUE(extend->isEnterActionVaild());
  {
    auto first = At(1);
    extend->OnPointerClick(first);
  }  // the toolkit's data is gone by the time the action ends
  RunFor(0.5);
  auto second = At(2);
  extend->OnPointerClick(second);
  EXPECT_TRUE(clicks.empty());
  RunFor(0.6);
  EXPECT_EQ(clicks, (std::vector<float>{1}));
  RunFor(0.5);
  EXPECT_EQ(clicks, (std::vector<float>{1, 2}));
}

// Two cases skip the wait: a button that is not interactable, and a description that matches no
// action. Each calls back within the handler, hence two entries of 3 without running any time.
TEST_F(EventExtendTest, WithoutAUsableActionTheClickCallsBackAtOnce) {
  UI_EventExtend* off = Extend();
  off->GetComponent<engine::Button>()->SetInteractable(false);
  EXPECT_FALSE(off->isEnterActionVaild());
  auto e = At(3);
  off->OnPointerClick(e);
  UI_EventExtend* unknown = Extend(false);
  unknown->mClickActionDescription_ = "no such action";
  unknown->OnPointerClick(e);
  EXPECT_EQ(clicks, (std::vector<float>{3, 3}));
  EXPECT_FALSE(UI_EventExtend::GetActionsDescription().empty());
}

TEST_F(EventExtendTest, PointerDownPlaysItsActionOnlyInTheExtendedMode) {
  UI_EventExtend* extend = Extend();
  ASSERT_TRUE(extend->isPointerDownActionVaild());
  auto e = At(0);
  // Tweens are counted against this baseline, so others already running do not matter.
  const int before = engine::TweenManager::ActiveCount();
  extend->OnPointerDown(e);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(engine::TweenManager::ActiveCount(), before);
  extend->mUseExMode_ = true;
  extend->OnPointerDown(e);
  // The callback does not wait for the action here, unlike a click: it has run by the time the
  // handler returns, while the tween is still active.
  EXPECT_EQ(downs, 2);
  EXPECT_GT(engine::TweenManager::ActiveCount(), before);
}

// A gate on the same object as the extend component; refusing here must stop its events.
struct Closed : ZelmoCoreEx::UI_EventExtendLimitBase {
  bool IsApply() override { return false; }
};

TEST_F(EventExtendTest, AClosedGateBlocksDelegatesTooAndDragsNeedNoGate) {
  GameObject* go = GameObject::CreateUI("gated");
  go->AddComponent<Closed>();
  auto* extend = go->AddComponent<UI_EventExtend>();
  int calls = 0;
  extend->OnClick = [&](engine::PointerEventData&) { ++calls; };
  extend->OnPointerDownDelegate = [&](engine::PointerEventData&) { ++calls; };
  auto* drag = go->AddComponent<ZelmoCoreEx::UI_EventDrugExtend>();
  Step();
  auto e = At(0);
  extend->OnPointerClick(e);
  extend->OnPointerDown(e);
  drag->OnDrag(e);  // no delegate: nothing
  drag->OnDragging = [&](engine::PointerEventData&) { ++calls; };
  drag->OnDrag(e);
  // The one call is the second drag. The click and the press were stopped by the gate, and the
  // first drag had no delegate yet.
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace ui_test
