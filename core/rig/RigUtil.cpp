/*
 * Plays, freezes, clears and re-skins skeleton animations through the component's animation state
 * and its track entries. Completion callbacks are one-shot: each is recorded in a shared list
 * beside the key of the handler put on the entry's Complete event, and that record is how it is
 * later found and removed. Most calls quietly do nothing without a component or state, while the
 * few that go through Require insist on having them.
 */
#include "core/rig/RigUtil.h"

#include <memory>

#include "core/detail/NumberParse.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/StateReset.h"

namespace ScriptsCode::UI {
namespace {

// One OnComplete subscription: the entry, the caller's callback and the key
// of the handler added to the entry's Complete event.
struct Subscription {
  // Tests false once the entry is gone, which is how PruneDisposed spots stale records.
  engine::Ref<engine::TrackEntry> entry;
  engine::Delegate<> callback;
  // Only the address matters, as the handler's identity. Being on the heap, it stays put when the
  // vector grows or shifts its elements.
  std::unique_ptr<char> key;
};

std::vector<Subscription>& Subscriptions() {
  static auto* list = [] {
    engine::StateReset::Add("ScriptsCode.UI.RigUtil", [] { Subscriptions().clear(); });
    return new std::vector<Subscription>();
  }();
  return *list;
}

// Runs at each new subscription, so records of entries that ended without completing don't pile
// up.
void PruneDisposed() {
  auto& list = Subscriptions();
  std::erase_if(list, [](const Subscription& s) { return !s.entry; });
}

engine::AnimationState* StateOf(engine::SkeletonComponent* component) { return component ? component->state() : nullptr; }

}  // namespace

engine::TrackEntry* RigUtil::PlayRig(engine::SkeletonComponent* component, int trackIndex, std::string_view stateName,
                                     bool isLoop) {
  engine::AnimationState* state = StateOf(component);
  return state ? state->SetAnimation(trackIndex, stateName, isLoop) : nullptr;
}

// Starts the animation, then overrides the new entry's settings: full alpha, replace blending and
// no mix, so it cuts in at once from time 0 instead of fading from the previous animation. Returns
// null, with the callback dropped, when nothing could be started.
engine::TrackEntry* RigUtil::PlayRig(engine::SkeletonComponent* component, std::string_view stateName, int trackIndex,
                                     bool isLoop, engine::Delegate<> endCallBack, float timeScale) {
  engine::TrackEntry* entry = PlayRig(component, trackIndex, stateName, isLoop);
  if (!entry) return nullptr;
  entry->SetTimeScale(timeScale);
  entry->SetTrackTime(0);
  entry->SetAlpha(1);
  entry->SetMixBlend(engine::MixBlend::Replace);
  entry->SetMixDuration(0);
  if (endCallBack) OnComplete(entry, std::move(endCallBack));
  return entry;
}

void RigUtil::OnComplete(engine::TrackEntry* trackEntry, engine::Delegate<> OnCompleteCallBack) {
  engine::TrackEntry& entry = engine::Require(trackEntry, "track entry");
  PruneDisposed();
  auto key = std::make_unique<char>();
  // Taken before the key moves into the list; the address stays the same afterwards.
  const void* keyAddress = key.get();
  // The callback is copied here because the handler below moves the original into itself.
  Subscriptions().push_back({engine::Ref<engine::TrackEntry>(&entry), OnCompleteCallBack, std::move(key)});
  entry.Complete.Add(engine::Delegate<engine::TrackEntry*>(
      [callback = std::move(OnCompleteCallBack)](engine::TrackEntry* completed) {
        // Unsubscribe first: the callback runs once even if it throws.
        DeleteOnComplete(completed, callback);
        callback.Invoke();
      },
      keyAddress));
}

// Finds the record by entry and equal callback and removes the first match only, so a callback
// added twice needs two calls. Without a match nothing happens.
void RigUtil::DeleteOnComplete(engine::TrackEntry* trackEntry, const engine::Delegate<>& OnCompleteCallBack) {
  engine::TrackEntry& entry = engine::Require(trackEntry, "track entry");
  auto& list = Subscriptions();
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->entry.get() == &entry && it->callback == OnCompleteCallBack) {
      // Must come before the erase, which frees the key whose address names the handler.
      entry.Complete.RemoveKey(it->key.get());
      list.erase(it);
      return;
    }
  }
}

void RigUtil::StopRig(engine::SkeletonComponent* component) {
  if (!component) return;
  component->timeScale = 0;
  component->freeze = true;
}

// Sets the speed to 1, not to whatever it was before StopRig.
void RigUtil::ReStartRig(engine::SkeletonComponent* component) {
  if (!component) return;
  component->freeze = false;
  component->timeScale = 1;
}

