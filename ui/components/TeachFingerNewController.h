#pragma once
// A pointing finger drawn by a UI skeleton that plays a click once or in a
// loop: on the pipes' tutorial markers, in the spotlight guide and over the
// settings window's restart button.
#include <string>

#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class SkeletonGraphic;
}

namespace Zelmo {

class TeachFingerNewController : public engine::Component {
public:
  enum class AniType { None = 0, MoveClick = 1, StaticClick = 2 };

  static constexpr const char* kSkeletonPath = "Spine/TeachFinger";
  // The finger as a template: a skeleton under a UI object, not playing.
  static constexpr const char* kTemplatePath = "Teach/TeachFinger";

  engine::Ref<engine::SkeletonGraphic> _fingerRig;
  std::string _moveClickName = "dianji1";
  std::string _staticClickName = "dianji2";
  AniType aniType = AniType::None;
  bool isLoop = false;
  float loopDuration = 0;
  bool isAutoPlay = false;
  engine::RoutineHandle _playRoutine;

  void Play();
  void Stop();
  bool IsPlaying() const { return static_cast<bool>(_playRoutine); }
  // Clicks started since the component was made (each loop counts).
  int playCount() const { return playCount_; }

  void OnEnable() override;
  void OnDisable() override;

  // Builds the finger under parent (a UI object) and returns it.
  static TeachFingerNewController* Create(engine::GameObject* parent, AniType type, bool loop, float loopSeconds,
                                          bool autoPlay);
  static void RegisterTemplate();

private:
  engine::Routine PlayRoutine(std::string name);
  int playCount_ = 0;
};

}  // namespace Zelmo
