// The tutor step kinds on a live layer: fades, timers, taps through the
// cut-out, stale callbacks after a forced end, storage and clones.
#include <gtest/gtest.h>

#include "TutorTestSupport.h"
#include "UiTestSupport.h"
#include "engine/core/Time.h"
#include "engine/object/RectTransform.h"
#include "engine/testing/UiTesting.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "ui/tutor/TudorLayerTemplate.h"
#include "ui/tutor/TutorStepCodec.h"
#include "ui/tutor/UI_TutorData.h"
#include "ui/tutor/UI_TutorLayer.h"
#include "ui/tutor/UI_TutorManager.h"
#include "ui/tutor/UI_TutorSteps.h"
#include "ui/tutor/UI_TutorTouch.h"

namespace ui_test {
namespace {

using namespace ZelmoCoreEx;

// Runs the real tutor steps on a live layer and checks what they do to the mask, the touch filter
// and the running index. Tutorial() stores a list of steps under a name, RunTutorWithName starts
// it, and RunFor and TapScreen then supply the time and the taps that move it on. Several lists
// open with Darken(0), which advances at once, so the step under test is at index 1. A
// journal-writing step placed last shows whether the run got there, and the click counter shows
// whether a tap leaked through the mask.
class Counter : public engine::Component, public engine::IPointerClickHandler {
public:
  int clicks = 0;
  void OnPointerClick(engine::PointerEventData&) override { ++clicks; }
};

class TutorStepsTest : public UiTest {
protected:
  void BeforeBoot() override {
    engine::RegisterUiEngine();
    RegisterTudorLayerTemplate();
  }

  // A window with a bare control "Ctl" (no graphic) at (300, 500), a
  // button "Btn" and a decoy "Beside" that counts the taps it gets.
  std::vector<TestWindow> Windows() const override {
    return {{"TestPopup", [](engine::GameObject& r) {
               PopupOn(r, "PopupUI");
               r.AddComponent<engine::GraphicRaycaster>();
               auto place = [&r](const char* name, engine::Vector2 pos) {
                 engine::GameObject* go = engine::GameObject::CreateUI(name, &r);
                 // Both anchors sit in the lower left corner, so the positions below are offsets
                 // from there and the size is taken as given, not stretched with the window.
                 go->rectTransform()->SetAnchors({0, 0}, {0, 0});
                 go->rectTransform()->SetAnchoredPosition(pos);
                 go->rectTransform()->SetSizeDelta({200, 100});
                 return go;
               };
               place("Ctl", {300, 500});
               engine::GameObject* btn = place("Btn", {700, 500});
               btn->AddComponent<engine::Image>();
               btn->AddComponent<engine::Button>();
               engine::GameObject* beside = place("Beside", {300, 800});
               beside->AddComponent<engine::Image>();
               beside->AddComponent<Counter>();
             }}};
  }

  UI_TutorManager& Manager() {
    UI_TutorManager* m = UI_TutorManager::GetInstance();
    // Only missing data is created, so several tutorials can be added one after another in the
    // same test.
    if (!m->UI_TutorData_) m->UI_TutorData_ = std::make_shared<UI_TutorData>();
    return *m;
  }
  UI_TutorLayer& Layer() { return *Manager().UI_TutorLayer_; }

