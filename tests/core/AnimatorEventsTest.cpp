// Events added at run time to the clips of the animators under an object.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/tools/AnimatorHelper.h"
#include "engine/anim/Animation.h"
#include "engine/anim/MethodTable.h"
#include "engine/object/GameObject.h"
#include "engine/testing/HeadlessApp.h"

namespace {

using engine::GameObject;
using ZelmoCoreEx::Tools::AnimatorHelper;

// The prefix records which handler ran, so one list shows the handler, its argument and the order
// of the calls.
struct Hand : engine::Component {
  std::vector<std::string> heard;
  void OnTap(int value) { heard.push_back("int " + std::to_string(value)); }
  void OnTapName(const std::string& name) { heard.push_back("text " + name); }
};

class AnimatorEventsTest : public ::testing::Test {
protected:
  // Registering comes first because an event names its handler only by text. Both clips then join
  // one controller, which lets a test see whether an event meant for one of them leaked into the
  // other.
  AnimatorEventsTest() {
    engine::MethodTable::Register<Hand>("OnTap", &Hand::OnTap);
    engine::MethodTable::Register<Hand>("OnTapName", &Hand::OnTapName);
    // The two lengths differ so that an event placed at a clip's end is easy to tell apart: 1 for
    // "tap", 2 for "idle".
    tap_->SetLength(1);
    idle_->SetLength(2);
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Tap", tap_);
    controller->AddState("Idle", idle_);
    root_ = GameObject::Create("hand");
    animator_ = root_->AddComponent<engine::Animator>();
    animator_->runtimeAnimatorController = controller;
    hand_ = root_->AddComponent<Hand>();
  }

  // Declared first, so it is built before the constructor body creates any object and is destroyed
  // after the other members.
  engine::testing::HeadlessApp app_;
  std::shared_ptr<engine::AnimationClip> tap_ = std::make_shared<engine::AnimationClip>("tap");
  std::shared_ptr<engine::AnimationClip> idle_ = std::make_shared<engine::AnimationClip>("idle");
  GameObject* root_ = nullptr;
  engine::Animator* animator_ = nullptr;
  Hand* hand_ = nullptr;
};

TEST_F(AnimatorEventsTest, TheParametersKindAndTheEndEventsTextFollowTheRules) {
  GameObject* marker = GameObject::Create("marker");
  // Each call has its own function name, because the check below finds events by that name. The
  // trailing true asks for the clip's name as the text. On an end event the name replaces the
  // value's text: B carries "tap" and 7, while C, without the flag, carries "0.5".
  AnimatorHelper::FindAndAddStateStartEvent(root_, "A", 7, "tap", true);
  AnimatorHelper::FindAndAddStateEndEvent(root_, "B", 7, "tap", true);
  AnimatorHelper::FindAndAddStateEndEvent(root_, "C", 0.5f, "tap");
  AnimatorHelper::FindAndAddStateStartEvent(root_, "D", std::string("hello"), "tap", true);
  AnimatorHelper::FindAndAddStateStartEvent(root_, "E", "hello", "tap");
  AnimatorHelper::FindAndAddStateStartEvent(root_, "F", 2.5, "tap", true);
  AnimatorHelper::FindAndAddStateEndEvent(root_, "G", 2.5, "tap");
  AnimatorHelper::FindAndAddEvent(root_, "H", marker, 0.25f, "tap");
  AnimatorHelper::FindAndAddStateEndEvent(root_, "I", marker, "tap");

  struct Expect {
    const char* function;
    float time;
    std::string text;
    int integer;
    float real;
    bool object;
  };
  const std::vector<Expect> table{
      {"A", 0, "", 7, 0, false},          // a start event: only the typed value
      {"D", 0, "tap", 0, 0, false},       // text asked for the clip's name
      {"E", 0, "hello", 0, 0, false},
      {"F", 0, "", 0, 0, false},          // a double is no event parameter
      {"H", 0.25f, "", 0, 0, true},
      {"B", 1, "tap", 7, 0, false},       // an end event: the name and the value
      {"C", 1, "0.5", 0, 0.5f, false},
      {"G", 1, "2.5", 0, 0, false},
      {"I", 1, "marker", 0, 0, true},
  };
  const auto& events = tap_->events();
  // Equal counts plus one lookup per distinct name prove that there is exactly one event per call
  // and no extras. The order of the events is left open.
  ASSERT_EQ(events.size(), table.size());
  for (const Expect& e : table) {
    auto it = std::find_if(events.begin(), events.end(), [&](const auto& ev) { return ev.functionName == e.function; });
    ASSERT_NE(it, events.end()) << e.function;
    EXPECT_FLOAT_EQ(it->time, e.time) << e.function;
    EXPECT_EQ(it->stringParameter, e.text) << e.function;
    EXPECT_EQ(it->intParameter, e.integer) << e.function;
    EXPECT_FLOAT_EQ(it->floatParameter, e.real) << e.function;
    // Comparing with marker covers both cases: a missing object and a wrong one each give false.
    EXPECT_EQ(it->objectReferenceParameter.get() == marker, e.object) << e.function;
  }
  EXPECT_TRUE(idle_->events().empty()) << "only the clip named";
}

TEST_F(AnimatorEventsTest, AddingTwiceFiresTwiceAndOnlyMatchingClipsOfActiveObjectsGetEvents) {
  AnimatorHelper::FindAndAddStateStartEvent(root_, "OnTap", 3, "tap");
  AnimatorHelper::FindAndAddStateStartEvent(root_, "OnTap", 3, "tap");
  // The handler takes text, so the clip's name reaches it and the 0 does not.
  AnimatorHelper::FindAndAddStateEndEvent(root_, "OnTapName", 0, "tap", true);
  AnimatorHelper::FindAndAddStateStartEvent(root_, "OnTap", 1, "nothing by this name");
  GameObject* bare = GameObject::Create("bare");
  AnimatorHelper::FindAndAddStateStartEvent(bare, "OnTap", 1);
  // Two start events and one end event. The unmatched clip name and the object without an animator
  // add nothing, and neither call throws.
  EXPECT_EQ(tap_->events().size(), 3u);

  ASSERT_TRUE(animator_->Play("Tap"));
  // 1.2 seconds runs past the end of the one-second clip, so the end event fires, while the start
  // events must not fire a second time.
  app_.RunFor(1.2);
  EXPECT_EQ(hand_->heard, (std::vector<std::string>{"int 3", "int 3", "text tap"}));

  // Without a state name every clip gets one.
  AnimatorHelper::FindAndAddEvent(root_, "OnTap", 9, 0.5f);
  // Three events from before plus the new one, while "idle" gets its first.
  EXPECT_EQ(tap_->events().size(), 4u);
  EXPECT_EQ(idle_->events().size(), 1u);
}

}  // namespace
