/*
 * Plays a small test rig through the animation state and checks which events fire, when entries
 * complete or are released, and what pose results. A frame has three steps in fixed order: Update
 * moves track time, Apply fires events and writes the pose, and UpdateWorldTransform derives world
 * values from it. The fixture gathers events and completions in one list, so their order relative
 * to each other can be compared. Entries belong to the state, and the pointers it returns are good
 * only until it disposes of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkeletonTestData.h"
#include "engine/core/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

using engine::AnimationState;
using engine::Skeleton;
using engine::SkeletonEvent;
using engine::TrackEntry;

namespace {

// The skeleton and the state are built from the same data, which is why the data is declared
// first.
class Rig : public ::testing::Test {
protected:
  std::shared_ptr<engine::SkeletonData> data = skeleton_test::Pipe();
  Skeleton skeleton{data};
  AnimationState state{data};
  std::vector<std::string> fired;  // event names and "complete", in order

  void SetUp() override {
    ASSERT_TRUE(data);
    // These handlers sit on the state itself and so hear every track entry, including ones a test
    // sets later.
    state.Event.Add([this](TrackEntry*, const SkeletonEvent& e) { fired.push_back(e.name()); });
    state.Complete.Add([this](TrackEntry* t) { fired.push_back("complete:" + t->Animation()->name()); });
  }
  void Frame(float dt) {
    state.Update(dt);
    state.Apply(skeleton);
    skeleton.UpdateWorldTransform();
  }
};

TEST_F(Rig, AnEventAtExactlyTheClampedTimeFiresOnce) {
  // The pour-start guard: a before-apply hook that never lets the track pass p4's pose.
  TrackEntry* e = state.SetAnimation(0, "rig_out_left", false);
  // The event "p4" lies at frame 10 of 30 per second, about 0.333 s.
  float boundary = 10.f / 30;
  // The hook runs after Update has moved the time and before Apply looks for events, so pulling
  // 0.4 back to 0.333 also shortens the range searched. That range includes its upper end,
  // otherwise the event would be lost.
  state.BeforeApply.Add([&](AnimationState* s) {
    TrackEntry* cur = s->GetCurrent(0);
    if (cur && cur->TrackTime() > boundary) cur->SetTrackTime(boundary);
  });
  Frame(0.4f);  // overshoots the event: clamped back to it
  EXPECT_FLOAT_EQ(e->TrackTime(), boundary);
  EXPECT_EQ(fired, std::vector<std::string>{"p4"});
  Frame(0.2f);  // clamped again: (boundary, boundary] is empty
  Frame(0.2f);
  EXPECT_EQ(fired, std::vector<std::string>{"p4"});
}

TEST_F(Rig, EventsAtAMovedStartFireOnTheFirstApplyAndSkippedOnesDoNot) {
  // A fill that begins and ends at layer 1: "s1" must fire as the entry starts.
  TrackEntry* e = state.SetAnimation(0, "rig_in", false);
  // Starts the entry at 0.5 s, exactly where "s1" lies.
  e->SetTrackTime(15.f / 30);
  // With time standing still the entry begins and ends at 0.5 s. The first apply must count its
  // start as inside the range, since no later frame could reach the event.
  e->SetTimeScale(0);
  Frame(1.f / 60);
  EXPECT_EQ(fired, std::vector<std::string>{"s1"});  // s0 lies in the skipped part
  Frame(1.f / 60);
  EXPECT_EQ(fired.size(), 1u);
}

TEST_F(Rig, AdvanceByZeroFiresTheFirstFrameEventsOnce) {
  state.SetAnimation(0, "rig_in", false);
  // The first apply includes time 0 even though nothing has advanced; the second has an empty
  // range from 0 to 0.
  Frame(0);
  Frame(0);
  EXPECT_EQ(fired, std::vector<std::string>{"s0"});
}

TEST_F(Rig, CompletionOnceForANonLoopingEntryAndEveryCycleForALoopingOne) {
  struct Case {
    bool loop;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {false, {"s0", "s1", "s2", "complete:rig_in"}},
      {true, {"s0", "s1", "s2", "complete:rig_in", "s0", "s1", "s2", "complete:rig_in", "s0", "s1", "s2",
              "complete:rig_in", "s0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.loop);
    fired.clear();
    // Drops the previous row's entry, so the next one starts on an empty track.
    state.ClearTracks();
    state.SetAnimation(0, "rig_in", c.loop);
    // In 3 s the looping row completes three times and opens a fourth cycle with "s0". The other
    // completes once and then stays silent, although its time runs on.
    for (int i = 0; i < 12; ++i) Frame(0.25f);  // 3 s
    EXPECT_EQ(fired, c.expected);
  }
}

TEST_F(Rig, FrozenStateFiresEventsButLeavesThePose) {
  state.SetAnimation(0, "rig_out_left", false);
  for (int i = 0; i < 6; ++i) {
    // Calls the steps directly because Frame always applies the pose. Six quarters make 1.5 s,
    // enough to reach the end of the clip.
    state.Update(0.25f);
    state.Apply(skeleton, /*eventsOnly=*/true);
  }
  EXPECT_EQ(fired, (std::vector<std::string>{"p4", "p3", "complete:rig_out_left"}));
  EXPECT_FLOAT_EQ(skeleton.FindBone("body")->rotation, 0);
}

