#pragma once
// One scroll row: paper over a run of pipes, rolled back one pipe at every
// completion on the board. Its first frame of "unlockState_" + N shows it
// over N pipes; a step plays that animation and ends the rules' step (which
// may release the lose check's hold) at its end. Drawn just above the last
// covered pipe and destroyed when its last step ends.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"

namespace engine {
class SkeletonGraphic;
struct SkeletonEvent;
class TrackEntry;
}  // namespace engine

namespace ScriptsCode::Pipe {

class PipeManager;
class PipeModel;
struct PipeScrollItemData;

class PipeScrollItem : public engine::Component {
public:
  static constexpr const char* kOwner = "Pipe/PipeScrollItem";

  const PipeScrollItemData* data = nullptr;  // the rules' record, while they list it
  engine::Ref<engine::SkeletonGraphic> skeletonGraphic_Scroll;
  std::string normalStateName = "normalState_";
  std::string unlockStateName = "unlockState_";
  float dealyTimeToStopRig = 1.2f;
  bool isInit = false;
  bool isPlayingUnlcok = false;  // a step has begun: the set-up's freeze must not stop it

  void Init(const PipeScrollItemData& scroll, PipeManager& board);
  void SetState();
  // Over the pipes still covered: x from the first of them, y half-way down its row.
  engine::Vector2 GetPosition() const;
  // One step from coveredBefore pipes: `done` when it ends (at once when it
  // cannot play), and the released pipe's effect.
  void PlayUnlockRig(int coveredBefore, PipeModel& released, bool isFirst, std::function<void()> done);
  int CoveredCount() const;

protected:
  void Awake() override;

private:
  std::string StateName(int covered) const;
  void OnSkeletonEvent(engine::TrackEntry* entry, const engine::SkeletonEvent& e);
  void FinishStep();
  engine::Ref<PipeManager> board_;
  std::function<void()> pendingDone_;  // the running step's end
  bool lastStep_ = false;
};

}  // namespace ScriptsCode::Pipe
