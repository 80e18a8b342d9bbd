// Building game actions into tween sequences, and their storage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RuntimeTestSupport.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "runtime/actions/ActionKindRegistry.h"
#include "runtime/actions/ActionSequence.h"
#include "runtime/actions/GameActions.h"

namespace {

using ZelmoCoreEx::ActionBase;
using ZelmoCoreEx::ActionSequence;

// Points at the events_ of the running test and is null between tests. TestMark has no other way
// to reach the fixture, since it is created through a plain factory.
std::vector<std::string>* gEvents = nullptr;

// A test kind: a wait of seconds_, placed like any step.
class TestWait : public ZelmoCoreEx::ActionKind<TestWait> {
public:
  float seconds_ = 1;
  // Builds a sequence of its own and hands it to Place, which puts it in turn or at its parallel
  // time according to the base settings. Without an object or a parent nothing is built and the
  // result is null.
  std::shared_ptr<engine::Tween> GetAndLinkTween(engine::GameObject* obj, engine::Sequence* parent) override {
    if (!obj || !parent) return nullptr;
    auto s = engine::TweenManager::CreateSequence();
    s->AppendInterval(seconds_);
    Place(*parent, s);
    return s;
  }
  static std::unique_ptr<ActionBase> Create() { return std::make_unique<TestWait>(); }
  static std::string GetActionTypeName() { return "test/wait"; }
  // Names just this kind's own member. The shared settings such as isParallel_ and parallelTime_
  // are stored as well, as the round trip test shows for TestMark.
  static constexpr auto Fields = engine::json::Fields(engine::json::F("seconds_", &TestWait::seconds_));
};

// A test kind: notes its mark_ when the playhead reaches it.
class TestMark : public ZelmoCoreEx::ActionKind<TestMark> {
public:
  std::string mark_;
  std::shared_ptr<engine::Tween> GetAndLinkTween(engine::GameObject* obj, engine::Sequence* parent) override {
    if (!obj || !parent) return nullptr;
    // The callback gets a copy of the text and not the step itself, so it does not depend on the
    // step living until the playhead arrives.
    std::string mark = mark_;
    PlaceCallback(*parent, [mark] {
      // The pointer is cleared in TearDown before the runtime goes down, so a mark that fires late
      // is dropped instead of written into a dead vector.
      if (gEvents) gEvents->push_back(mark);
    });
    // Null is the normal result here, not a failure: the callback already sits in the parent and
    // there is no tween of its own to hand back.
    return nullptr;
  }
  static std::unique_ptr<ActionBase> Create() { return std::make_unique<TestMark>(); }
  static std::string GetActionTypeName() { return "test/mark"; }
  static constexpr auto Fields = engine::json::Fields(engine::json::F("mark_", &TestMark::mark_));
};

// A test kind that cannot work on any object.
struct Refusing : ZelmoCoreEx::ActionKind<Refusing> {
  // Refuses even a valid object, so a single child of this kind is enough to make a whole sequence
  // unfit.
  bool IsApplyToCreate(engine::GameObject*) const override { return false; }
  static std::unique_ptr<ActionBase> Create() { return std::make_unique<Refusing>(); }
  static std::string GetActionTypeName() { return "test/refuse"; }
  static constexpr auto Fields = engine::json::Fields();
};

std::unique_ptr<TestWait> Wait(float seconds) {
  auto w = std::make_unique<TestWait>();
  w->seconds_ = seconds;
  return w;
}
// With the defaults the mark comes in turn after the steps before it. With parallel set, at is its
// time in seconds within the parent sequence.
std::unique_ptr<TestMark> Mark(std::string mark, bool parallel = false, float at = 0) {
  auto m = std::make_unique<TestMark>();
  m->mark_ = std::move(mark);
  m->isParallel_ = parallel;
  m->parallelTime_ = at;
  return m;
}

// Fixture that records callbacks and marks as strings in one list, so tests can check their order
// as well as their times. The target object is what the actions run on.
class ActionSequenceTest : public runtime_test::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // Steps are read from JSON by kind name, so the test kinds must be registered before any test
    // calls ReadStep.
    ZelmoCoreEx::ActionKindRegistry::RegisterKind<TestWait>();
    ZelmoCoreEx::ActionKindRegistry::RegisterKind<TestMark>();
    gEvents = &events_;
    target_ = engine::GameObject::Create("Target");
  }
  void TearDown() override {
    // Cleared before the base TearDown, because events_ belongs to this fixture and tweens may
    // still be around at that point.
    gEvents = nullptr;
    RuntimeTest::TearDown();
  }

  // Steps until the event has happened; the time since the test's first
  // run, or -1 when it does not come within limit seconds.
  double TimeUntil(const std::string& event, double limit = 5) {
    // The list is checked before stepping, so an event that has already happened returns the
    // current time at once. The limit is measured on the same running clock, not from the start of
    // this call.
    while (now_ <= limit) {
      for (auto& e : events_) {
        if (e == event) return now_;
      }
      Step();
      // Advances only here. A test that calls Step or RunFor itself moves the game on without
      // moving now_, so mixing them with TimeUntil shifts the times it returns.
      now_ += kFrame;
    }
    return -1;
  }

  // Runs on the fixture's target without a closing tween and notes both callbacks in events_ as
  // "start" and "end".
  std::shared_ptr<engine::Tween> Run(ActionSequence& root) {
    return root.Run(
        target_, nullptr, [this] { events_.push_back("start"); }, [this] { events_.push_back("end"); });
  }

  std::vector<std::string> events_;
  engine::GameObject* target_ = nullptr;
  double now_ = 0;
};

