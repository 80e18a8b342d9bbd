// The timeline pieces: the clip tracks driving a player through a director,
// the step arithmetic, muting with the time kept, the delayed play and the
// helpers that build timelines from code.
#include <gtest/gtest.h>

#include <climits>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/timeline/PlayableDirector.h"
#include "runtime/animation/ClipAnimation.h"
#include "runtime/animation/ClipAnimationTracks.h"
#include "runtime/animation/PlayableDirectorControl.h"
#include "runtime/animation/PlayableDirectorExtend.h"
#include "runtime/animation/TimelineUtil.h"
#include "tests/runtime_animation/ClipFixtures.h"

namespace {

using namespace cliptest;
using engine::PlayableDirector;
using engine::TimelineAsset;
using ZelmoCoreEx::ClipAnimation;
using ZelmoCoreEx::ClipAnimationChangeActionMixBehaviour;
using ZelmoCoreEx::Timeline::TimelineUtil;
using PlayType = ZelmoCoreEx::ClipAnimation::PlayType;

// Two actions of three one-sprite frames each; the sprite's x is the frame
// number, so the mesh tells which frame shows.
json TwoActions() {
  json d = Minimal();
  d["frames"] = json::array();
  // Frame f holds one sprite at x = 10 * f, so frame 4 starts at x 40 and ShownFrame gets 4 back
  // by dividing by 10.
  for (int f = 0; f < 6; ++f) d["frames"].push_back({{"sprites", {{{"module", "m"}, {"at", {10 * f, 0}}}}}});
  // Action 0 shows frames 0 to 2 for 4 counts each, a round of 12; action 1 shows frames 3 to 5
  // for 2 counts each, a round of 6. The two share no frame, so the shown frame also tells which
  // action is playing.
  d["actions"] = json::parse(R"([
    {"sequences": [{"frame": 0, "duration": 4}, {"frame": 1, "duration": 4}, {"frame": 2, "duration": 4}]},
    {"sequences": [{"frame": 3, "duration": 2}, {"frame": 4, "duration": 2}, {"frame": 5, "duration": 2}]}])");
  return d;
}

// Holds the headless app and one clip asset that the players of a test share. The app is declared
// first, so it is constructed before the asset and destroyed after it. A test builds a timeline,
// adds clips to its tracks, puts it on a player's object with Director, and then either samples a
// fixed time with At or plays through app frames.
class ClipTracks : public ::testing::Test {
protected:
  engine::testing::HeadlessApp app;
  std::shared_ptr<ZelmoCoreEx::ClipAnimationDataAsset> asset = MakeAsset(Write(TwoActions()));

