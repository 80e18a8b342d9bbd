#pragma once
// Components for trying skeleton animations in a test scene: a player of
// named animations on tracks 0 to 4, a reset of only the bones a track
// drives, and two early pipe-view trials that print what happens.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class AnimationState;
class SkeletonGraphic;
class Slot;
class TrackEntry;
struct SkeletonEvent;
}  // namespace engine

namespace ScriptsCode::Dev {

class MultiTrackRigPlayer : public engine::Component {
public:
  static constexpr int kTracks = 5;
  float trackDefaultMix[kTracks] = {0, 0, 0, 0, 0};
  int testTrackIndex = 2;
  std::string testAnimName = "animA";
  bool testLoop = false;

  // None (logged) when not ready, the track is outside 0..4, or the name is empty or unknown.
  engine::TrackEntry* PlayAnimationOnTrack(int trackIndex, const std::string& animName, bool loop, float mixDuration);
  void ResetTrackBones(int trackIndex, const std::vector<std::string>& boneNames);
  void TestPlayAnimation();
  bool IsReady() const { return graphic_ && state_; }

protected:
  void Awake() override;

private:
  void ClearTrackResidue(int trackIndex);
  engine::Ref<engine::SkeletonGraphic> graphic_;
  engine::AnimationState* state_ = nullptr;
};

class RigSetupPoseFix : public engine::Component {
public:
  std::map<int, std::vector<std::string>> trackBoneMap{
      {1, {"body", "torso"}}, {2, {"arm_l", "arm_r"}}, {3, {"head", "face"}}, {4, {"leg_l", "leg_r"}}};
  std::set<int> activeTracks;
  int testTrack = 2;
  std::string testAnim = "animA";

  void PlayTrackAnimation(int track, const std::string& name, bool loop);
  void ResetTrackBones(int track);
  void ResetAfterAllAnimationComplete();
  void SafeGlobalSetupPose();
  void TestPlay() { PlayTrackAnimation(testTrack, testAnim, false); }
  void TestResetAfterComplete() { ResetAfterAllAnimationComplete(); }

protected:
  void Awake() override;

private:
  void OnTrackStart(engine::TrackEntry* entry);
  void OnTrackComplete(engine::TrackEntry* entry);
  engine::Ref<engine::SkeletonGraphic> graphic_;
};

// Prints every timeline event, then plays the full stand and the slide out to the right.
class TestClass : public engine::Component {
public:
  std::string animationName = "rig_out_left_p3";  // not used by its behaviour

protected:
  void Awake() override;
  void Start() override;

private:
  engine::Routine Play();
  void OnEvent(engine::TrackEntry* entry, const engine::SkeletonEvent& e);
  engine::Ref<engine::SkeletonGraphic> graphic_;
};

// A prototype of the pipe view: the empty stand, then stage 1 in red rising in.
class testCode : public engine::Component {
public:
  engine::Ref<engine::SkeletonGraphic> mainSkeletonControl;
  bool isStart = false;  // not read

  engine::TrackEntry* PlayAnimation(int track, const std::string& name, bool loop);
  engine::Slot* GetSlot(const std::string& name) const;
  void ResetRigState();
  void ResetStandState(int stage);
  void CleanStageOne();

protected:
  void Start() override;

private:
  engine::Routine Play();
};

}  // namespace ScriptsCode::Dev