  // Adds a tutorial of these steps (shared pointers, so tests keep a handle).
  void Tutorial(const std::string& name, std::vector<TutorStepPtr> steps) {
    UI_TutorData& data = *Manager().UI_TutorData_;
    data.AddTutorAtomData(name, "");
    // The whole list is replaced. A name already in use is refused by the add above, but its steps
    // are still overwritten here.
    data.GetTutorAtomData(name)->dataList_ = std::move(steps);
  }
  TutorStepPtr Note(const std::string& tag) {
    auto step = std::make_shared<NoteStep>();
    step->tag = tag;
    step->journal = journal;
    return step;
  }
  static std::shared_ptr<UI_TutorStart> Darken(float fade) {
    auto start = std::make_shared<UI_TutorStart>();
    start->FadeInTime_ = fade;
    return start;
  }
  // A tap step on a control of the test window, found by name.
  static std::shared_ptr<UI_TutorTouchUIObjet> TapOn(const std::string& control) {
    auto tap = std::make_shared<UI_TutorTouchUIObjet>();
    tap->WindowName_ = "TestPopup";
    tap->LayerName_ = "PopupUI";
    tap->ControlName_ = control;
    return tap;
  }
  void TapScreen(engine::Vector2 p) { engine::testing::TapAt(app(), p); }
  int Index() { return Manager().GetCurrentRunningDataIndex(); }