  // The scale must be 1 before the mesh is read: ShownFrame and Mirrored take the mesh's x as the
  // plain sprite position written in TwoActions.
  ClipAnimation* Player(const char* name = "Player") {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* p = go->AddComponent<ClipAnimation>();
    asset->DefaultScale_ = 1;
    p->SetClipAnimationDataAsset_(asset);
    return p;
  }
  // A timeline (duration 6 s unless the clips say more) on the player's own object.
  PlayableDirector* Director(ClipAnimation* p, std::shared_ptr<TimelineAsset> timeline) {
    // No binding is set between track and player; sharing one object is what joins them. With
    // playOnAwake off, the director stays still until the test calls Play or Evaluate, so stepping
    // the app beforehand costs no timeline time.
    auto* d = p->gameObject()->AddComponent<PlayableDirector>();
    d->playOnAwake = false;
    d->playableAsset = std::move(timeline);
    return d;
  }
  // Puts a clip that plays one action on the track. The start and duration are written after the
  // clip is created, because creation places a clip behind the last one on the track. The step
  // goes into SequenceID_, which is the step shown under eHold; the counting play types work out
  // their own from the time.
  static engine::TimelineClip* Action(engine::TrackAsset* track, int action, double start, double duration,
                                      PlayType type = PlayType::eCircle, int step = 0) {
    auto content = std::make_shared<ZelmoCoreEx::ClipAnimationPlayActionTimelineClip>();
    content->template_.ActionID_ = action;
    content->template_.PlayType_ = type;
    content->template_.SequenceID_ = step;
    engine::TimelineClip* clip = TimelineUtil::CreateTimelineClip(track, content);
    clip->start = start;
    clip->duration = duration;
    return clip;
  }
  // The flip value is the clip's content, so a clip with flip false is still a clip that takes
  // hold: it forces the player to be unmirrored, which differs from having no clip.
  static engine::TimelineClip* Flip(engine::TrackAsset* track, bool flip, double start, double duration) {
    auto content = std::make_shared<ZelmoCoreEx::ClipAnimationFlipTimelineClip>();
    content->FlipY_ = flip;
    engine::TimelineClip* clip = TimelineUtil::CreateTimelineClip(track, content);
    clip->start = start;
    clip->duration = duration;
    return clip;
  }
  // The frame rate decides how many steps a second of clip time counts, and the duration is the
  // length at which the time wraps, so tests of step numbers choose both.
  static std::shared_ptr<TimelineAsset> Timeline(double frameRate = 60, double duration = 6) {
    auto t = std::make_shared<TimelineAsset>("test");
    t->frameRate = frameRate;
    t->SetDuration(duration);
    return t;
  }
  // Tracks made here have no parent group, and their output index follows the order of creation:
  // the first one made on a timeline is index 0 for MuteTrack.
  static ZelmoCoreEx::ClipAnimationPlayActionTrack* Actions(TimelineAsset& t) {
    return TimelineUtil::CreateTrackAsset<ZelmoCoreEx::ClipAnimationPlayActionTrack>(&t, "actions", nullptr);
  }
  static ZelmoCoreEx::ClipAnimationFlipTrack* Mirror(TimelineAsset& t) {
    return TimelineUtil::CreateTrackAsset<ZelmoCoreEx::ClipAnimationFlipTrack>(&t, "mirror", nullptr);
  }
  // Which frame the mesh shows (its sprite's x over 10), mirrored or not.
  static int ShownFrame(ClipAnimation* p) { return static_cast<int>(std::lround(std::fabs(p->mesh()->vertices[0].x) / 10)); }
  // Reads the second vertex because the first one of frame 0 sits at x 0, where the sign cannot
  // tell a mirrored sprite from a plain one.
  static bool Mirrored(ClipAnimation* p) { return p->mesh()->vertices[1].x < 0; }
  // Samples one moment without playing: Evaluate runs the tracks at the given time and sets the
  // player's overrides, and the app frame then turns them into a mesh. Checking ShownFrame before
  // that frame would read the previous mesh.
  void At(PlayableDirector* d, double t) {
    d->SetTime(t);
    d->Evaluate();
    app.Step();  // the player builds its mesh late in the frame
  }
};

// Checks the arithmetic by itself, with no director: the time is wrapped by the total, the clip's
// start is taken off, and the rest is divided by the length of one timeline frame and truncated.
// The rounding matters, since a change to double precision or to rounding would move exact
// multiples by one step.
TEST_F(ClipTracks, TheStepCountsTimelineFramesInSinglePrecision) {
  struct Case {
    double time, total;
    float start;
    int fps, step;
    const char* why;
  };
  // The row for 8.5 s traces as 8.5 - 6 = 2.5, then 2.5 - 2 = 0.5 s, hence 14 like the first row.
  // The row for 1.0 s gives -1 s, just above -30 frames, so truncation yields -29 where rounding
  // down would yield -30.
  const Case cases[] = {
      {2.5, 6, 2, 30, 14, "0.5 / (1/30) is just below 15"},
      {2.5, 6, 2, 60, 29, "and 0.5 / (1/60) just below 30"},
      {3.0, 6, 2, 30, 29, "1 / (1/30) too"},
      {2.2, 6, 2, 30, 6, ""},
      {8.5, 6, 2, 30, 14, "past the duration the time wraps before the start is taken off"},
      {4.5, 3, 0, 30, 44, ""},
      {1.0, 6, 2, 30, -29, "before the clip: truncated toward zero"},
      {2.5, 0, 2, 30, INT_MIN, "a duration of 0 gives NaN: the smallest int"},
      {2.5, 6, 2, 0, 0, "no frame rate: a frame lasts forever"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClipAnimationChangeActionMixBehaviour::StepAt(c.time, c.total, c.start, c.fps), c.step)
        << c.time << " s, " << c.fps << " fps: " << c.why;
  }
}

