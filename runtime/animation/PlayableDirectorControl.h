#pragma once
// Plays a timeline director on the component's first frame, after a delay
// on the tween clock. The wait belongs to no object: destroying the control
// does not cancel it, and a director destroyed meanwhile is simply not
// played. Its director must not play by itself (playOnAwake false), or the
// delay means nothing.
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/timeline/PlayableDirector.h"

class PlayableDirectorControl : public engine::Component {
public:
  PlayableDirectorControl() = default;
  PlayableDirectorControl(const PlayableDirectorControl& other) = default;

  bool mUseCustomPD_ = false;  // play mPD_ rather than the director on this object
  engine::Ref<engine::PlayableDirector> mPD_;
  float mDelayTime_ = 0;  // seconds

  void Start() override;
};
