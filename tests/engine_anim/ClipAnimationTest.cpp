/*
 * Checks how playing a clip turns time into poses and method calls. Curves write to children found
 * by path, while events look up a method by name in MethodTable and call it on the components of
 * the playing object. Each test builds its objects, adds a clip and steps the loop in frames of
 * 0.125 s, so clip times are multiples of a frame and can be hit exactly. The last test plays
 * clips through the states of an Animator's controller instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimTestSupport.h"
#include "engine/anim/Animation.h"
#include "engine/anim/MethodTable.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

using engine::Animation;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimationEvent;
using engine::GameObject;
using engine::WrapMode;

namespace {

// Has one method for each kind of event argument: int, float, string, object and none. Writing all
// calls into one list lets a test compare their order and their arguments together.
struct Pointer : engine::Component {
  std::vector<std::string> calls;
  void PointerIndex(int i) { calls.push_back("int " + std::to_string(i)); }
  void Speed(float f) { calls.push_back("float " + std::to_string(f)); }
  void Say(const std::string& s) { calls.push_back("string " + s); }
  void Hold(engine::Object* o) { calls.push_back(std::string("object ") + (o ? o->name() : "none")); }
  void Ping() { calls.push_back("ping"); }
};
// Shares a method name with Pointer to show that one event reaches both components; -1 means it
// was not called.
struct OtherListener : engine::Component {
  int got = -1;
  void PointerIndex(int i) { got = i; }
};

class Clips : public anim_test::FrameLoop {
protected:
  void SetUp() override {
    // The base set-up resets the engine's state, so it runs before the names are registered.
    // Registration is per component type, which lets two types use the same name.
    FrameLoop::SetUp();
    engine::MethodTable::Register<Pointer>("PointerIndex", &Pointer::PointerIndex);
    engine::MethodTable::Register<Pointer>("Speed", &Pointer::Speed);
    engine::MethodTable::Register<Pointer>("Say", &Pointer::Say);
    engine::MethodTable::Register<Pointer>("Hold", &Pointer::Hold);
    engine::MethodTable::Register<Pointer>("Ping", &Pointer::Ping);
    engine::MethodTable::Register<OtherListener>("PointerIndex", &OtherListener::PointerIndex);
  }
  // The clip gets no explicit length: its last keys at 0.5 s give it one, which is four frames.
  static std::shared_ptr<AnimationClip> OpenClip() {
    auto clip = std::make_shared<AnimationClip>("UIopen");
    clip->SetCurve("panel", "m_LocalScale.x", AnimationCurve::Linear(0, 0, 0.5f, 1));
    clip->SetCurve("panel", "m_LocalScale.y", AnimationCurve::Linear(0, 0, 0.5f, 1));
    return clip;
  }
  // Leaves the arguments at their defaults; the caller fills in only the one that the named method
  // takes.
  static AnimationEvent Event(float time, std::string fn) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(fn);
    return e;
  }
};

TEST_F(Clips, EventsCallTheNamedMethodWithTheirArgumentOnEveryComponentThatHasIt) {
  auto* go = GameObject::Create("pointer");
  auto* pointer = go->AddComponent<Pointer>();
  auto* other = go->AddComponent<OtherListener>();
  auto* holder = GameObject::Create("reward");
  auto clip = std::make_shared<AnimationClip>("swing");
  auto e1 = Event(0, "PointerIndex");
  e1.intParameter = 3;
  auto e2 = Event(0.25f, "Speed");
  e2.floatParameter = 1.5f;
  auto e3 = Event(0.25f, "Say");
  e3.stringParameter = "hi";
  auto e4 = Event(0.5f, "Hold");
  e4.objectReferenceParameter = holder;
  // The braced list holds copies of the events, so their parameters must be set before this point.
  for (auto& e : {e1, e2, e3, e4}) clip->AddEvent(e);
  clip->AddEvent(Event(0.5f, "Ping"));
  auto* anim = go->AddComponent<Animation>();
  anim->AddClip(clip, "swing");
  anim->Play("swing");
  // Four frames reach 0.5 s, where the last two events lie, so events on the clip's very end still
  // fire before it stops. Those that share a time fire in the order they were added: Speed before
  // Say, Hold before Ping.
  Step(4);
  EXPECT_EQ(pointer->calls, (std::vector<std::string>{"int 3", "float 1.500000", "string hi", "object reward", "ping"}));
  EXPECT_EQ(other->got, 3);
  EXPECT_FALSE(anim->IsPlaying("swing"));  // a Once clip stops at its end
}

TEST_F(Clips, CurvesMoveChildrenByPathAndOnceEndsOnTheLastPose) {
  auto* window = GameObject::Create("window");
  auto* panel = GameObject::Create("panel", window);
  auto* anim = window->AddComponent<Animation>();
  anim->AddClip(OpenClip(), "UIopen");
  ASSERT_TRUE(anim->Play("UIopen"));
  Step(2);
  // Two frames are 0.25 s, half of the 0.5 s curve, so the scale is halfway from 0 to 1.
  EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 0.5f);
  EXPECT_TRUE(anim->IsPlaying("UIopen"));
  Step(2);
  EXPECT_FLOAT_EQ(panel->transform()->localScale().y, 1);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FALSE(anim->Play("missing"));
}

TEST_F(Clips, PosingTheFirstFrameWithoutPlaying) {
  auto* window = GameObject::Create("window");
  auto* panel = GameObject::Create("panel", window);
  // A scale that the clip does not produce at its start, so the 0 below can only come from the
  // sampled pose.
  panel->transform()->SetLocalScale({3, 3, 1});
  auto* anim = window->AddComponent<Animation>();
  anim->AddClip(OpenClip(), "UIopen");
  auto* state = anim->GetState("UIopen");
  // The state needs to be enabled and to have weight for Sample to apply it. It is disabled again
  // straight afterwards so that the frame loop does not advance it: three frames of play would
  // give 0.375 / 0.5 = 0.75 instead of 0.
  state->enabled = true;
  state->weight = 1;
  state->SetNormalizedTime(0);
  anim->Sample();
  state->enabled = false;
  EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 0);
  Step(3);
  EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 0);  // it did not play
  EXPECT_FLOAT_EQ(state->length(), 0.5f);
}

TEST_F(Clips, LoopFiresItsEventsEveryCycleAndSpeedScalesTime) {
  auto* go = GameObject::Create("pointer");
  auto* pointer = go->AddComponent<Pointer>();
  auto clip = std::make_shared<AnimationClip>("tick");
  clip->wrapMode = WrapMode::Loop;
  // There are no curves and the only event is at 0, so the length of a cycle has to be given.
  clip->SetLength(0.5f);
  clip->AddEvent(Event(0, "Ping"));
  auto* anim = go->AddComponent<Animation>();
  anim->AddClip(clip, "tick");
  anim->Play("tick");
  anim->GetState("tick")->speed = 2;
  Step(8);  // 1 s at speed 2: four cycles and the start of a fifth, each firing its start event
  EXPECT_EQ(pointer->calls.size(), 5u);
  EXPECT_TRUE(anim->IsPlaying("tick"));
}

TEST_F(Clips, AnEventAddedToASharedClipReachesEveryPlayer) {
  auto clip = std::make_shared<AnimationClip>("shared");
  clip->SetLength(0.25f);
  std::vector<Pointer*> pointers;
  for (const char* name : {"a", "b"}) {
    auto* go = GameObject::Create(name);
    pointers.push_back(go->AddComponent<Pointer>());
    go->AddComponent<Animation>()->AddClip(clip, "shared");
  }
  // Both Animation components already have the clip. They share the one object instead of copying
  // it, so the late event is seen by both.
  clip->AddEvent(Event(0.25f, "Ping"));
  for (auto* p : pointers) p->GetComponent<Animation>()->Play("shared");
  Step(2);
  EXPECT_EQ(pointers[0]->calls.size(), 1u);
  EXPECT_EQ(pointers[1]->calls.size(), 1u);
}

TEST_F(Clips, AnimatorKeepsItsClipListWithDuplicatesAndPlaysStates) {
  auto* go = GameObject::Create("bottle");
  auto* pointer = go->AddComponent<Pointer>();
  auto clip = std::make_shared<AnimationClip>("WinStreakpingzi");
  clip->SetLength(0.25f);
  clip->AddEvent(Event(0.25f, "Ping"));
  auto controller = std::make_shared<engine::AnimatorController>();
  // Two states use the same clip, and the clip list keeps an entry for each, so its size is the
  // number of states here and not of distinct clips.
  controller->AddState("enter", clip);
  controller->AddState("again", clip);
  auto* animator = go->AddComponent<engine::Animator>();
  animator->runtimeAnimatorController = controller;
  EXPECT_EQ(controller->animationClips.size(), 2u);
  ASSERT_TRUE(animator->Play("enter"));
  // Runs 0.5 s, twice the clip's length, so a state that looped would fire the end event a second
  // time.
  Step(4);
  EXPECT_EQ(pointer->calls.size(), 1u);  // the state holds its end; the event fired once
  EXPECT_FALSE(animator->Play("exit"));
}

}  // namespace