TEST_F(ActionSequenceTest, EmptyRootPlaysATenthOfASecondWithItsCallbacks) {
  ActionSequence root;
  auto played = Run(root);
  ASSERT_TRUE(played);
  EXPECT_DOUBLE_EQ(TimeUntil("start"), kFrame);
  // Three frames of 1/32 s make 0.09375 s, just short of 0.1; the fourth reaches 0.125 s, and
  // there the end is noticed.
  EXPECT_DOUBLE_EQ(TimeUntil("end"), 4 * kFrame);  // the first frame end past 0.1 s
  EXPECT_EQ(events_, (std::vector<std::string>{"start", "end"}));
}

TEST_F(ActionSequenceTest, EmptyNestedSequenceTakesNoTime) {
  ActionSequence root;
  root.tweenList_.push_back(std::make_unique<ActionSequence>());
  root.tweenList_.push_back(Mark("after"));
  Run(root);
  Step();
  // One frame is enough for all three. The tenth of a second an empty root gets is not given to an
  // empty sequence inside another.
  EXPECT_EQ(events_, (std::vector<std::string>{"start", "after", "end"}));
}

TEST_F(ActionSequenceTest, StepsRunInTurnAndParallelStepsAtTheirTime) {
  ActionSequence root;
  root.tweenList_.push_back(Wait(1));
  // Placed at 0.5 s, inside the wait that precedes it in the list. It does not move the end, so
  // the next step still starts at 1 s.
  root.tweenList_.push_back(Mark("half", true, 0.5f));
  root.tweenList_.push_back(Mark("after-wait"));
  Run(root);
  EXPECT_NEAR(TimeUntil("half"), 0.5, kFrame);
  EXPECT_NEAR(TimeUntil("after-wait"), 1.0, kFrame);
}

TEST_F(ActionSequenceTest, LastAppendTweenPlaysAfterAParallelStepPastTheEnd) {
  ActionSequence root;
  root.tweenList_.push_back(Wait(0.5f));
  auto late = std::make_unique<ActionSequence>();
  late->isParallel_ = true;
  // Starts at 1 s although the wait before it ends at 0.5 s, leaving a gap. Its own wait of 1 s
  // stretches the root to 2 s, and the closing tween has to come after that.
  late->parallelTime_ = 1;
  late->tweenList_.push_back(Wait(1));
  late->tweenList_.push_back(Mark("late-end"));
  root.tweenList_.push_back(std::move(late));

  auto last = engine::TweenManager::CreateSequence();
  last->AppendCallback([this] { events_.push_back("last"); });
  // Both callbacks may be null, which is why the list below holds two entries and no "start" or
  // "end".
  root.Run(target_, last, nullptr, nullptr);
  EXPECT_NEAR(TimeUntil("last"), 2.0, kFrame);
  ASSERT_EQ(events_.size(), 2u);
  EXPECT_EQ(events_[0], "late-end");
}

