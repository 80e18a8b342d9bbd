#pragma once
// The shared base of one link: a plate under the linked pipes with a cuff
// on each and chains between them, drawn just above them. It stands still in
// its idle pose until one of its pipes completes, then breaks apart and is
// destroyed at its animation's end. It keeps its own copy of the link: the
// rules drop theirs at the release, and the base still lists its pipes until
// it has gone. Should the add-pipe prop lay the linked pipes out over two
// rows, each row's part of the run gets a base of its own.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "puzzle/model/PipeLinkControl.h"

namespace engine {
class SkeletonGraphic;
}

namespace ScriptsCode::Pipe {

class PipeManager;
class PipeModel;

class PipeLinkItem : public engine::Component {
public:
  static constexpr const char* kOwner = "Pipe/PipeLinkItem";

  UI::PipeLinkItemData data;
  engine::Ref<engine::SkeletonGraphic> skeletonGraphic;
  std::string rigStartName = "linkState";
  std::string idleName = "_idle";
  std::string unlockStateName = "_Unlock";
  bool isInit = false;

  void Init(const UI::PipeLinkItemData& link, PipeManager& board);
  // Follows its pipes: place and scale from the layout's link entry.
  void SetState();
  // The bottom of the middle of its first row's run, where the base stands.
  engine::Vector2 GetPosition() const;
  // The link is released: its sound, then the break, and the base goes.
  void PlayUnlockRig();
  // The rules' record this base was made for (the board finds it by that).
  const UI::PipeLinkItemData* source() const { return source_; }
  bool IsUnlocking() const { return unlocking_; }
  bool Lists(const PipeModel& pipe) const;
  // Every rig drawing the base: its own, then one per further row.
  std::vector<engine::SkeletonGraphic*> Rigs() const;

private:
  // The linked pipes, split where the row changes.
  std::vector<std::vector<const PipeModel*>> Runs() const;
  engine::Vector2 PositionOf(const std::vector<const PipeModel*>& run) const;
  std::string Name(int pipes, const std::string& suffix) const;
  void ShowIdle(engine::SkeletonGraphic* rig, int pipes);
  engine::Ref<PipeManager> board_;
  const UI::PipeLinkItemData* source_ = nullptr;
  std::vector<engine::Ref<engine::SkeletonGraphic>> rowRigs_;  // bases of further rows (children)
  std::vector<int> runLengths_;                    // pipes per rig, as laid out
  bool unlocking_ = false;
};

}  // namespace ScriptsCode::Pipe
