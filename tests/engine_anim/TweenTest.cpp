/*
 * Checks tweens and sequences by stepping the frame loop and comparing values and callback times.
 * TweenManager advances its tweens once per frame through the hook that the base fixture installs,
 * reading each start value through a getter and writing through a setter. Most tests drive the
 * fixture's one value with Move and log callbacks with Note. With frames of 0.125 s, four steps
 * are half a second, and the expected numbers follow from that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimTestSupport.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TransformTweens.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

using engine::Ease;
using engine::LoopType;
using engine::TweenManager;

namespace {

class Tweens : public anim_test::FrameLoop {
protected:
  float value = 0;
  std::vector<std::string> events;
  // The ease is linear, so the expected value can be read straight from the elapsed time. The
  // getter and setter capture the fixture, and a test may change value until the tween starts.
  std::shared_ptr<engine::Tweener<float>> Move(float to, float duration) {
    auto t = TweenManager::To<float>([this] { return value; }, [this](float v) { value = v; }, to, duration);
    t->SetEase(Ease::Linear);
    return t;
  }
  // The time is taken when the callback runs, not when it is made. Frame times are exact in
  // binary, so the resulting strings can be compared for equality.
  std::function<void()> Note(std::string what) {
    return [this, what] { events.push_back(what + "@" + std::to_string(engine::Time::time())); };
  }
};

TEST_F(Tweens, DefaultEaseIsOutQuadAndStartValueIsReadWhenTheTweenStarts) {
  auto t = TweenManager::To<float>([this] { return value; }, [this](float v) { value = v; }, 10.f, 1.f);
  value = 2;  // changed after creation, before the first advance: the tween starts from here
  Step(4);    // 0.5 s
  // OutQuad at half time is 0.75, so the value is 2 + 8 * 0.75 = 8.
  EXPECT_FLOAT_EQ(value, 2 + 8 * engine::EaseValue(Ease::OutQuad, 0.5f));
  Step(4);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_FALSE(t->IsActive());  // auto-killed at its end
}

TEST_F(Tweens, SequenceCallbacksFireAtTheirTimesAndAtZeroOnTheFirstUpdate) {
  auto s = TweenManager::CreateSequence();
  s->Append(Move(1, 1));
  // A callback at 0 waits for the first update, so it is stamped 0.125 and not 0.
  s->InsertCallback(0, Note("zero"));
  s->InsertCallback(0.5f, Note("half"));
  s->AppendCallback(Note("end"));
  s->OnComplete(Note("complete"));
  Step(1);
  ASSERT_EQ(events, std::vector<std::string>{"zero@" + std::to_string(0.125f)});
  Step(3);
  EXPECT_EQ(events.size(), 2u);  // 0.5 reached in the fourth frame exactly
  EXPECT_EQ(events.back(), "half@" + std::to_string(0.5f));
  Step(4);
  // Two callbacks fall on 1 s: the one inside the sequence runs before the sequence reports its
  // own completion.
  EXPECT_EQ(events, (std::vector<std::string>{"zero@" + std::to_string(0.125f), "half@" + std::to_string(0.5f),
                                              "end@" + std::to_string(1.f), "complete@" + std::to_string(1.f)}));
}

TEST_F(Tweens, AppendAfterAParallelInsertBeyondTheEndPlaysLast) {
  float other = 0;
  auto s = TweenManager::CreateSequence();
  s->Append(Move(1, 0.5f));
  // It starts at 0.25 s and lasts 1.5 s, so it ends at 1.75 s, well after the 0.5 s step before
  // it. The callback appended next goes to this later end, which is frame 14.
  s->Insert(0.25f, TweenManager::To<float>([&] { return other; }, [&](float v) { other = v; }, 1.f, 1.5f));
  EXPECT_FLOAT_EQ(s->Duration(), 1.75f);  // the insert lengthened the sequence
  s->AppendCallback(Note("last"));
  Step(13);  // 1.625 s
  EXPECT_TRUE(events.empty());
  Step(1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_FLOAT_EQ(other, 1);
}

TEST_F(Tweens, StepsInASequenceStartFromWhereThePreviousEnded) {
  auto s = TweenManager::CreateSequence();
  s->Append(Move(4, 0.5f));
  s->Append(Move(2, 0.5f));
  Step(6);  // 0.25 s into the second step: halfway from 4 to 2
  // The second step reads its start value when it begins, finding 4. Had it been read while
  // building, the step would run from 0 to 2 and be at 1 here.
  EXPECT_FLOAT_EQ(value, 3);
}

TEST_F(Tweens, NestedSequenceWithEaseAndDelayWarpsItsChildTimeline) {
  auto inner = TweenManager::CreateSequence();
  inner->Append(Move(1, 1));
  inner->SetEase(Ease::InQuad).SetDelay(0.5f);
  auto outer = TweenManager::CreateSequence();
  outer->Append(inner);
  outer->AppendCallback(Note("after"));
  // The inner delay counts towards the length: 0.5 + 1 = 1.5 s.
  EXPECT_FLOAT_EQ(outer->Duration(), 1.5f);
  Step(4);  // 0.5 s: the inner delay just ended
  EXPECT_NEAR(value, 0, 1e-6);
  Step(4);  // 0.5 s into the inner sequence: InQuad puts its child at 0.25 s
  EXPECT_FLOAT_EQ(value, 0.25f);
  Step(4);
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(Tweens, LoopKinds) {
  struct Case {
    LoopType type;
    std::vector<float> expected;  // value at the end of each 0.5 s
  };
  // In the second loop Restart jumps back to the start, Yoyo runs backwards and ends at 0, and
  // Incremental goes on from 1 by the same distance to 2.
  const Case cases[] = {
      {LoopType::Restart, {0.5f, 1, 0.5f, 1}},
      {LoopType::Yoyo, {0.5f, 1, 0.5f, 0}},
      {LoopType::Incremental, {0.5f, 1, 1.5f, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    value = 0;
    int steps = 0;
    auto t = Move(1, 1);
    t->SetLoops(2, c.type).OnStepComplete([&] { ++steps; });
    for (float expected : c.expected) {
      Step(4);
      EXPECT_FLOAT_EQ(value, expected);
    }
    // Reported once per loop, including the last one, after which the tween is gone.
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(t->IsActive());
  }
}

TEST_F(Tweens, YoyoSequenceRunsItsChildrenBackwards) {
  auto s = TweenManager::CreateSequence();
  s->Append(Move(1, 1));
  s->SetLoops(2, LoopType::Yoyo);
  Step(8);
  EXPECT_FLOAT_EQ(value, 1);
  Step(2);
  // A quarter second into the backward loop: 1 - 0.25 = 0.75.
  EXPECT_FLOAT_EQ(value, 0.75f);
  Step(6);
  EXPECT_FLOAT_EQ(value, 0);
  EXPECT_TRUE(s->IsComplete());
}

TEST_F(Tweens, IgnoreTimeScaleKeepsPlayingWhileTheScaleIsZero) {
  float scaled = 0;
  auto a = Move(1, 1);
  // This tween follows unscaled time, so with the scale at 0 it still covers 0.5 s in four frames
  // while the other stays at its start.
  a->SetUpdate(true);
  TweenManager::To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 1.f, 1.f)->SetEase(Ease::Linear);
  engine::Time::SetTimeScale(0);
  Step(4);
  EXPECT_FLOAT_EQ(value, 0.5f);
  EXPECT_FLOAT_EQ(scaled, 0);
  // The scale is shared by the whole engine, so it is put back before the test ends.
  engine::Time::SetTimeScale(1);
}

TEST_F(Tweens, KillByIdAndByTargetWithAndWithoutCompleting) {
  auto* owner = engine::GameObject::Create("owner");
  float a = 0, b = 0, c = 0;
  auto ta = TweenManager::To<float>([&] { return a; }, [&](float v) { a = v; }, 1.f, 1.f);
  ta->SetId("fade").OnComplete(Note("a done"));
  auto tb = TweenManager::To<float>([&] { return b; }, [&](float v) { b = v; }, 1.f, 1.f);
  tb->SetTarget(owner).OnComplete(Note("b done"));
  auto tc = TweenManager::To<float>([&] { return c; }, [&](float v) { c = v; }, 1.f, 1.f);
  tc->SetId("other");
  Step(2);
  // Both kill calls return how many tweens they stopped. Killing by id leaves the value where it
  // was and skips OnComplete; asking for completion first writes the end value and then reports
  // it.
  EXPECT_EQ(TweenManager::Kill("fade"), 1);
  EXPECT_EQ(TweenManager::KillTarget(owner, /*complete=*/true), 1);
  EXPECT_FALSE(ta->IsActive());
  EXPECT_LT(a, 1);  // killed where it was, no completion
  EXPECT_FLOAT_EQ(b, 1);
  EXPECT_EQ(events.size(), 1u);  // only b completed
  EXPECT_TRUE(TweenManager::IsTweening("other"));
  EXPECT_FALSE(TweenManager::IsTweening(owner));
  Step(10);
  EXPECT_FLOAT_EQ(c, 1);
}