TEST_F(Rig, PoseFollowsBoneSlotAndAttachmentTimelines) {
  state.SetAnimation(0, "rig_out_left", false);
  // The bone turns evenly to -80 degrees at frame 40, so frame 20 gives half of that, -40.
  Frame(20.f / 30);
  EXPECT_NEAR(skeleton.FindBone("body")->rotation, -40, 1e-3);
  state.SetAnimation(0, "rig_in", false);
  Frame(0.5f);
  EXPECT_NEAR(skeleton.FindSlot("WaterObject_1")->color.a, 0.5f, 1e-5);

  // Plays on a second track, so the entry on track 0 stays in place.
  state.SetAnimation(1, "rig_wave", false);
  Frame(0.1f);
  auto* water = skeleton.FindSlot("WaterObject_1");
  ASSERT_NE(water->attachment(), nullptr);
  EXPECT_EQ(water->attachment()->type, engine::AttachmentType::RoundedRectangle);
  EXPECT_FLOAT_EQ(skeleton.FindBone("neck")->x, 0);  // stepped: holds until its next key
  Frame(0.2f);
  EXPECT_EQ(water->attachment(), nullptr);  // a null key hides the slot
  EXPECT_EQ(fired.back(), "hit");
}

TEST_F(Rig, EventValuesComeFromTheDeclaration) {
  int i = 0;
  float f = 0;
  std::string s;
  state.Event.Add([&](TrackEntry*, const SkeletonEvent& e) {
    if (e.name() == "hit") {
      i = e.intValue();
      f = e.floatValue();
      s = e.stringValue();
    }
  });
  state.SetAnimation(0, "rig_wave", false);
  Frame(0.3f);
  EXPECT_EQ(i, 7);
  EXPECT_FLOAT_EQ(f, 0.5f);
  EXPECT_EQ(s, "x");
}