  std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();
};

TEST_F(TutorStepsTest, TheStartStepFadesTheMaskMaterialThenAdvances) {
  auto start = Darken(1);
  // Only the start is set. The fade climbs from 0.2 to 0.8, where the step ends when no other
  // alpha is given.
  start->StartAlpha_ = 0.2f;
  Tutorial("t", {start, Note("n")});
  Manager().RunTutorWithName("t", nullptr);
  EXPECT_TRUE(Layer().gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(Layer().MaskAlpha(), 0.2f);
  EXPECT_FLOAT_EQ(Layer().MaskLayer_->color().a, 1.f);  // the darkness lives on the material, not the image
  RunFor(0.5);
  EXPECT_GT(Layer().MaskAlpha(), 0.2f);
  EXPECT_EQ(Index(), 0);
  // In total 1.1 seconds have now passed, just beyond the one-second fade; at 0.5 seconds the step
  // still had to be running.
  RunFor(0.6);
  EXPECT_FLOAT_EQ(Layer().MaskAlpha(), 0.8f);
  EXPECT_EQ(Index(), 1);
}

TEST_F(TutorStepsTest, AStaleFadeAfterAForcedEndDoesNotAdvanceTheNextTutorial) {
  Tutorial("fade", {Darken(1), Note("after")});
  Tutorial("next", {Note("n0"), Note("n1")});
  Manager().RunTutorWithName("fade", nullptr);
  RunFor(0.5);
  Manager().ForceEndTutor();
  Manager().RunTutorWithName("next", nullptr);
  // Two seconds after it began, the one-second fade is long over. Had its completion still
  // counted, it would have ended n0 and begun n1.
  RunFor(1.5);  // the first fade would have ended by now
  EXPECT_EQ(Index(), 0);
  EXPECT_EQ(*journal, (std::vector<std::string>{"n0 begin"}));
}

TEST_F(TutorStepsTest, TheEndStepFadesHidesTheLayerAndEndsTheRun) {
  auto end = std::make_shared<UI_TutorEnd>();
  end->EndAlpha_ = 0;
  end->FadeInTime_ = 0.25f;
  Tutorial("t", {Darken(0), end});
  int ends = 0;
  Manager().RunTutorWithName("t", [&] { ++ends; });
  // The end step is already running, but the run is not over: the callback and the hiding of the
  // layer wait for its quarter-second fade.
  EXPECT_EQ(Index(), 1);
  RunFor(0.5);
  EXPECT_FLOAT_EQ(Layer().MaskAlpha(), 0.f);
  EXPECT_FALSE(Layer().gameObject()->activeSelf());
  EXPECT_FALSE(Manager().IsTutoring());
  EXPECT_EQ(ends, 1);
}

TEST_F(TutorStepsTest, ADisplayStepAdvancesOnceOnTheFirstTapAfterItsDelay) {
  auto tips = std::make_shared<UI_TutorShowTips>();
  // Two ways forward compete here: a timer at 3 seconds, and a tap that counts after 1 second. The
  // taps come at 0.5 seconds, which is ignored, and at 2 seconds, which advances.
  tips->AutoGoNextTutorTime = 3;
  tips->TouchGoNextTutorDelayTime = 1;
  Tutorial("t", {Darken(0), tips, Note("n")});
  Manager().RunTutorWithName("t", nullptr);
  ASSERT_EQ(Index(), 1);
  RunFor(0.5);
  TapScreen({540, 960});  // too early: taps do not count yet
  EXPECT_EQ(Index(), 1);
  RunFor(1.5);
  TapScreen({540, 960});
  EXPECT_EQ(Index(), 2);
  // This reaches 4 seconds after the step began. A timer still alive at 3 would have ended the
  // note step, and the journal would show it.
  RunFor(2);  // the 3-second timer is gone with the step
  EXPECT_EQ(Index(), 2);
  EXPECT_EQ(*journal, (std::vector<std::string>{"n begin"}));
  // The tap receiver was put on the mask for this step only; left behind, it could answer taps
  // meant for later steps.
  EXPECT_EQ(Layer().MaskLayer_->GetComponent<UI_TutorClick>(), nullptr);
}

TEST_F(TutorStepsTest, ADisplayStepWithNeitherTimeNorTapWaitsForever) {
  auto tips = std::make_shared<UI_TutorShowTips>();
  // Zero means no timer at all, not an immediate advance. With taps switched off as well, nothing
  // is left to move the run on.
  tips->AutoGoNextTutorTime = 0;
  tips->CanTouchGoNextTutor = false;
  Tutorial("t", {Darken(0), tips, Note("n")});
  Manager().RunTutorWithName("t", nullptr);
  RunFor(5);
  TapScreen({540, 960});
  EXPECT_EQ(Index(), 1);
}

TEST_F(TutorStepsTest, ATapStepCutsOutTheControlAndOnlyATapOnItAdvances) {
  Open();
  Step();
  auto tap = TapOn("Ctl");
  // The second name matches no control in the window. It is logged and skipped, and the step goes
  // on with the one it did find.
  tap->subMaskImages_ = {"Beside", "Nobody"};
  Tutorial("t", {Darken(0), tap, Note("n")});
  Manager().RunTutorWithName("t", nullptr);
  ASSERT_EQ(Index(), 1);
  engine::GameObject* window = ui().FindWindowObject("TestPopup");
  engine::GameObject* ctl = window->transform()->Find("Ctl")->gameObject();
  engine::GameObject* beside = window->transform()->Find("Beside")->gameObject();

  // The control got an invisible image; the cut-out is drawn first, with the stencil.
  auto* added = ctl->GetComponent<engine::Image>();
  // The raycaster can only hit graphics, so without this image a tap on the bare control would
  // find nothing.
  ASSERT_NE(added, nullptr);
  EXPECT_FLOAT_EQ(added->color().a, 0.f);
  // Siblings are drawn in order, so the cut-out must be child 0: its stencil has to be written
  // before the mask is drawn over it.
  engine::GameObject* cut = Layer().transform()->GetChild(0)->gameObject();
  EXPECT_EQ(cut->name(), "MaskObject");
  EXPECT_EQ(cut->GetComponent<engine::Image>()->material()->shader(), engine::ShaderKind::StencilWrite);
  // The cut-out lies over the control, so as a raycast target it would take the very tap the step
  // is waiting for.
  EXPECT_FALSE(cut->GetComponent<engine::Image>()->raycastTarget());
  ASSERT_EQ(cut->transform()->childCount(), 1u);  // the sub cut-out of "Beside"
  EXPECT_EQ(cut->transform()->GetChild(0)->gameObject()->name(), "Beside");
  EXPECT_EQ(app().log().Count("子遮罩图类型错误---：Nobody"), 1);
  UI_RayIgnore* filter = Layer().UI_RayIgnore_();
  EXPECT_TRUE(filter->enable);
  // The opening for touches is the control's own 200 by 100.
  EXPECT_FLOAT_EQ(filter->right - filter->left, 200);
  EXPECT_FLOAT_EQ(filter->top - filter->bottom, 100);

  // The decoy under the mask gets nothing; the control advances the step.
  std::string why;
  ASSERT_TRUE(engine::testing::ScreenCenterOf(beside));
  // A sub cut-out changes what is seen, not what can be touched: the filter's rectangle covers the
  // main control alone, so this tap stops at the mask.
  TapScreen(*engine::testing::ScreenCenterOf(beside));
  EXPECT_EQ(beside->GetComponent<Counter>()->clicks, 0);
  EXPECT_EQ(Index(), 1);
  TapScreen(*engine::testing::ScreenCenterOf(ctl));
  EXPECT_EQ(Index(), 2);
  // One more frame passes before looking for leftovers. The step has to take back all it added:
  // the image, the tap receiver, the cut-out and the touch rectangle.
  Step();
  EXPECT_EQ(ctl->GetComponent<engine::Image>(), nullptr);
  EXPECT_EQ(ctl->GetComponent<UI_TutorClick>(), nullptr);
  EXPECT_FALSE(filter->enable);
  EXPECT_EQ(Layer().transform()->childCount(), 1u);  // only the mask is left
}

TEST_F(TutorStepsTest, ATapStepOnAButtonUsesItsClickAndUnhooksAtTheEnd) {
  Open();
  Step();
  // The name stays empty because the control is looked up by its path inside the window instead.
  auto tap = TapOn("");
  tap->mControlFindType_ = ControlFindType::ePath;
  tap->ControlPath_ = "Btn";
  Tutorial("t", {Darken(0), tap, Note("n")});
  Manager().RunTutorWithName("t", nullptr);
  engine::GameObject* btn = ui().FindWindowObject("TestPopup")->transform()->Find("Btn")->gameObject();
  auto* button = btn->GetComponent<engine::Button>();
  // The step adds one listener to the button's own click event. It must be gone afterwards, or
  // later clicks would keep reaching a finished step.
  EXPECT_EQ(button->onClick.Count(), 1);
  EXPECT_EQ(btn->GetComponents<engine::Image>().size(), 1u);  // it has a graphic: nothing added
  TapScreen(*engine::testing::ScreenCenterOf(btn));
  EXPECT_EQ(Index(), 2);
  EXPECT_EQ(button->onClick.Count(), 0);
}

TEST_F(TutorStepsTest, ATapStepWithoutItsWindowWaitsUnderTheMaskUntilAForcedEnd) {
  // The window is never opened in this test, so the step has no control to cut out. The filter
  // stays off, which blocks touches everywhere, and only a forced end gets out.
  auto tap = TapOn("Ctl");
  Tutorial("t", {Darken(0), tap});
  Manager().RunTutorWithName("t", nullptr);
  RunFor(1);
  EXPECT_EQ(Index(), 1);
  EXPECT_FALSE(Layer().UI_RayIgnore_()->enable);
  Manager().ForceEndTutor();
  EXPECT_FALSE(Manager().IsTutoring());
}

TEST_F(TutorStepsTest, ATouchRectangleDelayCountsRealTimeAndAForcedEndDropsIt) {
  UI_RayIgnore* filter = Layer().UI_RayIgnore_();
  int calls = 0;
  // With scaled time standing still, the half-second delay can only run out if it is counted in
  // real time: not yet at 0.25 seconds, done at 0.75.
  engine::Time::SetTimeScale(0);
  filter->SetNotIgnoreScreenZone(0, 10, 10, 0, 0.5f, [&] { ++calls; });
  RunFor(0.25);
  EXPECT_FALSE(filter->enable);
  RunFor(0.5);
  EXPECT_TRUE(filter->enable);
  EXPECT_EQ(calls, 1);
  // This second request is still waiting when the run below is forced to end. It must be dropped
  // with its callback, or the rectangle would open on a layer nobody is using.
  filter->SetNotIgnoreScreenZone(0, 10, 10, 0, 0.5f, [&] { ++calls; });
  Tutorial("t", {Note("n")});
  Manager().RunTutorWithName("t", nullptr);
  Manager().ForceEndTutor();
  RunFor(1);
  // The time scale is global, so it goes back to 1 before the test is over.
  engine::Time::SetTimeScale(1);
  EXPECT_FALSE(filter->enable);
  EXPECT_EQ(calls, 1);
}

TEST_F(TutorStepsTest, ATapCountsWhenThePointerMovedLessThanTenPixelsAndOnlyOnce) {
  struct Case {
    engine::Vector2 up;
    // The straight-line distance from (100, 100) decides. (106, 107) is about 9.2 away and fires
    // although 6 + 7 is 13; (108, 107) is about 10.6 away and does not, although neither axis
    // reaches 10.
    bool fires;
  } cases[] = {{{106, 107}, true}, {{108, 107}, false}, {{100, 100}, true}};
  for (const Case& c : cases) {
    // A receiver fires at most once, so each case needs a new one.
    engine::GameObject* go = engine::GameObject::CreateUI("tap");
    auto* click = go->AddComponent<UI_TutorClick>();
    ASSERT_TRUE(click->OnPointerUpEvent);
    int fired = 0;
    click->OnClick.Add(engine::Delegate<>([&] { ++fired; }));
    engine::PointerEventData down, up;
    down.position = {100, 100};
    up.position = c.up;
    click->OnPointerDown(down);
    click->OnPointerClick(up);
    // A second full press and release on the same receiver; the count below must not go beyond 1.
    click->OnPointerDown(down);
    click->OnPointerClick(up);
    EXPECT_EQ(fired, c.fires ? 1 : 0) << c.up.x << "," << c.up.y;
    engine::GameObject::DestroyImmediate(go);
  }
}

TEST_F(TutorStepsTest, TheSixKindsStoreEveryFieldAndClonesKeepTheConfiguration) {
  auto window = std::make_shared<UI_TutorCreateUIWindow>();
  window->WindowName = "W";
  window->LayerName = "PopupUI";
  auto tap = std::make_shared<UI_TutorTouchUIObjet>();
  tap->WindowName_ = "W";
  tap->mControlFindType_ = ControlFindType::ePath;
  tap->ControlPath_ = "a/b";
  tap->MaskImageType_ = engine::Image::Type::Sliced;
  tap->mDelayTouchVaildTime_ = 0.25f;
  tap->mEnableMaskObjectAlwaysFollowControl_ = true;
  tap->subMaskImages_ = {"x"};
  tap->MaskImageEnterAction_ = std::make_shared<ActionSequence>();
  // This object belongs to a run, not to the configuration, so the clone must come out without it.
  tap->MaskObject_ = engine::Ref<engine::GameObject>(engine::GameObject::Create("run-time"));

  auto windowCopy = window->Clone();
  auto* w = dynamic_cast<UI_TutorCreateUIWindow*>(windowCopy.get());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->WindowName, "W");
  EXPECT_EQ(w->LayerName, "PopupUI");
  auto tapCopy = tap->Clone();
  auto* t = dynamic_cast<UI_TutorTouchUIObjet*>(tapCopy.get());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->mControlFindType_, ControlFindType::ePath);
  EXPECT_EQ(t->ControlPath_, "a/b");
  EXPECT_EQ(t->MaskImageType_, engine::Image::Type::Sliced);
  EXPECT_FLOAT_EQ(t->mDelayTouchVaildTime_, 0.25f);
  EXPECT_TRUE(t->mEnableMaskObjectAlwaysFollowControl_);
  // The original grows after the cloning. The copy keeps its single entry only if it has a list of
  // its own.
  tap->subMaskImages_.push_back("y");
  EXPECT_EQ(t->subMaskImages_.size(), 1u);
  ASSERT_TRUE(t->MaskImageEnterAction_);
  // The action sequence is duplicated as well; a shared one would let two tutorials change each
  // other's animation.
  EXPECT_NE(t->MaskImageEnterAction_, tap->MaskImageEnterAction_);
  EXPECT_FALSE(t->MaskObject_);