TEST_F(Tweens, CompleteJumpsToTheEndAndSkipsSequenceCallbacksUnlessAsked) {
  for (bool withCallbacks : {false, true}) {
    // Both passes share the fixture's log and value, so the first one must not leave anything for
    // the second.
    events.clear();
    value = 0;
    auto s = TweenManager::CreateSequence();
    s->Append(Move(3, 1));
    s->InsertCallback(0.6f, Note("inner"));
    s->OnComplete(Note("complete"));
    Step(1);
    s->Complete(withCallbacks);
    EXPECT_FLOAT_EQ(value, 3);
    // OnComplete runs in both cases. The callback at 0.6 s is jumped over and runs only when asked
    // for, which makes two.
    EXPECT_EQ(events.size(), withCallbacks ? 2u : 1u);
    EXPECT_FALSE(s->IsActive());
  }
}

TEST_F(Tweens, CompleteOnAForeverLoopEndsTheCurrentLoop) {
  auto t = Move(1, 1);
  t->SetLoops(-1, LoopType::Yoyo).OnComplete(Note("done"));
  Step(10);  // 1.25 s: in the second (backward) loop
  t->Complete();
  // A tween without a last loop has no final end, so the end of the running loop is used. Going
  // backwards that is 0; in a forward loop it would be 1.
  EXPECT_FLOAT_EQ(value, 0);
  EXPECT_EQ(events.size(), 1u);
  EXPECT_FALSE(t->IsActive());
}