void RigUtil::InitRig(engine::SkeletonComponent* component, bool overwrite) {
  if (!component) return;
  component->Initialize(overwrite);
  if (auto* state = component->state()) state->ClearTracks();
  if (auto* skeleton = component->skeleton()) skeleton->SetToSetupPose();
}

// Empties every track, not just trackIndex; the index only picks where the empty animation goes.
// That step comes last because ClearTracks would wipe it.
void RigUtil::ClearRig(engine::SkeletonComponent* component, int trackIndex) {
  engine::AnimationState* state = StateOf(component);
  if (!state) return;
  state->ClearTracks();
  if (auto* skeleton = component->skeleton()) skeleton->SetToSetupPose();
  state->SetEmptyAnimation(trackIndex, 0);
}

// Unlike ClearRig, touches a single track and leaves the skeleton's pose as it is.
void RigUtil::ClearCurTrack(engine::SkeletonComponent* component, int trackIndex) {
  engine::Require(engine::Require(component, "skeleton component").state(), "animation state").ClearTrack(trackIndex);
}

bool RigUtil::IsTrackOccupied(engine::SkeletonComponent* component, int trackIndex) {
  engine::AnimationState* state = StateOf(component);
  // The range check keeps GetCurrent from being asked for a track that doesn't exist yet.
  if (!state || trackIndex < 0 || trackIndex >= state->TrackCount()) return false;
  return state->GetCurrent(trackIndex) != nullptr;
}

// Indices come out in ascending order; with tracks 0 and 2 playing, the result is {0, 2}.
std::vector<int> RigUtil::GetAllOccupiedTracks(engine::SkeletonComponent* component) {
  std::vector<int> tracks;
  engine::AnimationState* state = StateOf(component);
  if (!state) return tracks;
  for (int i = 0; i < state->TrackCount(); ++i) {
    if (state->GetCurrent(i)) tracks.push_back(i);
  }
  return tracks;
}

void RigUtil::PlayRig_OnFirstFrame(engine::SkeletonComponent* component, std::string_view name, int trackIndex) {
  engine::AnimationState* state = StateOf(component);
  if (!state) return;
  if (engine::TrackEntry* entry = state->SetAnimation(trackIndex, name, false)) {
    entry->SetMixDuration(0);
    entry->SetTrackTime(0);
    // Zero speed holds the entry on its first frame while the component itself keeps running.
    entry->SetTimeScale(0);
  }
  component->Update(0);
}

// Wipes tracks and pose first so nothing of the old animation shows through, then plays stateName
// once on track 0. The closing zero-time update and apply put the new pose on the skeleton within
// this call.
void RigUtil::ResetRigToStandState(engine::SkeletonComponent* component, std::string_view stateName) {
  engine::SkeletonComponent& rig = engine::Require(component, "skeleton component");
  engine::AnimationState& state = engine::Require(rig.state(), "animation state");
  state.ClearTracks();
  if (auto* skeleton = rig.skeleton()) skeleton->SetToSetupPose();
  state.SetEmptyAnimation(0, 0);
  if (engine::TrackEntry* current = state.GetCurrent(0)) current->SetTrackTime(0);
  PlayRig(&rig, 0, stateName, false);
  rig.Update(0);
  rig.ApplyAnimation();
}

void RigUtil::ChangeSkin(engine::SkeletonComponent* component, std::string_view skinName) {
  engine::Skeleton* skeleton = component ? component->skeleton() : nullptr;
  if (!skeleton) return;
  skeleton->SetSkin(skinName);
  // Slots keep their old attachments after a skin change until reset; bones are left alone, so the
  // current pose survives.
  skeleton->SetSlotsToSetupPose();
}

void RigUtil::SetSkeletonDataAsset(engine::SkeletonComponent* component, std::shared_ptr<const engine::SkeletonData> newAsset) {
  if (!component || !newAsset) return;
  component->skeletonDataAsset = std::move(newAsset);
  // Forces a rebuild, since the component may already be initialized from the previous data.
  component->Initialize(true);
  if (auto* state = component->state()) state->ClearTracks();
  if (auto* skeleton = component->skeleton()) skeleton->SetSlotsToSetupPose();
}

void RigUtil::CleanupRig(engine::SkeletonComponent* component) {
  if (component) component->Clear();
}

// Drops the first character, whatever it is, and parses the rest: "s12" gives 12. Names shorter
// than two characters and unparsable rests both end in the logged error and -1.
int RigUtil::GetEventStage(std::string_view eventName) {
  if (eventName.size() >= 2) {
    try {
      return core::detail::ParseInt32(eventName.substr(1));
    } catch (const std::exception&) {
    }
  }
  engine::Debug::LogError("事件名称错误 eventName= " + std::string(eventName));
  return -1;
}

}  // namespace ScriptsCode::UI