TEST_F(ActionSequenceTest, NestedSequenceTakesItsDelay) {
  ActionSequence root;
  auto nested = std::make_unique<ActionSequence>();
  // The delay is spent before the nested steps, so the mark inside comes at 0.5 s and not at 0.
  nested->delayTime_ = 0.5f;
  nested->tweenList_.push_back(Mark("nested"));
  root.tweenList_.push_back(std::move(nested));
  Run(root);
  EXPECT_NEAR(TimeUntil("nested"), 0.5, kFrame);
}

TEST_F(ActionSequenceTest, RootDelayAndParallelSettingsAreNotUsed) {
  ActionSequence root;
  // Any of these three values would push the mark beyond the first frame if it were applied. The
  // same fields do count on a nested sequence.
  root.delayTime_ = 3;
  root.isParallel_ = true;
  root.parallelTime_ = 2;
  root.tweenList_.push_back(Mark("first"));
  Run(root);
  Step();
  EXPECT_EQ(events_, (std::vector<std::string>{"start", "first", "end"}));
}

TEST_F(ActionSequenceTest, RootIgnoresTimeScaleByDefault) {
  ActionSequence root;
  root.tweenList_.push_back(Wait(0.25f));
  root.tweenList_.push_back(Mark("done"));
  // A scale of 0 stops scaled time altogether. If the root followed it, the mark would not come
  // and TimeUntil would return -1 at its limit of 1 s.
  engine::Time::SetTimeScale(0);
  Run(root);
  EXPECT_NEAR(TimeUntil("done", 1), 0.25, kFrame);
  // The scale is global state, so it is put back before the test ends.
  engine::Time::SetTimeScale(1);
}

TEST_F(ActionSequenceTest, LoopForeverKeepsPlaying) {
  ActionSequence root;
  root.loopTime_ = -1;
  root.tweenList_.push_back(Wait(0.25f));
  root.tweenList_.push_back(Mark("lap"));
  auto played = Run(root);
  RunFor(2.1);
  int laps = 0;
  for (auto& e : events_) laps += e == "lap";
  // 2.1 s hold eight full laps of 0.25 s; asking for seven leaves room for frame rounding at the
  // lap borders.
  EXPECT_GE(laps, 7);
  EXPECT_TRUE(played->IsActive());
  // The end callback belongs to the whole run, not to a lap, so a root that loops forever does not
  // reach it.
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "end"), 0);
}

TEST_F(ActionSequenceTest, RunWithoutTargetGivesNothingAndCallsNothing) {
  ActionSequence root;
  root.tweenList_.push_back(Mark("never"));
  // Without a target the result is empty, and neither the start callback nor any step is played,
  // even after more frames.
  EXPECT_FALSE(root.Run(
      nullptr, nullptr, [this] { events_.push_back("start"); }, [this] { events_.push_back("end"); }));
  Step(10);
  EXPECT_TRUE(events_.empty());
}

TEST_F(ActionSequenceTest, TwoRunsOnTwoObjectsPlayIndependently) {
  ActionSequence root;
  root.tweenList_.push_back(Wait(0.25f));
  auto* other = engine::GameObject::Create("Other");
  int ends = 0;
  // The same root is run twice. Each run builds its own tweens, so stopping one leaves the other
  // alone.
  root.Run(target_, nullptr, nullptr, [&] { ++ends; });
  auto second = root.Run(other, nullptr, nullptr, [&] { ++ends; });
  // Destroyed before the wait of 0.25 s is over, so the second run is cut off before its end
  // callback.
  engine::GameObject::Destroy(other);
  RunFor(0.5);
  EXPECT_EQ(ends, 1);  // the second stopped with its object
}