TEST_F(Tweens, ADestroyedTargetStopsTheTweenWithoutTouchingIt) {
  struct Probe : engine::Component {
    float alpha = 1;
  };
  auto* go = engine::GameObject::Create("fading");
  auto* probe = go->AddComponent<Probe>();
  int writes = 0;
  auto t = TweenManager::To<float>([probe] { return probe->alpha; },
                                   [probe, &writes](float v) {
                                     ++writes;
                                     probe->alpha = v;  // would write freed memory after the destroy
                                   },
                                   0.f, 1.f);
  // The lambdas hold a bare pointer to the component. Naming it as the target is what lets the
  // tween notice the destruction before it calls them.
  t->SetTarget(probe).OnComplete(Note("never"));
  Step(2);
  int before = writes;
  engine::GameObject::DestroyImmediate(go);
  Step(10);
  // An unchanged count shows that the setter was not called again. The stop is not a completion
  // either, so OnComplete stays silent.
  EXPECT_EQ(writes, before);
  EXPECT_FALSE(t->IsActive());
  EXPECT_TRUE(events.empty());
}

TEST_F(Tweens, LinkedSequenceDiesWithItsOwnerAndNestedTargetsAreSkipped) {
  auto* window = engine::GameObject::Create("window");
  auto* child = engine::GameObject::Create("child");
  int childWrites = 0;
  auto inner = TweenManager::To<float>([] { return 0.f; }, [&](float) { ++childWrites; }, 1.f, 1.f);
  inner->SetTarget(child);
  auto s = TweenManager::CreateSequence();
  // Join starts the inner tween together with the Move before it, so both are running when the
  // child is destroyed.
  s->Append(Move(1, 1)).Join(inner);
  // The link ties the life of the whole sequence to the window, whereas a target on a nested tween
  // affects only that step.
  s->SetLink(window);
  Step(2);
  engine::GameObject::DestroyImmediate(child);
  int before = childWrites;
  Step(2);
  EXPECT_EQ(childWrites, before);  // the step of the gone child is skipped, the rest plays
  EXPECT_TRUE(s->IsActive());
  engine::GameObject::DestroyImmediate(window);
  Step(1);
  EXPECT_FALSE(s->IsActive());
}