TEST_F(ClipTracks, APlayActionClipShowsTheFrameItsStepReaches) {
  ClipAnimation* p = Player();
  auto t = Timeline(30, 6);
  auto* track = Actions(*t);
  // The clip covers 2 s to 5 s, so at 2.5 s it is half a second in. That is step 14 at 30 frames a
  // second, and 14 % 12 = 2 falls within the first four counts, on frame 0.
  Action(track, 0, 2.0, 3.0);
  PlayableDirector* d = Director(p, t);
  At(d, 2.5);
  EXPECT_EQ(p->OverrideActionID_, 0);
  EXPECT_EQ(p->OverrideSequenceID_, 14);
  EXPECT_EQ(p->OverridePlayType_, PlayType::eCircle);
  EXPECT_EQ(ShownFrame(p), 0) << "14 frames wrapped by the action's 12";

  auto once = Timeline(30, 6);
  Action(Actions(*once), 0, 2.0, 3.0, PlayType::eNotCircle);
  d->playableAsset = once;
  // The graph was built from the earlier timeline, so after changing the asset it has to be
  // rebuilt before the new clips can drive the player.
  d->RebuildGraph();
  At(d, 2.5);
  EXPECT_EQ(ShownFrame(p), 2) << "played once, 14 frames is past the end: the last step";

  auto hold = Timeline(30, 6);
  // Held on step 1 of action 1, which is frame 3 + 1 = 4.
  Action(Actions(*hold), 1, 2.0, 3.0, PlayType::eHold, 1);
  d->playableAsset = hold;
  d->RebuildGraph();
  // At 4.9 s a counting clip would be some 87 frames in; the override staying at 1 shows that
  // eHold ignores the elapsed time.
  At(d, 4.9);
  EXPECT_EQ(p->OverrideSequenceID_, 1);
  EXPECT_EQ(ShownFrame(p), 4);
}

TEST_F(ClipTracks, TheLaterOfTwoFullWeightClipsDecides) {
  ClipAnimation* p = Player();
  auto t = Timeline();
  auto* track = Actions(*t);
  // The clips overlap from 1 s to 2 s on one track. Action 1 is later both in start time and in
  // order of creation, so the test does not tell which of the two decides. At 2.5 s the first clip
  // runs alone again and gets the player back.
  Action(track, 0, 0, 3);
  Action(track, 1, 1, 1);
  PlayableDirector* d = Director(p, t);
  At(d, 1.5);
  EXPECT_EQ(p->OverrideActionID_, 1);
  At(d, 2.5);
  EXPECT_EQ(p->OverrideActionID_, 0);
}

TEST_F(ClipTracks, ATimePastTheDurationWrapsTheStep) {
  ClipAnimation* p = Player();
  auto t = Timeline(30, 3);
  // The clip has to outlast 4.5 s, or no clip would be active there and no step would be set.
  // Without the wrap, the step would be near 135 instead of 44.
  Action(Actions(*t), 0, 0, 10);  // a clip running past the timeline's duration
  PlayableDirector* d = Director(p, t);
  At(d, 4.5);
  EXPECT_EQ(p->OverrideSequenceID_, 44) << "4.5 s is 1.5 s into the second round";
}

TEST_F(ClipTracks, AGapHandsThePlayerBackWhereItWas) {
  ClipAnimation* p = Player();
  auto t = Timeline();
  Action(Actions(*t), 1, 0, 0.5);
  PlayableDirector* d = Director(p, t);
  app.Step(5);  // the player's own action 0 (steps of 4 frames) is on its second step
  d->Play();
  app.Step();
  ASSERT_TRUE(p->OverrideActive());
  // Taken once the override is active, so the later comparison covers just the time during which
  // the clip holds the player and not the frame on which it took over.
  const int step = p->GetCurrentSequenceID();
  const float counted = p->GetCurrentSequenceDuration();
  app.RunFor(0.3);
  EXPECT_EQ(p->GetCurrentSequenceID(), step) << "frozen while the clip holds it";
  EXPECT_FLOAT_EQ(p->GetCurrentSequenceDuration(), counted);
  // Division and remainder run left to right before the addition: with step 9, 9 / 2 = 4 and 4 % 3
  // = 1, so frame 3 + 1 = 4. The 2 is the duration of action 1's steps and the 3 their number.
  EXPECT_EQ(ShownFrame(p), 3 + p->OverrideSequenceID_ / 2 % 3) << "the clip's action 1 shows";
  app.RunFor(0.5);  // past the clip
  EXPECT_FALSE(p->OverrideActive());
  // With no clip active, the overrides go back to their idle values: -1 for the action and the
  // step, and eCircle for the play type.
  EXPECT_EQ(p->OverrideActionID_, -1);
  EXPECT_EQ(p->OverrideSequenceID_, -1);
  EXPECT_EQ(p->OverridePlayType_, PlayType::eCircle);
  EXPECT_EQ(p->GetCurrentActionID(), 0);
  // Step and counter are folded into one number so that a change in either shows. The counter
  // stays far below 100, as action 0's steps last 4.
  EXPECT_NE(p->GetCurrentSequenceID() * 100 + p->GetCurrentSequenceDuration(), step * 100 + counted) << "it plays on";
  EXPECT_EQ(ShownFrame(p), p->GetCurrentSequenceID()) << "its own action 0 shows again";
}

