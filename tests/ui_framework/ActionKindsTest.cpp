// Enter and exit actions of windows and the game-action step kinds.
#include <cmath>

#include "UiTestSupport.h"
#include "engine/audio/Haptics.h"
#include "engine/core/TypeName.h"
#include "engine/object/Transform.h"
#include "runtime/actions/ActionKindRegistry.h"
#include "runtime/actions/Action_Common_DelayTime.h"
#include "ui/framework/actions/TransformActionKinds.h"
#include "ui/framework/actions/WindowActionKinds.h"

namespace ui_test {
namespace {

using namespace ZelmoCoreEx;

// Fixture whose animated window and its stored actions let the tests drive steps both ways:
// through a window's own enter and out actions, or one step at a time through RunOn.
class ActionKindsTest : public UiTest {
protected:
  // Each entry pairs a name with a comma-separated list of JSON steps; the windows below refer to
  // an action by that name. The pieces of "test leave" are joined into one string, so the commas
  // closing the first two pieces are needed. Its steps play in turn: 0.5 s of moving, 0.5 s of
  // fading to opacity 0, then removal, about one second in total.
  std::vector<std::string> Actions() const override {
    return {
        ActionJson("test move", R"({"kind":"ZelmoCoreEx.Action_Transform_Move","position_":[100,0,0],"duration_":1,"easeType_":1})"),
        ActionJson("test leave",
                   R"({"kind":"ZelmoCoreEx.Action_Transform_Move","position_":[0,-50,0],"duration_":0.5},)"
                   R"({"kind":"ZelmoCoreEx.Action_CanvasGroup_Fade","opacity_":0,"relative_":false,"duration_":0.5},)"
                   R"({"kind":"ZelmoCoreEx.Action_Common_RemoveOwnedWindow"})"),
    };
  }
  std::vector<TestWindow> Windows() const override {
    return {
        {"TestPopup", [](engine::GameObject& r) { PopupOn(r, "PopupUI"); }},
        // A panel entering by "test move"; the window leaving by "test leave".
        {"AnimatedPopup",
         [](engine::GameObject& r) {
           PopupOn(r, "PopupUI");
           // The root carries its own UI_Base with only an out action, so opening the window
           // leaves the root still while the panel animates.
           auto* leave = r.AddComponent<UI_Base>();
           leave->outActionDescription_ = "test leave";
           engine::GameObject* panel = engine::GameObject::CreateUI("Panel", &r);
           auto* moves = panel->AddComponent<UI_Base>();
           moves->enterActionDescription_ = "test move";
           moves->outActionDescription_ = "test move";
         }},
    };
  }