TEST_F(Tweens, IntTweenRoundsAndReportsEachUpdate) {
  int shown = 0;
  std::vector<int> updates;
  auto t = TweenManager::Value(0, 10, 1.f, [&](int v) { shown = v; });
  t->SetEase(Ease::Linear).OnUpdate([&] { updates.push_back(shown); });
  Step(8);
  // Each frame adds 1.25, and halves go up: 2.5 becomes 3 and 7.5 becomes 8. OnUpdate runs after
  // the setter, so it sees the new number.
  EXPECT_EQ(updates, (std::vector<int>{1, 3, 4, 5, 6, 8, 9, 10}));  // 1.25 rounds to 1, 3.75 to 4
}

TEST_F(Tweens, RelativeAndFrom) {
  value = 5;
  // Relative makes 2 a distance instead of an end value: 5 + 2 = 7.
  Move(2, 0.5f)->SetRelative();
  Step(4);
  EXPECT_FLOAT_EQ(value, 7);
  // From turns the tween round: it starts at 1 and runs to the current 7. After one of its four
  // frames it is at 1 + 6 * 0.25 = 2.5.
  Move(1, 0.5f)->From();
  Step(1);
  EXPECT_FLOAT_EQ(value, 1 + (7 - 1) * 0.25f);
}

TEST_F(Tweens, DelayOnStartAndPausedBuild) {
  auto t = Move(1, 1);
  t->SetDelay(0.5f).OnStart(Note("start"));
  t->Pause();
  // A full second would have used up the delay and half of the move; while paused, not even the
  // delay counts down.
  Step(8);
  EXPECT_TRUE(events.empty());
  t->Play();
  Step(4);
  // OnStart fires when the delay has run out, not when Play is called, and the value has not moved
  // yet.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_FLOAT_EQ(value, 0);
  Step(4);
  EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(Tweens, ThrowingCallbackIsLoggedAndOnlyItsTweenStops) {
  auto bad = Move(1, 1);
  bad->OnUpdate([] { throw std::runtime_error("boom"); });
  float other = 0;
  TweenManager::To<float>([&] { return other; }, [&](float v) { other = v; }, 1.f, 0.25f);
  // 0.375 s is enough for the 0.25 s tween to finish but not for the one-second tween, so the
  // latter is inactive only because its callback threw.
  Step(3);
  EXPECT_FALSE(bad->IsActive());
  EXPECT_FLOAT_EQ(other, 1);
}

TEST_F(Tweens, DelayedCallRunsOnce) {
  int calls = 0;
  TweenManager::DelayedCall(0.25f, [&] { ++calls; });
  Step(1);
  EXPECT_EQ(calls, 0);
  Step(5);
  EXPECT_EQ(calls, 1);
  // The call removes itself once it has run, leaving nothing in the manager.
  EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

}  // namespace

namespace {

class TransformTweens : public anim_test::FrameLoop {};

TEST_F(TransformTweens, ShortcutsDriveTheTransformAndDieWithIt) {
  auto* go = engine::GameObject::Create("pipe");
  auto* t = go->transform();
  t->SetLocalPosition({0, 10, 0});
  // The y goes from 10 to -10 and the scale from 1 to 2, so halfway they are at 0 and 1.5.
  engine::Tweens::LocalMoveAxis(t, engine::Tweens::Axis::Y, -10, 0.5f)->SetEase(Ease::Linear);
  engine::Tweens::Scale(t, 2.f, 0.5f)->SetEase(Ease::Linear);
  Step(2);
  EXPECT_FLOAT_EQ(t->localPosition().y, 0);
  EXPECT_FLOAT_EQ(t->localScale().x, 1.5f);
  // The shortcuts name the transform as their target by themselves, so both are found without a
  // SetTarget call.
  EXPECT_EQ(TweenManager::KillTarget(t), 2);
  // An endless loop does not finish on its own, so a count of 0 at the end can only come from the
  // destroyed transform.
  engine::Tweens::Move(t, {5, 5, 0}, 1)->SetLoops(-1, LoopType::Yoyo);
  engine::GameObject::DestroyImmediate(go);
  Step(3);  // the tween finds its transform gone and stops without touching it
  EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

}  // namespace