TEST_F(ClipTracks, MutingAndUnmutingKeepTheTime) {
  ClipAnimation* p = Player();
  auto t = Timeline();
  Action(Actions(*t), 1, 0, 6);
  // The mirror track is made second, so it is output index 1 and the action track is index 0 in
  // the calls below.
  Flip(Mirror(*t), true, 0, 6);
  PlayableDirector* d = Director(p, t);
  d->Play();
  app.RunFor(1.5);
  const double muteAt = d->time();
  ASSERT_NEAR(muteAt, 1.5, 1e-5);
  ASSERT_TRUE(p->UseOverrideFlip_);
  // Muting has to take the track out of the running graph, yet the time and the playing state must
  // come through unchanged; the next checks compare both with the values from before the call.
  EXPECT_TRUE(PlayableDirectorExtend::MuteTrack(d, 0));
  EXPECT_TRUE(t->GetOutputTracks()[0]->muted);
  EXPECT_DOUBLE_EQ(d->time(), muteAt);
  EXPECT_TRUE(d->isPlaying());
  // Recorded after the mute, so it is whatever value the mute left behind; half a second of play
  // must not move it.
  const int step = p->OverrideSequenceID_;
  app.RunFor(0.5);
  EXPECT_NEAR(d->time(), 2.0, 1e-5) << "plays on from 1.5 s";
  EXPECT_EQ(p->OverrideSequenceID_, step) << "the muted track no longer drives the player";

  const double unmuteAt = d->time();
  EXPECT_TRUE(PlayableDirectorExtend::UnmuteTrack(d, 1));  // the flip track, never muted: still stops and plays
  EXPECT_DOUBLE_EQ(d->time(), unmuteAt);
  EXPECT_TRUE(d->isPlaying());
  EXPECT_TRUE(PlayableDirectorExtend::UnmuteTrack(d, 0));
  EXPECT_FALSE(t->GetOutputTracks()[0]->muted);
  // The unmuted track reaches the player on the next frame, so one step is needed before the
  // override can pass the old value.
  app.Step();
  EXPECT_GT(p->OverrideSequenceID_, step);
}

TEST_F(ClipTracks, MutingAnIndexOutsideTheTracksChangesNothing) {
  ClipAnimation* p = Player();
  auto t = Timeline();
  Action(Actions(*t), 1, 0, 6);
  PlayableDirector* d = Director(p, t);
  // A stopped director at an odd time makes side effects visible: a rejected call that still
  // stopped, rewound or played it would change the time or isPlaying.
  d->SetTime(1.25);
  // The timeline has one output track, so 0 is its single valid index. The values lie just below,
  // just past and far past the range.
  for (int index : {-1, 1, 99}) {
    EXPECT_FALSE(PlayableDirectorExtend::MuteTrack(d, index));
    EXPECT_FALSE(PlayableDirectorExtend::UnmuteTrack(d, index));
  }
  EXPECT_FALSE(t->GetOutputTracks()[0]->muted);
  EXPECT_FALSE(d->isPlaying());
  EXPECT_DOUBLE_EQ(d->time(), 1.25);
  // Three indices times two calls give six log lines, one for each refusal.
  EXPECT_EQ(app.log().Count("[PlayableDirectorExtend]"), 6);

  EXPECT_FALSE(PlayableDirectorExtend::MuteTrack(nullptr, 0));
  d->SetContent(std::make_shared<engine::PlayableAsset>());  // content that is no timeline
  EXPECT_FALSE(PlayableDirectorExtend::MuteTrack(d, 0));
  EXPECT_FALSE(PlayableDirectorExtend::UnmuteTrack(d, 0));
  EXPECT_FALSE(t->GetOutputTracks()[0]->muted);
  EXPECT_FALSE(d->isPlaying());
}