  // Works only for a window with a child named "Panel", which here means AnimatedPopup.
  static engine::Vector3 PanelPos(TestPopup* w) {
    return w->transform()->Find("Panel")->localPosition();
  }
  // Plays a copy of the step inside a sequence of its own, so a test can keep its step on the
  // stack, change fields and run it again. The local sequence is gone on return and most callers
  // drop the tween, yet the animation goes on with the following frames.
  std::shared_ptr<engine::Tween> RunOn(ActionBase& step, engine::GameObject* go) {
    ActionSequence root;
    root.tweenList_.push_back(step.Clone());
    return root.Run(go, nullptr, nullptr, nullptr);
  }
};

TEST_F(ActionKindsTest, AnEnterActionPlaysFromTheRecordedPosition) {
  TestPopup* w = Open("AnimatedPopup");
  ASSERT_TRUE(w);
  Step();
  // Half of the one-second move covers half of the 100 units, hence 50. The slack of 4 allows for
  // whole frames not landing exactly on the half second.
  RunFor(0.5);
  EXPECT_NEAR(PanelPos(w).x, 50, 4);
  // Now 1.1 s in, past the duration of 1 s, so the end value can be checked tightly.
  RunFor(0.6);
  EXPECT_NEAR(PanelPos(w).x, 100, 0.01);
  // Played again, it starts over from where the panel was at creation.
  w->GetUIWindowComponent()->RunEnterAction();
  Step();
  // The panel stood at 100 before the replay. Had the relative move started from there, x would be
  // 100 or more; below 10 means it went back to 0 first.
  EXPECT_LT(PanelPos(w).x, 10);
  RunFor(1.1);
  EXPECT_NEAR(PanelPos(w).x, 100, 0.01);
}

TEST_F(ActionKindsTest, ExitDuringEnterCompletesTheEnterFirst) {
  TestPopup* w = Open("AnimatedPopup");
  Step();
  auto* panel = w->transform()->Find("Panel")->gameObject()->GetComponent<UI_Base>();
  // The exit is only a meaningful interruption if the enter is still running, so that is made
  // certain before going on.
  ASSERT_TRUE(panel->IsPlaying(UI_Base::UIActionType::eEnter));
  int entered = 0;
  panel->SetEnterActionEndCallBack([&] { ++entered; });
  // The enter started on the first frame with the callback that was set then.
  panel->RunAction(UI_Base::UIActionType::eEnter, false, nullptr, [&] { ++entered; });
  EXPECT_EQ(entered, 0);  // dropped: the running enter is not overridable
  bool exitStarted = false;
  float completedAt = -1;
  panel->RunAction(UI_Base::UIActionType::eOut, false, [&] { exitStarted = true; }, nullptr);
  // Both states are read before another frame is stepped: the call itself ends the enter and
  // begins the exit.
  EXPECT_FALSE(panel->IsPlaying(UI_Base::UIActionType::eEnter));
  EXPECT_TRUE(panel->IsPlaying(UI_Base::UIActionType::eOut));
  Step();
  // Enter and exit share "test move", so a finished enter leaves x at 100. A value under 10 one
  // frame later can only come from an exit that restarted at the recorded 0.
  completedAt = PanelPos(w).x;
  EXPECT_TRUE(exitStarted);
  // The exit starts over from the recorded place, not from where the enter was.
  EXPECT_LT(completedAt, 10);
}

TEST_F(ActionKindsTest, AGameActionMovesFadesAndThenRemovesItsWindow) {
  TestPopup* w = Open("AnimatedPopup");
  Step();
  // The window is destroyed by its own action, so its end is observed through the Ref; the raw
  // pointer must not be used after that.
  engine::Ref<TestPopup> ref(w);
  // The move is relative, so the expected end is measured from wherever the layout put the window.
  const engine::Vector3 start = w->transform()->localPosition();
  w->GetUIWindowComponent()->RunOutAction();
  // 0.45 s is just short of the 0.5 s move: y has dropped, but the fade has not begun.
  RunFor(0.45);
  EXPECT_LT(w->transform()->localPosition().y, start.y - 1);
  EXPECT_FLOAT_EQ(w->GetComponent<engine::CanvasGroup>()->alpha(), 1);  // the fade comes after the move
  // 0.75 s in total: the move has ended and the fade is about halfway. The wide bounds only
  // require alpha to be strictly between its ends.
  RunFor(0.3);
  EXPECT_NEAR(w->transform()->localPosition().y, start.y - 50, 0.01);
  const float midFade = w->GetComponent<engine::CanvasGroup>()->alpha();
  EXPECT_GT(midFade, 0.05f);
  EXPECT_LT(midFade, 0.95f);
  EXPECT_TRUE(ref);
  // 1.15 s in total, beyond both half-second steps, so the removal has run as well.
  RunFor(0.4);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ui().GetWindowCountInLayer("PopupUI"), 0);
}

TEST_F(ActionKindsTest, DefaultStepsAreRelative) {
  engine::GameObject* go = engine::GameObject::CreateUI("target");
  go->transform()->SetLocalPosition({5, 6, 0});
  go->transform()->SetLocalEulerAngles({0, 0, 30});
  Action_Transform_Move move;
  Action_Transform_Rotate rotate;
  ActionScale scale;
  // The three steps run side by side in separate sequences. They can share one object because each
  // changes a different part of its transform.
  RunOn(move, go);
  RunOn(rotate, go);
  RunOn(scale, go);
  RunFor(0.5);
  // A default rotation starts where it is and ends there.
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 30, 0.01);
  // After 1.1 s all three are over. The untouched move and rotation have added nothing, while the
  // scale has ended at 2 on each axis.
  RunFor(0.6);
  EXPECT_EQ(go->transform()->localPosition(), engine::Vector3(5, 6, 0));
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 30, 0.01);
  EXPECT_EQ(go->transform()->localScale(), engine::Vector3(2, 2, 2));
}

TEST_F(ActionKindsTest, AnAbsoluteRotationTakesTheShortWay) {
  engine::GameObject* go = engine::GameObject::CreateUI("target");
  go->transform()->SetLocalEulerAngles({0, 0, 350});
  Action_Transform_Rotate rotate;
  // With both flags off, rotation_ is the angle to end at. From 350 to 10 the short way is 20
  // degrees, the long way 340.
  rotate.from_ = false;
  rotate.relative_ = false;
  rotate.rotation_ = {0, 0, 10};
  RunOn(rotate, go);
  // The angle is checked on each frame, since the end value alone would be 10 whichever way it
  // turned.
  for (int i = 0; i < 40; ++i) {
    Step();
    const float z = go->transform()->localEulerAngles().z;
    // From -10 (350) up through 0 to 10, never round through 180.
    EXPECT_TRUE(z >= -10.01f && z <= 10.01f) << z;
  }
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 10, 0.01);
}

