#pragma once
// The shared base of one link: a plate under the linked pipes with a cuff
// on each and chains between them, drawn just above the last of them. It
// stands still in its idle pose until one of its pipes completes, then
// breaks apart and is destroyed at its animation's end. It keeps its own
// copy of the link: the rules drop theirs at the release, and the base
// still lists its pipes until it has gone.
#include <string>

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
  engine::SkeletonGraphic* skeletonGraphic = nullptr;
  std::string rigStartName = "linkState";
  std::string idleName = "_idle";
  std::string unlockStateName = "_Unlock";
  bool isInit = false;

  void Init(const UI::PipeLinkItemData& link, PipeManager& board);
  // Follows its pipes: place and scale from the layout's link entry.
  void SetState();
  engine::Vector2 GetPosition() const;
  // The link is released: its sound, then the break, and the base goes.
  void PlayUnlockRig();
  // The rules' record this base was made for (the board finds it by that).
  const UI::PipeLinkItemData* source() const { return source_; }
  bool IsUnlocking() const { return unlocking_; }
  bool Lists(const PipeModel& pipe) const;

private:
  std::string Name(const std::string& suffix) const;
  engine::Ref<PipeManager> board_;
  const UI::PipeLinkItemData* source_ = nullptr;
  bool unlocking_ = false;
};

}  // namespace ScriptsCode::Pipe
