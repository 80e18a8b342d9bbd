/*
 * These tests drive PlayableDirector through whole app frames and check what its timeline does to
 * a panel and a window. The fixture resets the app, creates both objects and registers the
 * window's methods by name, so signals can reach them. A test then builds a TimelineAsset from
 * tracks, hands it to a director, and either plays it and steps frames or sets a time and
 * evaluates once. Results are read from the panel's position and active state, the recorded calls,
 * or counters captured by mixers and listeners.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/MethodTable.h"
#include "engine/anim/Tween.h"
#include "engine/core/StateReset.h"
#include "engine/object/App.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/timeline/PlayableDirector.h"

using engine::App;
using engine::DirectorWrapMode;
using engine::GameObject;
using engine::PlayableDirector;
using engine::TimelineAsset;

namespace {

struct ResultWindow : engine::Component {
  std::vector<std::string> calls;
  void SetNextBtnEnable() { calls.push_back("next"); }
  void PlayProgressAni(float f) { calls.push_back("progress " + std::to_string(f)); }
};

class Directors : public ::testing::Test {
protected:
  // An eighth of a second is exact in binary, so frame times add up without rounding: four frames
  // are exactly 0.5 s and land on signal times and clip edges.
  static constexpr double kFrame = 0.125;
  void SetUp() override {
    App::ResetForTests(false);
    engine::StateReset::RunAll();
    // The hook and the method names are set up after both resets, so nothing those clear can take
    // them away.
    App::AddFrameHook(engine::FramePhase::AfterRoutines, [] { engine::TweenManager::Tick(); });
    engine::MethodTable::Register<ResultWindow>("SetNextBtnEnable", &ResultWindow::SetNextBtnEnable);
    engine::MethodTable::Register<ResultWindow>("PlayProgressAni", &ResultWindow::PlayProgressAni);
    window = GameObject::Create("GameresultUI");
    panel = GameObject::Create("panel", window);
    results = window->AddComponent<ResultWindow>();
  }
  void TearDown() override {
    App::ResetForTests(false);
    engine::StateReset::RunAll();
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) App::Step(kFrame);
  }
  // One second: the panel slides from x 0 to 100, a signal at 0.5 s.
  std::shared_ptr<TimelineAsset> Appear() {
    auto asset = std::make_shared<TimelineAsset>("appear");
    auto* slide = asset->AddTrack<engine::CurveTrack>("slide", "panel");
    // From 0 at 0 s to 100 at 1 s, so the expected x is 100 times the playhead time.
    slide->SetCurve("m_LocalPosition.x", engine::AnimationCurve::Linear(0, 0, 1, 100));
    auto* signals = asset->AddTrack<engine::SignalTrack>("signals");
    engine::SignalEmitter e;
    e.time = 0.5;
    // Must match a name registered in SetUp, since the method is found by its text.
    e.method = "SetNextBtnEnable";
    signals->Add(e);
    return asset;
  }
  PlayableDirector* Director(std::shared_ptr<TimelineAsset> asset, DirectorWrapMode mode) {
    auto* d = window->AddComponent<PlayableDirector>();  // added at run time, then given its asset
    // Playing on awake is on unless switched off, as the PlayOnAwake test relies on, so this has
    // to come before the first step.
    d->playOnAwake = false;
    d->playableAsset = std::move(asset);
    d->extrapolationMode = mode;
    return d;
  }
  GameObject* window = nullptr;
  GameObject* panel = nullptr;
  ResultWindow* results = nullptr;
};

TEST_F(Directors, SignalCallsTheNamedMethodWhenThePlayheadPassesIt) {
  auto* d = Director(Appear(), DirectorWrapMode::None);
  d->Play();
  // Three frames reach 0.375 s, short of the signal at 0.5 s, which the fourth frame lands on.
  Step(3);
  EXPECT_TRUE(results->calls.empty());
  Step(1);
  EXPECT_EQ(results->calls, std::vector<std::string>{"next"});
  EXPECT_FLOAT_EQ(panel->transform()->localPosition().x, 50);
}

TEST_F(Directors, NoneWrapRaisesStoppedOnceAndHoldOrLoopNever) {
  struct Case {
    DirectorWrapMode mode;
    int stops;
    size_t signals;
    float x;
  };
  // After 2.5 s of a 1 s timeline, Loop has passed the signal at 0.5, 1.5 and 2.5 s and stands at
  // 0.5 s of its third round, so x is 50. None and Hold pass it once and leave the panel at the
  // end pose.
  const Case cases[] = {
      {DirectorWrapMode::None, 1, 1, 100},
      {DirectorWrapMode::Hold, 0, 1, 100},
      {DirectorWrapMode::Loop, 0, 3, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    results->calls.clear();
    auto* d = Director(Appear(), c.mode);
    int stops = 0;
    d->stopped.Add([&](PlayableDirector*) { ++stops; });
    d->Play();
    Step(20);  // 2.5 s
    EXPECT_EQ(stops, c.stops);
    EXPECT_EQ(results->calls.size(), c.signals);
    EXPECT_FLOAT_EQ(panel->transform()->localPosition().x, c.x);
    EXPECT_EQ(d->isPlaying(), c.mode != DirectorWrapMode::None);
    // Hold is still playing here. Left alive, its director would go on posing the panel during the
    // next case and keep a listener that refers to this round's stops.
    GameObject::DestroyImmediate(d);
  }
}

TEST_F(Directors, EachPlayCallsItsOwnStopCallbackOnceInOrder) {
  auto* d = Director(Appear(), DirectorWrapMode::None);
  std::vector<std::string> order;
  auto playWith = [&](std::string name) {
    // The address of this small allocation identifies the callback. The lambda holds the pointer
    // too, so the address cannot be reused while the callback exists.
    auto key = std::make_shared<char>();
    d->stopped.Add(engine::Delegate<PlayableDirector*>(
        [&order, name, key, d](PlayableDirector*) {
          order.push_back(name);
          d->stopped.RemoveKey(key.get());
        },
        key.get()));
    d->Play();
  };
  playWith("first");
  playWith("second");
  // Ten frames are 1.25 s, enough to finish the timeline. The second run shows that removed
  // callbacks stay removed: one left behind would add another entry.
  Step(10);
  d->Play();
  Step(10);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(Directors, EvaluateAtTimeZeroPosesWithoutPlayingOrSignalling) {
  // A start away from 0 proves that evaluating at time 0 really writes the pose.
  panel->transform()->SetLocalPosition({77, 0, 0});
  auto* d = Director(Appear(), DirectorWrapMode::None);
  d->SetTime(0);
  d->Evaluate();
  EXPECT_FLOAT_EQ(panel->transform()->localPosition().x, 0);
  // This jumps over the signal at 0.5 s, which must stay silent because only playing raises
  // signals.
  d->SetTime(0.75);
  d->Evaluate();
  EXPECT_FLOAT_EQ(panel->transform()->localPosition().x, 75);
  Step(4);
  EXPECT_TRUE(results->calls.empty());
  EXPECT_FALSE(d->isPlaying());
}

TEST_F(Directors, ActivationTrackShowsItsObjectInsideItsClip) {
  auto asset = std::make_shared<TimelineAsset>("fireworks");
  auto* act = asset->AddTrack<engine::ActivationTrack>("fx", "panel");
  // Start and duration, so the clip covers 0.25 to 0.75 s. The checks fall at 0.125, 0.375 and
  // 0.75 s; the last shows that the end itself is already outside.
  act->clips.push_back({0.25, 0.5});
  asset->SetDuration(1);
  auto* d = Director(asset, DirectorWrapMode::None);
  d->Play();
  Step(1);
  EXPECT_FALSE(panel->activeSelf());
  Step(2);
  EXPECT_TRUE(panel->activeSelf());
  Step(3);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(Directors, CustomTrackMixerSeesWeightsAndGraphStopAndMutingKeepsTime) {
  auto asset = std::make_shared<TimelineAsset>("custom");
  asset->frameRate = 30;
  auto* custom = asset->AddTrack<engine::CustomTrack>("actions", "panel");
  custom->clips.push_back({0, 0.5});
  custom->clips.push_back({0.25, 0.75});
  std::vector<std::vector<float>> seen;
  GameObject* bound = nullptr;
  int graphStops = 0;
  custom->mixer = [&](const engine::MixerFrame& f) {
    seen.push_back(*f.inputWeights);
    bound = f.bound;
  };
  custom->onGraphStop = [&](GameObject*) { ++graphStops; };
  auto* d = Director(asset, DirectorWrapMode::Hold);
  d->Play();
  Step(3);  // 0.375 s: both clips
  ASSERT_EQ(seen.size(), 3u);
  // Overlapping clips each report full weight; nothing scales the weights down to a sum of 1.
  EXPECT_EQ(seen.back(), (std::vector<float>{1, 1}));
  EXPECT_EQ(bound, panel);
  custom->muted = true;
  // The mute is followed by a rebuild before the next frame. Time still advances, from 0.375 to
  // 0.5 s.
  d->RebuildGraph();
  Step(1);
  EXPECT_EQ(seen.size(), 3u);  // muted: not evaluated
  EXPECT_DOUBLE_EQ(d->time(), 0.5);
  d->Stop();
  EXPECT_EQ(graphStops, 1);
  // No duration was set, so it comes from the end of the last clip: 0.25 + 0.75.
  EXPECT_DOUBLE_EQ(asset->duration(), 1.0);
}

TEST_F(Directors, PlayOnAwakePlaysOnTheFirstFrame) {
  auto* d = window->AddComponent<PlayableDirector>();
  d->playableAsset = Appear();
  Step(1);  // Start: plays; the first advance comes in the same frame
  EXPECT_TRUE(d->isPlaying());
}

// Groups hold tracks; muting a group mutes what it holds.
TEST_F(Directors, AMutedGroupMutesItsTracks) {
  auto asset = std::make_shared<TimelineAsset>("grouped");
  auto* group = asset->CreateTrack<engine::GroupTrack>(nullptr, "group");
  auto* inner = asset->CreateTrack<engine::CustomTrack>(group, "inner");
  auto* outer = asset->CreateTrack<engine::CustomTrack>(nullptr, "outer");
  EXPECT_EQ(inner->parent, group);
  EXPECT_EQ(outer->parent, nullptr);
  EXPECT_EQ(group->children, std::vector<engine::TrackAsset*>{inner});
  ASSERT_EQ(asset->outputTrackCount(), 2) << "a group is not an output track";
  EXPECT_EQ(asset->groups().size(), 1u);
  int innerCalls = 0, outerCalls = 0;
  inner->mixer = [&](const engine::MixerFrame&) { ++innerCalls; };
  outer->mixer = [&](const engine::MixerFrame&) { ++outerCalls; };
  asset->SetDuration(1);
  auto* d = Director(asset, DirectorWrapMode::Hold);
  // Both mixers run here and only the outer one after the mute, hence 1 and 2 calls. The inner
  // track's own flag is never set; it is muted through its parent.
  d->Evaluate();
  group->muted = true;
  d->RebuildGraph();
  d->Evaluate();
  EXPECT_EQ(innerCalls, 1);
  EXPECT_EQ(outerCalls, 2);
  EXPECT_TRUE(inner->MutedInHierarchy());
}

// A clip holds its content; a curve track's clip samples its own curves in
// clip time while the playhead is inside it.
TEST_F(Directors, ClipsHoldContentAndTheirOwnCurves) {
  auto asset = std::make_shared<TimelineAsset>("clips");
  auto* track = asset->AddTrack<engine::CurveTrack>("moves", "panel");
  engine::TimelineClip& first = track->CreateDefaultClip();
  engine::TimelineClip& second = track->CreateDefaultClip();
  EXPECT_DOUBLE_EQ(first.start, 0);
  EXPECT_DOUBLE_EQ(first.duration, engine::TimelineClip::kDefaultDuration);
  EXPECT_DOUBLE_EQ(second.start, first.end());
  track->CreateDefaultClip();
  // The references first and second are used after more clips are added, so the container must not
  // move its elements when it grows.
  EXPECT_EQ(&track->clips[0], &first) << "clips handed out stay where they are";
  auto content = std::make_shared<engine::PlayableAsset>();
  second.asset = content;
  second.curves = std::make_shared<engine::AnimationClip>("curves");
  // In clip time the value is 100 + 100 t. At 2 s the playhead is in the first clip, which has no
  // curves. At 6 s the value 200 means clip time 1, so the second clip starts at 5 s.
  second.curves->SetCurve("", "m_LocalPosition.x", engine::AnimationCurve::Linear(0, 100, 2, 300));
  auto* d = Director(asset, DirectorWrapMode::Hold);
  panel->transform()->SetLocalPosition({7, 0, 0});
  d->SetTime(2);
  d->Evaluate();
  EXPECT_FLOAT_EQ(panel->transform()->localPosition().x, 7) << "outside the clip: untouched";
  d->SetTime(6);
  d->Evaluate();
  EXPECT_FLOAT_EQ(panel->transform()->localPosition().x, 200);
  EXPECT_EQ(track->clips[1].asset, content);
}

// What a director holds need not be a timeline: it is kept but never plays.
TEST_F(Directors, ContentThatIsNoTimelineIsKeptButNotPlayed) {
  auto* d = Director(Appear(), DirectorWrapMode::None);
  auto other = std::make_shared<engine::PlayableAsset>();
  // Content that is no timeline also empties playableAsset, which leaves Play with nothing to run;
  // setting a timeline fills both again.
  d->SetContent(other);
  EXPECT_EQ(d->content(), other);
  EXPECT_FALSE(d->playableAsset);
  d->Play();
  Step(8);
  EXPECT_FALSE(d->isPlaying());
  auto timeline = Appear();
  d->SetContent(timeline);
  EXPECT_EQ(d->playableAsset, timeline);
  EXPECT_EQ(d->content(), timeline);
  d->Play();
  Step(1);
  EXPECT_TRUE(d->isPlaying());
}

// A mixer made per director: it keeps its own state, sees the asset in each
// frame, hears the graph stop and is made anew with the graph.
TEST_F(Directors, EachDirectorMakesItsOwnTrackMixer) {
  // The counters live in the test and are reached by pointer, so they can still be read once a
  // mixer is gone.
  struct Counting : engine::TrackMixer {
    int* made;
    int frames = 0;
    int* stops;
    const TimelineAsset* seen = nullptr;
    Counting(int* m, int* s) : made(m), stops(s) { ++*made; }
    void ProcessFrame(const engine::MixerFrame& f) override {
      ++frames;
      seen = f.asset;
    }
    void OnGraphStop(GameObject*) override { ++*stops; }
  };
  auto asset = std::make_shared<TimelineAsset>("mixers");
  asset->frameRate = 30;
  asset->SetDuration(1);
  auto* track = asset->AddTrack<engine::CustomTrack>("custom", "panel");
  track->clips.push_back({0, 1});
  int made = 0, stops = 0;
  // Plain pointers to mixers that their owner may destroy, so the test reads them before it stops
  // or rebuilds a graph.
  std::vector<Counting*> mixers;
  track->createMixer = [&](const engine::MixerFrame& first) -> std::unique_ptr<engine::TrackMixer> {
    EXPECT_EQ(first.track, track);
    auto m = std::make_unique<Counting>(&made, &stops);
    mixers.push_back(m.get());
    return m;
  };
  auto* a = Director(asset, DirectorWrapMode::Hold);
  auto* b = Director(asset, DirectorWrapMode::Hold);
  a->Play();
  b->Play();
  Step(3);
  // Both directors share one asset and one track, yet each gets its own mixer.
  ASSERT_EQ(made, 2);
  EXPECT_EQ(mixers[0]->frames, 3);
  EXPECT_EQ(mixers[0]->seen, asset.get());
  EXPECT_DOUBLE_EQ(mixers[0]->seen->frameRate, 30);
  a->Stop();
  EXPECT_EQ(stops, 1);
  b->RebuildGraph();
  Step(1);
  EXPECT_EQ(made, 3) << "a rebuilt graph makes its mixer again";
}

}  // namespace