TEST_F(Rig, ReplacedEntryIsDisposedAndItsRefReadsNull) {
  std::vector<std::string> lifecycle;
  TrackEntry* first = state.SetAnimation(0, "rig_in", false);
  // A checked reference that turns null when the entry is disposed of. The raw pointer gives no
  // such sign and must not be used after that.
  engine::Ref<TrackEntry> ref = first;
  first->End.Add([&](TrackEntry*) { lifecycle.push_back("end"); });
  first->Dispose.Add([&](TrackEntry*) { lifecycle.push_back("dispose"); });
  Frame(0.1f);
  TrackEntry* second = state.SetAnimation(0, "rig_wave", true);
  EXPECT_TRUE(lifecycle.empty());  // mix 0: it leaves at the next update
  EXPECT_TRUE(ref);
  Frame(0.1f);
  EXPECT_EQ(lifecycle, (std::vector<std::string>{"end", "dispose"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(state.GetCurrent(0), second);
}

TEST_F(Rig, CompletionHandlerCanRemoveItselfAndChainTheNextAnimation) {
  TrackEntry* e = state.SetAnimation(0, "rig_wave", true);
  int calls = 0;
  // Only the address matters: it names the delegate so that the handler can find and remove
  // itself.
  static const char key = 0;
  e->Complete.Add(engine::Delegate<TrackEntry*>(
      [&](TrackEntry* t) {
        ++calls;
        // The handler changes the list that is calling it and then replaces the entry that raised
        // the event; both have to work in the middle of a callback.
        t->Complete.RemoveKey(&key);
        state.SetAnimation(0, "rig_in", false);
      },
      &key));
  // Eight frames make 2 s, in which the looping clip of 0.5 s would complete four times if the
  // handler stayed attached and the entry stayed current.
  for (int i = 0; i < 8; ++i) Frame(0.25f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(state.GetCurrent(0)->Animation()->name(), "rig_in");
}

TEST_F(Rig, CrossFadeBlendsAndEmptyAnimationFadesToSetup) {
  state.SetAnimation(0, "rig_out_left", false);
  Frame(40.f / 30);  // body at -80
  TrackEntry* empty = state.SetEmptyAnimation(0, 0.5f);
  ASSERT_TRUE(empty->IsEmptyAnimation());
  // Halfway through the 0.5 s fade half of the old pose is left: -80 times 0.5 is -40.
  Frame(0.25f);
  EXPECT_NEAR(skeleton.FindBone("body")->rotation, -40, 1e-3);
  Frame(0.25f);
  EXPECT_NEAR(skeleton.FindBone("body")->rotation, 0, 1e-3);
  // One more frame after the fade lets the state let go of the entry it was mixing from.
  Frame(0.25f);
  EXPECT_EQ(empty->MixingFrom(), nullptr);
}

TEST_F(Rig, QueuedEntryStartsWhenThePreviousEnds) {
  state.SetAnimation(0, "rig_wave", false);
  TrackEntry* next = state.AddAnimation(0, "rig_in", false, 0);
  Frame(0.25f);
  EXPECT_NE(state.GetCurrent(0), next);
  Frame(0.5f);
  EXPECT_EQ(state.GetCurrent(0), next);
  // The time past the end is carried over: 0.75 s in total less the first clip's 0.5 s leaves 0.25
  // s, so a chain does not drift.
  EXPECT_NEAR(next->TrackTime(), 0.25f, 1e-5);
}

TEST_F(Rig, ThrowingCallbackIsLoggedAndTheRestStillRun) {
  std::vector<std::string> lines;
  // The sink writes to a local by reference, so it must be removed before the test returns.
  int sink = engine::Debug::AddSink([&](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
  TrackEntry* e = state.SetAnimation(0, "rig_in", false);
  // This handler throws for both events within the 0.6 s, yet neither the other handlers nor the
  // frame may be cut short.
  e->Event.Add([](TrackEntry*, const SkeletonEvent&) { throw std::runtime_error("bad handler"); });
  Frame(0.6f);
  engine::Debug::RemoveSink(sink);
  EXPECT_EQ(fired, (std::vector<std::string>{"s0", "s1"}));  // the state-wide handler still saw both
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("bad handler"), std::string::npos);
}

TEST_F(Rig, MissingAnimationGivesNullAndAnError) {
  std::vector<std::string> lines;
  int sink = engine::Debug::AddSink([&](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
  // An unknown name does not throw, so callers have to check for null before they use the entry.
  EXPECT_EQ(state.SetAnimation(0, "rig_stand9", false), nullptr);
  engine::Debug::RemoveSink(sink);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("rig_stand9"), std::string::npos);
}

}  // namespace