// The flip clip takes hold also on a replay (its graph stop let go of the
// mirror) and over a player mirrored by its own FlipY_.
TEST_F(ClipTracks, AFlipClipTakesHoldOnEveryPlay) {
  ClipAnimation* p = Player();
  auto t = Timeline(60, 2);
  // The clip covers 0.5 s to 1.5 s of a 2 s timeline. The check at 1.0 s falls inside it, and the
  // further 1.2 s run reaches 2.2 s, past the end.
  Flip(Mirror(*t), true, 0.5, 1);
  PlayableDirector* d = Director(p, t);
  for (int play = 0; play < 2; ++play) {
    SCOPED_TRACE(play == 0 ? "first play" : "replay");
    d->Play();
    app.RunFor(1.0);
    EXPECT_TRUE(p->UseOverrideFlip_);
    EXPECT_TRUE(Mirrored(p));
    app.RunFor(1.2);  // the end: the graph stops
    EXPECT_FALSE(d->isPlaying());
    EXPECT_FALSE(p->UseOverrideFlip_);
    EXPECT_FALSE(Mirrored(p)) << "let go at once";
  }

  ClipAnimation* own = Player("Mirrored");
  own->SetFlipY(true);
  own->OnFilpYChanged();
  auto unflip = Timeline(60, 2);
  Flip(Mirror(*unflip), false, 0, 2);
  PlayableDirector* d2 = Director(own, unflip);
  // One frame builds the mesh from the player's own flip, which proves that it is mirrored before
  // the clip starts.
  app.Step();
  ASSERT_TRUE(Mirrored(own));
  d2->Play();
  app.RunFor(0.5);
  // The flag says that a clip decides and the clip's value says which way, so the flag is true
  // here although the clip sets no mirroring.
  EXPECT_TRUE(own->UseOverrideFlip_);
  EXPECT_FALSE(Mirrored(own)) << "the clip's FlipY_ false shows over the player's own";
}

TEST_F(ClipTracks, EachDirectorKeepsItsOwnPlayerBehaviours) {
  ClipAnimation* a = Player("A");
  ClipAnimation* b = Player("B");
  auto t = Timeline(60, 2);
  // The track and clip objects are shared by both directors, so anything tied to one player has to
  // live in that director's graph. If it were kept in the timeline, stopping one director would
  // release the wrong player or both.
  Flip(Mirror(*t), true, 0, 2);
  PlayableDirector* da = Director(a, t);
  PlayableDirector* db = Director(b, t);  // one timeline, two directors
  da->Play();
  db->Play();
  app.RunFor(0.5);
  ASSERT_TRUE(a->UseOverrideFlip_ && b->UseOverrideFlip_);
  da->Stop();
  EXPECT_FALSE(a->UseOverrideFlip_);
  EXPECT_TRUE(b->UseOverrideFlip_) << "A's stop lets go of A's player only";
}