TEST_F(ActionSequenceTest, CloneIsDeep) {
  ActionSequence root;
  root.loopTime_ = 3;
  auto nested = std::make_unique<ActionSequence>();
  nested->tweenList_.push_back(Mark("x"));
  root.tweenList_.push_back(std::move(nested));
  auto copy = root.Clone();
  auto* seq = dynamic_cast<ActionSequence*>(copy.get());
  ASSERT_NE(seq, nullptr);
  EXPECT_EQ(seq->loopTime_, 3);
  // The nested sequence and the mark inside it are both followed, because a copy that shared its
  // children would still pass the check on loopTime_.
  auto* copiedNested = dynamic_cast<ActionSequence*>(seq->tweenList_.at(0).get());
  ASSERT_NE(copiedNested, nullptr);
  EXPECT_NE(copiedNested, root.tweenList_[0].get());
  auto* mark = dynamic_cast<TestMark*>(copiedNested->tweenList_.at(0).get());
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->mark_, "x");
}

TEST_F(ActionSequenceTest, ApplyToCreateNeedsEveryChild) {
  ActionSequence root;
  // An empty sequence has no child to object, so it applies.
  EXPECT_TRUE(root.IsApplyToCreate(target_));
  root.tweenList_.push_back(Mark("a"));
  EXPECT_TRUE(root.IsApplyToCreate(target_));
  root.tweenList_.push_back(std::make_unique<Refusing>());
  EXPECT_FALSE(root.IsApplyToCreate(target_));
  std::string line;
  // The refusing child is printed in red with its type name, which lets someone reading the dump
  // find the step that blocks the sequence.
  root.tweenList_[1]->GetDebugInfo(line, target_);
  EXPECT_NE(line.find("<color=#ff0000>"), std::string::npos);
  EXPECT_NE(line.find("(test/refuse)</color>"), std::string::npos);
}

// ---- storage ---------------------------------------------------------------

TEST_F(ActionSequenceTest, StepsRoundTripThroughJsonWithNestingAndKinds) {
  // The false argument switches off both the parallel and the delay property. The two checks after
  // reading show that these flags are stored too and not reset to the constructor's defaults.
  ActionSequence root(false);
  root.loopTime_ = 2;
  root.loopType_ = 1;
  // A root ignores the time scale by default, so false is the value that would expose a lost
  // field.
  root.ignoreTimeScale_ = false;
  auto nested = std::make_unique<ActionSequence>();
  nested->easeType_ = 7;
  nested->delayTime_ = 0.25f;
  nested->actionEaseType_ = ZelmoCoreEx::ActionEaseType::eAnimationCurve;
  nested->easeAnimationCurve_ = engine::AnimationCurve::Linear(0, 0, 1, 1);
  nested->tweenList_.push_back(Wait(0.75f));
  nested->tweenList_.push_back(Mark("m", true, 0.5f));
  root.tweenList_.push_back(std::move(nested));

  // Goes through actual text and the parser, not just the in-memory tree, so number formatting and
  // key names are covered too.
  std::string text = engine::json::Dump(ZelmoCoreEx::ActionKindRegistry::WriteStep(root));
  auto parsed = engine::json::Parse(text);
  ASSERT_TRUE(parsed);
  auto back = ZelmoCoreEx::ActionKindRegistry::ReadStep(*parsed);
  auto* seq = dynamic_cast<ActionSequence*>(back.get());
  ASSERT_NE(seq, nullptr);
  EXPECT_FALSE(seq->showParallelProperty_);
  EXPECT_FALSE(seq->showDelayTime_);
  EXPECT_EQ(seq->loopTime_, 2);
  EXPECT_EQ(seq->loopType_, 1);
  EXPECT_FALSE(seq->ignoreTimeScale_);
  auto* n = dynamic_cast<ActionSequence*>(seq->tweenList_.at(0).get());
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->easeType_, 7);
  EXPECT_FLOAT_EQ(n->delayTime_, 0.25f);
  ASSERT_TRUE(n->easeAnimationCurve_);
  EXPECT_EQ(*n->easeAnimationCurve_, engine::AnimationCurve::Linear(0, 0, 1, 1));
  ASSERT_EQ(n->tweenList_.size(), 2u);
  auto* w = dynamic_cast<TestWait*>(n->tweenList_[0].get());
  auto* m = dynamic_cast<TestMark*>(n->tweenList_[1].get());
  ASSERT_TRUE(w && m);
  EXPECT_FLOAT_EQ(w->seconds_, 0.75f);
  EXPECT_EQ(m->mark_, "m");
  EXPECT_TRUE(m->isParallel_);
  EXPECT_FLOAT_EQ(m->parallelTime_, 0.5f);
  // Written again, the same text.
  EXPECT_EQ(engine::json::Dump(ZelmoCoreEx::ActionKindRegistry::WriteStep(*seq)), text);
}

