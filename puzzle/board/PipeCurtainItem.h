#pragma once
// One curtain: two drapes over a run of pipes in one row, in its key's
// colour, with a padlock where the key lands. Its idle plays for a moment
// and holds; its key's flight ends in the opening, whose end tells the rules
// the curtain has gone (which may release the lose check's hold). A glow
// behind it moves behind the pipes as it opens, so it plays under the
// jumping pipes. Drawn just above the last covered pipe.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "puzzle/model/PipeCurtainControl.h"

namespace engine {
class GameObject;
class SkeletonGraphic;
struct SkeletonEvent;
class TrackEntry;
}  // namespace engine

namespace ScriptsCode::Pipe {

class PipeManager;

class PipeCurtainItem : public engine::Component {
public:
  static constexpr const char* kOwner = "Pipe/PipeCurtainItem";

  UI::PipeCurtainItemData data;  // its own copy: the rules drop theirs at the opening's end
  engine::Ref<engine::SkeletonGraphic> skeletonGraphic_Curtian;
  engine::Ref<engine::SkeletonGraphic> skeletonGraphic_CurtianBg;
  std::string normalStateName = "normalState_";
  std::string unlockStateName = "unlockState_";
  engine::Ref<engine::GameObject> keyPosition;  // where a flying key lands
  engine::Ref<engine::GameObject> curtainBg;
  float dealyTimeToStopRig = 1.2f;
  bool isInit = false;
  bool isPlayingUnlcok = false;

  void Init(const UI::PipeCurtainItemData& curtain, PipeManager& board);
  // Place and scale from its pipes and the layout's curtain entry.
  void SetState();
  engine::Vector2 GetPosition() const;
  // The opening; `opened` runs at its end (at once, logged, when it cannot play).
  engine::Routine PlayUnlockRig(std::function<void()> opened);
  void Clear();
  void OnSkeletonEvent_Break(engine::TrackEntry* entry, const engine::SkeletonEvent& e);
  int keyId() const { return data.keyId; }
  bool IsOpening() const { return isPlayingUnlcok; }

protected:
  void Awake() override;

private:
  std::string Name(const std::string& prefix) const;
  engine::Ref<PipeManager> board_;
};

}  // namespace ScriptsCode::Pipe
