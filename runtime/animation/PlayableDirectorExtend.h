#pragma once
// Muting and unmuting one output track of a playing timeline without losing
// its place: the director's time is kept and it plays on from there.
#include "engine/timeline/PlayableDirector.h"

class PlayableDirectorExtend {
public:
  // False, changing nothing, without a director, without a timeline as its
  // content, or for an index outside its output tracks (logged).
  static bool MuteTrack(engine::PlayableDirector* pd, int index);
  // The same; the unmute stops the director first, so the tracks' graph-stop
  // hooks run (a flip track lets go of its mirror).
  static bool UnmuteTrack(engine::PlayableDirector* pd, int index);
};