  UI_TutorData data;
  data.AddTutorAtomData("all", "");
  // The clones go into the list rather than the originals, so the stored text also shows what
  // cloning kept, such as the path a/b.
  data.GetTutorAtomData("all")->dataList_ = {std::make_shared<UI_TutorStart>(), std::make_shared<UI_TutorEnd>(),
                                            std::move(tapCopy),
                                            std::make_shared<UI_TutorDelayTime>(),
                                            std::make_shared<UI_TutorShowTips>(), std::move(windowCopy)};
  const std::string once = data.ToJson().dump();
  UI_TutorData back;
  std::string error;
  ASSERT_TRUE(back.FromJson(engine::json::Json::parse(once), &error)) << error;
  // Storing, loading and storing again must give the same text. A field left out by the writer
  // would go unnoticed here, so the searches below look for particular ones.
  EXPECT_EQ(back.ToJson().dump(), once);
  EXPECT_NE(once.find(R"("kind":"ZelmoCoreEx.UI_TutorTouchUIObjet")"), std::string::npos) << once;
  EXPECT_NE(once.find(R"("ControlPath_":"a/b")"), std::string::npos);
  // An action that was not set is written as null instead of being left out.
  EXPECT_NE(once.find(R"("MaskImageOutAction_":null)"), std::string::npos);
  EXPECT_NE(once.find(R"("EndAlpha_":0.8)"), std::string::npos);
}

TEST_F(TutorStepsTest, TheDesignersChecksNameTheFirstProblem) {
  UI_TutorTouchUIObjet tap;
  // The check stops at the first problem, in the order window, control, layer, mask image. Each
  // value filled in below uncovers the next message.
  EXPECT_EQ(tap.CheckMember(), "窗体名称非法");
  tap.WindowName_ = "W";
  EXPECT_EQ(tap.CheckMember(), "控件名称非法");
  tap.ControlName_ = "C";
  EXPECT_EQ(tap.CheckMember(), "层名称非法");
  tap.LayerName_ = "L";
  EXPECT_EQ(tap.CheckMember(), "遮罩图片非法");
  EXPECT_TRUE(tap.IsShowCheckInfo());
  tap.MaskImage_ = "Atlas/Common_Atlas/x";
  EXPECT_FALSE(tap.IsShowCheckInfo());
  std::string message;
  // The limit is below zero: negative times are refused with a message, while zero is allowed, as
  // the start step's check shows further down.
  EXPECT_FALSE(UI_TutorEnd::FadeOutTimeCheck(-1, message));
  EXPECT_EQ(message, "遮挡层渐隐时间不能为负数!");
  EXPECT_FALSE(UI_TutorDelayTime::TimeCheck(-0.1f, message));
  EXPECT_EQ(message, "延迟时间不能为负数!");
  EXPECT_FALSE(UI_TutorShowTips::TimeCheck(-2, message));
  EXPECT_EQ(message, "时间不能为负数!");
  EXPECT_TRUE(UI_TutorStart::TimeCheck(0));
  EXPECT_FALSE(UI_TutorStart::TimeCheck(-1));
  UI_TutorAtomBaseDataManager* menu = UI_TutorAtomBaseDataManager::GetInstance();
  RegisterTutorStepMenu(*menu);
  auto& creators = menu->GetRegistCreateTutorAtomBaseDataDic();
  for (const char* label : {"遮挡层控制", "结束教学", "点击UI控件", "延迟", "教学纯展示", "弹出UI界面"}) {
    // The presence of the label is asserted first, because indexing the map with a missing one
    // would insert an empty creator, and calling that would throw.
    ASSERT_EQ(creators.count(label), 1u) << label;
    EXPECT_TRUE(creators[label]());
  }
}

}  // namespace
}  // namespace ui_test