TEST_F(ActionKindsTest, AFadeWithoutACanvasGroupLeavesTheRestPlaying) {
  engine::GameObject* go = engine::GameObject::CreateUI("target");
  Action_CanvasGroup_Fade fade;
  // The step itself reports that it cannot apply to this object, which has no CanvasGroup; it is
  // run all the same to see what the sequence does.
  EXPECT_FALSE(fade.IsApplyToCreate(go));
  ActionSequence root;
  root.tweenList_.push_back(fade.Clone());
  auto move = std::make_unique<Action_Transform_Move>();
  move->position_ = {10, 0, 0};
  root.tweenList_.push_back(std::move(move));
  bool ended = false;
  root.Run(go, nullptr, nullptr, [&] { ended = true; });
  // The move needs about a second by itself. Reaching the end callback within 1.1 s shows that the
  // fade ahead of it neither stopped the sequence nor held it up.
  RunFor(1.1);
  EXPECT_TRUE(ended);
  EXPECT_NEAR(go->transform()->localPosition().x, 10, 0.01);
}

TEST_F(ActionKindsTest, WindowStepsByName) {
  TestPopup* a = Open();
  TestPopup* b = Open();
  Step();
  engine::Ref<TestPopup> ra(a), rb(b);
  // The steps run on an object outside both windows, so the names are all they have to find a
  // window by.
  engine::GameObject* host = engine::GameObject::CreateUI("host");

  Action_Common_ChangeWindowVisibleStatus hide;  // no names, not the current window: nothing
  RunOn(hide, host);
  Step();
  EXPECT_TRUE(a->gameObject()->activeSelf());

  hide.layerName_ = "PopupUI";
  hide.windowName_ = "TestPopup";
  RunOn(hide, host);
  Step();
  EXPECT_FALSE(a->gameObject()->activeSelf());

  Action_Common_RemoveWindow remove;  // an empty layer: only the first of that name
  remove.windowName_ = "TestPopup";
  RunOn(remove, host);
  // The window removed is the one hidden above: being inactive does not keep it from being found
  // by name, and the one opened first goes first.
  Step(2);
  EXPECT_FALSE(ra);
  EXPECT_TRUE(rb);

  Action_Common_CreateWindow create;
  create.layerName_ = "PopupUI";
  create.windowName_ = "TestPopup";
  RunOn(create, host);
  Step();
  // The surviving window plus the new one.
  EXPECT_EQ(ui().GetWindowCountInLayer("PopupUI"), 2);
}