TEST_F(ActionSequenceTest, BrokenOrUnknownStepsAreSkippedAndLogged) {
  // Four entries are broken in different ways: an unregistered kind, a string where a number
  // belongs, no kind at all, and a bare number. The fifth is valid.
  auto parsed = engine::json::Parse(R"({"kind":"ZelmoCoreEx.ActionSequence","tweenList_":[
      {"kind":"Nobody.Knows"},
      {"kind":"TestWait","seconds_":"long"},
      {"no":"kind"},
      7,
      {"kind":"TestMark","mark_":"kept"}]})");
  ASSERT_TRUE(parsed);
  // The test kinds live in the global namespace, so their names carry none.
  (*parsed)["tweenList_"][1]["kind"] = engine::FullTypeName<TestWait>();
  (*parsed)["tweenList_"][4]["kind"] = engine::FullTypeName<TestMark>();
  auto step = ZelmoCoreEx::ActionKindRegistry::ReadStep(*parsed);
  auto* seq = dynamic_cast<ActionSequence*>(step.get());
  ASSERT_NE(seq, nullptr);
  // A bad child costs only itself: the sequence is still built and the valid step after the broken
  // ones survives.
  ASSERT_EQ(seq->tweenList_.size(), 1u);
  EXPECT_EQ(dynamic_cast<TestMark*>(seq->tweenList_[0].get())->mark_, "kept");
  EXPECT_TRUE(log().Contains("unknown step kind Nobody.Knows"));
  // One error for each of the four broken entries, so none is dropped silently or reported twice.
  EXPECT_EQ(log().Errors().size(), 4u);
}

TEST_F(ActionSequenceTest, GameActionsAssetKeepsItsActionsInOrder) {
  ZelmoCoreEx::GameActions asset;
  auto a = std::make_shared<ZelmoCoreEx::GameAction>("fade", "ui_fade");
  // The constructor already provides m_Action, so steps can be added without creating a sequence
  // first.
  a->m_Action->tweenList_.push_back(Mark("x"));
  asset.m_Actions.push_back(a);
  asset.m_Actions.push_back(std::make_shared<ZelmoCoreEx::GameAction>("pop", "ui_pop"));
  ZelmoCoreEx::GameActions back;
  std::string error;
  // Reads into a second, empty asset, so everything checked below must have come from the JSON.
  ASSERT_TRUE(back.FromJson(engine::json::Json(asset.ToJson()), &error)) << error;
  ASSERT_EQ(back.m_Actions.size(), 2u);
  EXPECT_EQ(back.m_Actions[0]->m_Name, "fade");
  EXPECT_EQ(back.m_Actions[0]->m_Description, "ui_fade");
  EXPECT_EQ(back.m_Actions[0]->m_Action->getActionCount(), 1);
  EXPECT_EQ(back.m_Actions[1]->m_Description, "ui_pop");
  EXPECT_EQ(ZelmoCoreEx::GameActions::ResourcePath(), "ZelmoCoreExData/GameActions");
}

}  // namespace
