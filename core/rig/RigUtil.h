#pragma once
// Helpers over a skeleton component (the canvas SkeletonGraphic the pipes,
// blockers, fingers and windows use; any SkeletonComponent works): play on a
// track with a completion callback run once, freeze, setup pose, skins,
// first-frame poses and the stage number of a skeleton event.
//
// Operations that check for an absent component do nothing (or answer null
// or false) without one. OnComplete, DeleteOnComplete, ClearCurTrack and
// ResetRigToStandState need a live component or entry: without one they
// throw engine::RequireError, which the frame loop's guard logs, and no
// callback runs.
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/text/Delegate.h"

namespace ScriptsCode::UI {

class RigUtil {
public:
  // Sets the animation on the track with the runtime's default mixing.
  static engine::TrackEntry* PlayRig(engine::SkeletonComponent* component, int trackIndex, std::string_view stateName,
                                     bool isLoop);
  // The same, then time scale timeScale, track time 0, alpha 1, replace
  // blending, no mix; endCallBack (if any) attached with OnComplete.
  static engine::TrackEntry* PlayRig(engine::SkeletonComponent* component, std::string_view stateName, int trackIndex,
                                     bool isLoop, engine::Delegate<> endCallBack = {}, float timeScale = 1);

  // Runs the callback at the entry's first completion (also for a looping
  // entry) and then drops the subscription.
  static void OnComplete(engine::TrackEntry* trackEntry, engine::Delegate<> OnCompleteCallBack);
  // Drops the subscription OnComplete made for this entry and an equal callback.
  static void DeleteOnComplete(engine::TrackEntry* trackEntry, const engine::Delegate<>& OnCompleteCallBack);

  static void StopRig(engine::SkeletonComponent* component);
  static void ReStartRig(engine::SkeletonComponent* component);
  // Initialises from the skeleton data, clears every track, setup pose.
  static void InitRig(engine::SkeletonComponent* component, bool overwrite);
  // Clears every track, setup pose, then an empty animation (mix 0) on the track.
  static void ClearRig(engine::SkeletonComponent* component, int trackIndex);
  static void ClearCurTrack(engine::SkeletonComponent* component, int trackIndex);
  static bool IsTrackOccupied(engine::SkeletonComponent* component, int trackIndex);
  static std::vector<int> GetAllOccupiedTracks(engine::SkeletonComponent* component);
  // Holds the animation's first frame (no mix, time 0, time scale 0) and shows it now.
  static void PlayRig_OnFirstFrame(engine::SkeletonComponent* component, std::string_view name, int trackIndex);
  // Back to the setup pose, then stateName on track 0 once, applied at once.
  static void ResetRigToStandState(engine::SkeletonComponent* component, std::string_view stateName);
  // The skin by name, then the slots' setup pose so its attachments show.
  static void ChangeSkin(engine::SkeletonComponent* component, std::string_view skinName);
  static void SetSkeletonDataAsset(engine::SkeletonComponent* component, std::shared_ptr<const engine::SkeletonData> newAsset);
  static void CleanupRig(engine::SkeletonComponent* component);

  // The number after an event name's first letter ("s3" gives 3); -1 and an
  // error log ("事件名称错误 eventName= " + name) when there is none.
  static int GetEventStage(std::string_view eventName);
};

}  // namespace ScriptsCode::UI