TEST_F(ActionKindsTest, ADestroyStepWaitsItsDelayAfterThePlayheadReachesIt) {
  engine::GameObject* go = engine::GameObject::CreateUI("target");
  engine::GameObject* victim = engine::GameObject::Create("victim");
  engine::Ref<engine::GameObject> ref(victim);
  ActionSequence root;
  // A default move fills the first second, so the destroy step is reached at about 1 s. Its delay
  // of 2 s counts from there: 1 + 2 = 3, alive at 2.9 and gone at 3.1. Were the delay counted from
  // the start, the object would be gone at 2.
  root.tweenList_.push_back(std::make_unique<Action_Transform_Move>());
  auto destroy = std::make_unique<Action_GameObject_Destory>();
  destroy->WillDestoryGameObject_ = ref;
  destroy->delayTime_ = 2;
  root.tweenList_.push_back(std::move(destroy));
  root.Run(go, nullptr, nullptr, nullptr);
  RunFor(2.9);
  EXPECT_TRUE(ref);
  RunFor(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(ActionKindsTest, TheVibrateStepPlaysAMediumImpact) {
  engine::RecordingHapticSink& sink = engine::Haptics::UseRecording();
  engine::GameObject* go = engine::GameObject::CreateUI("target");
  Action_Common_PlayVibrate vibrate;
  RunOn(vibrate, go);
  Step(2);
  // Comparing the whole list also shows that two frames gave one impact, not two.
  EXPECT_EQ(sink.impacts, std::vector<engine::HapticImpact>{engine::HapticImpact::Medium});
  // The sink is global, so it is taken out again before another test runs.
  engine::Haptics::SetSink(nullptr);
}

TEST_F(ActionKindsTest, StepsSurviveStorageAndCloning) {
  auto move = std::make_unique<Action_Transform_Move>();
  move->position_ = {1, 2, 3};
  // The fields are given distinct values so that one lost or swapped on the way would show.
  move->separateCoordinateAxis_ = true;
  move->axisType_ = Action_Transform_Move::AxisType::Z;
  move->isParallel_ = true;
  move->parallelTime_ = 0.5f;
  auto inner = std::make_unique<ActionSequence>();
  auto window = std::make_unique<Action_Common_RemoveWindow>();
  window->layerName_ = "TopUI";
  window->windowName_ = "Shop";
  window->UILayerNameList_ = {"TopUI"};
  inner->tweenList_.push_back(std::move(window));
  ActionSequence root;
  root.tweenList_.push_back(std::move(move));
  root.tweenList_.push_back(std::move(inner));

  // Writing, reading and writing again must give the same text. That alone would miss a field left
  // out by both writer and reader, so some fields are also compared directly below.
  auto text = ActionKindRegistry::WriteStep(root).dump();
  auto back = ActionKindRegistry::ReadStep(engine::json::Json::parse(text));
  ASSERT_TRUE(back);
  EXPECT_EQ(ActionKindRegistry::WriteStep(*back).dump(), text);

  auto& seq = static_cast<ActionSequence&>(*back);
  auto* readMove = dynamic_cast<Action_Transform_Move*>(seq.tweenList_[0].get());
  ASSERT_TRUE(readMove);
  EXPECT_EQ(readMove->position_, engine::Vector3(1, 2, 3));
  EXPECT_EQ(readMove->axisType_, Action_Transform_Move::AxisType::Z);
  EXPECT_FLOAT_EQ(readMove->parallelTime_, 0.5f);

  auto clone = seq.Clone();
  // Index 1 is the nested sequence; reaching through it shows that cloning goes down into inner
  // steps.
  auto& clonedInner = static_cast<ActionSequence&>(*static_cast<ActionSequence&>(*clone).tweenList_[1]);
  auto* clonedWindow = dynamic_cast<Action_Common_RemoveWindow*>(clonedInner.tweenList_[0].get());
  ASSERT_TRUE(clonedWindow);
  EXPECT_EQ(clonedWindow->windowName_, "Shop");
  // The step was built with one layer name, but a clone comes out with an empty list, unlike
  // windowName_, which is carried over.
  EXPECT_TRUE(clonedWindow->UILayerNameList_.empty());

  Action_Common_DelayTime delay;
  delay.delayTime_ = 1.5f;
  delay.ignoreTimeScale_ = false;
  auto delayCopy = delay.Clone();
  auto* d = dynamic_cast<Action_Common_DelayTime*>(delayCopy.get());
  ASSERT_TRUE(d);
  EXPECT_FLOAT_EQ(d->delayTime_, 1.5f);
  EXPECT_FALSE(d->ignoreTimeScale_);
}

TEST_F(ActionKindsTest, EveryKindIsKnownUnderItsName) {
  const std::pair<std::string, std::string> kinds[] = {
      {"ZelmoCoreEx.Action_Common_CreateWindow", "UI相关/创建窗体行为"},
      {"ZelmoCoreEx.Action_Common_RemoveOwnedWindow", "UI相关/释放当前控件所在窗体行为"},
      {"ZelmoCoreEx.Action_Common_PlayVibrate", "音乐音效/播放震动行为"},
      {"ZelmoCoreEx.Action_WindowCreateRemoveEventCall", "调用窗体释放注册事件"},
      {"ZelmoCoreEx.ActionScale", ""},
      {"ZelmoCoreEx.Action_Common_DelayTime", "延时行为"},
  };
  // Registering or dropping a kind changes this count, so the number has to be updated with it.
  EXPECT_EQ(ActionKindRegistry::KindNames().size(), 21u);
  for (const auto& [kind, display] : kinds) {
    // An object holding nothing but the kind is enough to create a step.
    auto step = ActionKindRegistry::ReadStep(engine::json::Json{{"kind", kind}});
    ASSERT_TRUE(step) << kind;
    EXPECT_EQ(step->KindName(), kind);
    // The scale step's display name starts with the engine's full type name for Transform, so it
    // has no literal in the table and is checked after the loop.
    if (kind != "ZelmoCoreEx.ActionScale") {
      EXPECT_EQ(step->TypeDisplayName(), display);
    }
  }
  EXPECT_EQ(ActionScale::GetActionTypeName(), engine::FullTypeName<engine::Transform>() + "/缩放行为");
}

}  // namespace
}  // namespace ui_test