TEST_F(ClipTracks, TheControlPlaysAfterItsDelayEvenWhenDestroyed) {
  struct Case {
    float delay;
    bool destroyControl;
    int frames;  // the frame, counted from the control's first, on which it plays
  };
  // A frame's time is the time up to it: half a second at 60 frames a second is frame 30.
  const Case cases[] = {{0, false, 1}, {0.5f, false, 30}, {0.5f, true, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE("delay " + std::to_string(c.delay) + (c.destroyControl ? ", control destroyed" : ""));
    ClipAnimation* p = Player();
    auto t = Timeline();
    Action(Actions(*t), 1, 0, 6);
    PlayableDirector* d = Director(p, t);
    auto* control = p->gameObject()->AddComponent<PlayableDirectorControl>();
    control->mDelayTime_ = c.delay;
    int frame = 0;
    // The cap of 90 frames ends the loop if the director never starts; the frame count then fails
    // the check below instead of hanging the test.
    while (!d->isPlaying() && frame < 90) {
      app.Step();
      if (++frame == 1) {
        EXPECT_EQ(control->mPD_.get(), d);
        // Destroyed on its first frame, after it has found the director and well before frame 30.
        // The play must still come, so the wait cannot depend on the component staying alive.
        if (c.destroyControl) engine::GameObject::Destroy(control);
      }
    }
    EXPECT_EQ(frame, c.frames);
    // Removed at once, so the next case starts without this player and its running director.
    engine::GameObject::DestroyImmediate(p->gameObject());
  }

  // A custom director left empty, and a director gone before its delay: nothing happens.
  engine::GameObject* go = engine::GameObject::Create("Empty");
  auto* empty = go->AddComponent<PlayableDirectorControl>();
  // Asking for a custom director and giving none must not fall back to the one on the same object;
  // the director added below, with a timeline ready to play, would reveal that.
  empty->mUseCustomPD_ = true;
  auto* unused = go->AddComponent<PlayableDirector>();
  unused->playOnAwake = false;
  unused->playableAsset = Timeline();
  app.Step(2);
  EXPECT_FALSE(unused->isPlaying());
  ClipAnimation* p = Player("Gone");
  PlayableDirector* d = Director(p, Timeline());
  p->gameObject()->AddComponent<PlayableDirectorControl>()->mDelayTime_ = 0.25f;
  app.Step();
  // The delay of 0.25 s is still running after one frame, so the delayed play finds its director
  // gone and must pass over it without logging an error.
  engine::GameObject::Destroy(d);
  app.RunFor(0.5);
  EXPECT_TRUE(app.log().Errors().empty());
}

TEST_F(ClipTracks, TimelinesAreBuiltFromCodeWithGroupsClipsAndCurves) {
  auto t = Timeline();
  auto* group = TimelineUtil::CreateTrackAsset<engine::GroupTrack>(t.get(), "Group", nullptr);
  auto* actions = TimelineUtil::CreateTrackAsset<ZelmoCoreEx::ClipAnimationPlayActionTrack>(t.get(), "Actions", group);
  auto* curves = TimelineUtil::CreateTrackAsset<engine::CurveTrack>(t.get(), "Moves", group);
  EXPECT_FALSE(TimelineUtil::CreateTrackAsset<engine::CurveTrack>(nullptr, "none", nullptr));
  EXPECT_EQ(actions->name, "Actions");
  EXPECT_EQ(actions->parent, group);
  // Children are listed in the order they were created under the group.
  EXPECT_EQ(group->children, (std::vector<engine::TrackAsset*>{actions, curves}));
  EXPECT_EQ(t->outputTrackCount(), 2) << "groups are not output tracks";

  auto content = std::make_shared<ZelmoCoreEx::ClipAnimationPlayActionTimelineClip>();
  engine::TimelineClip* first = TimelineUtil::CreateTimelineClip(actions, content);
  engine::TimelineClip* second = TimelineUtil::CreateTimelineClip(actions, content);
  // Both clips hold the same content object, so a change to its template would show in both; the
  // start and duration belong to the clip.
  EXPECT_EQ(first->asset, content);
  EXPECT_DOUBLE_EQ(second->start, first->end()) << "a default clip goes after the last";
  EXPECT_FALSE(TimelineUtil::CreateTimelineClip(nullptr, content));

  // A recorded clip's curves, named as the visualisation names them, move the object.
  engine::TimelineClip* recorded = TimelineUtil::CreateRecordableClip(curves);
  ASSERT_TRUE(recorded && recorded->curves);
  EXPECT_EQ(recorded->displayName, "Recorded");
  EXPECT_EQ(recorded->curves->name, "Track Parameters");
  EXPECT_TRUE(recorded->recordable);
  // The recorded clip is moved to 1 s to 3 s, so timeline time 2 s is clip time 1 s, where the
  // curves are sampled.
  recorded->start = 1;
  recorded->duration = 2;
  using ZelmoCoreEx::Timeline::TimelineVisualization;
  // The keys run from 0 to 20 over 2 s with tangents of 10, the slope of the straight line between
  // them, so at 1 s the curve gives exactly 10. The linear rotation from 0 to 90 gives 45 there.
  recorded->curves->SetCurve("", TimelineVisualization::positionParameters[1],
                             TimelineUtil::CreateAnimationCurve({{0, 0, 10, 10}, {2, 20, 10, 10}}));
  recorded->curves->SetCurve("", TimelineVisualization::eulerAngleParameters[2], engine::AnimationCurve::Linear(0, 0, 2, 90));
  engine::GameObject* go = engine::GameObject::Create("Moved");
  // The object is given no ClipAnimation although the timeline has an action track; the curve
  // track moves the director's own object.
  auto* d = go->AddComponent<PlayableDirector>();
  d->playOnAwake = false;
  d->playableAsset = t;
  d->SetTime(2);
  d->Evaluate();
  EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 10);
  EXPECT_FLOAT_EQ(go->transform()->localEulerAngles().z, 45);
  EXPECT_EQ(TimelineVisualization::positionParameters[0], "m_LocalPosition.x");
  EXPECT_EQ(TimelineVisualization::eulerAngleParameters[2], "localEulerAnglesRaw.z");
  EXPECT_EQ(static_cast<int>(ZelmoCoreEx::Timeline::DrawType::Both), 3);
}

}  // namespace
