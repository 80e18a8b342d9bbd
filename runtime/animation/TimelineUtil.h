#pragma once
// Building timeline content from code, and the transform curve names a
// timeline's visualisation draws. Timelines have no file: they are made here
// or beside the screen that plays them.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/object/Component.h"
#include "engine/timeline/TimelineAsset.h"

namespace ZelmoCoreEx::Timeline {

class TimelineUtil {
public:
  // A track of kind T named trackName under the group parent (null: the top
  // level); null without a timeline.
  template <class T>
  static T* CreateTrackAsset(engine::TimelineAsset* timelineAsset, const std::string& trackName,
                             engine::GroupTrack* parent) {
    return timelineAsset ? timelineAsset->CreateTrack<T>(parent, trackName) : nullptr;
  }
  // A default clip on parent (after its last clip) holding playableAsset.
  static engine::TimelineClip* CreateTimelineClip(engine::TrackAsset* parent,
                                                  std::shared_ptr<engine::PlayableAsset> playableAsset);
  // A clip "Recorded" with its own curve set "Track Parameters".
  static engine::TimelineClip* CreateRecordableClip(engine::CurveTrack* animationTrack);
  static engine::AnimationCurve CreateAnimationCurve(std::vector<engine::Keyframe> keys);
};

enum class DrawColor { Yellow = 0, Red = 1 };
enum class DrawType { None = 0, Position = 1, EulerAngle = 2, Both = 3 };

// The curve names of a transform's local position and raw rotation angles.
class TimelineVisualization : public engine::Component {
public:
  static inline const std::array<std::string, 3> positionParameters = {"m_LocalPosition.x", "m_LocalPosition.y",
                                                                       "m_LocalPosition.z"};
  static inline const std::array<std::string, 3> eulerAngleParameters = {
      "localEulerAnglesRaw.x", "localEulerAnglesRaw.y", "localEulerAnglesRaw.z"};
};

}  // namespace ZelmoCoreEx::Timeline
