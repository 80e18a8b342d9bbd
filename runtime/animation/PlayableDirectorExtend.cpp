#include "runtime/animation/PlayableDirectorExtend.h"

#include <string>

#include "engine/core/Log.h"

namespace {

engine::TrackAsset* TrackAt(engine::PlayableDirector* pd, int index, const char* what) {
  if (!pd || !pd->playableAsset) return nullptr;
  const auto& tracks = pd->playableAsset->GetOutputTracks();
  if (index < 0 || static_cast<size_t>(index) >= tracks.size()) {
    engine::Debug::LogError(std::string("[PlayableDirectorExtend] ") + what + ": no output track " + std::to_string(index) +
                            " in \"" + pd->playableAsset->name + "\" (" + std::to_string(tracks.size()) + " tracks)");
    return nullptr;
  }
  return tracks[static_cast<size_t>(index)].get();
}

// Mutes or unmutes, then plays on from the same time: a mute rebuilds the
// graph, an unmute stops the director first (its graph-stop hooks run).
bool SetMuted(engine::PlayableDirector* pd, int index, bool muted) {
  engine::TrackAsset* track = TrackAt(pd, index, muted ? "MuteTrack" : "UnmuteTrack");
  if (!track) return false;
  track->muted = muted;
  const double time = pd->time();
  if (muted) {
    pd->RebuildGraph();
  } else {
    pd->Stop();
  }
  pd->SetTime(time);
  pd->Play();
  return true;
}

}  // namespace

bool PlayableDirectorExtend::MuteTrack(engine::PlayableDirector* pd, int index) { return SetMuted(pd, index, true); }

bool PlayableDirectorExtend::UnmuteTrack(engine::PlayableDirector* pd, int index) { return SetMuted(pd, index, false); }
