#pragma once
// A pipe's colour label: a tag in the one colour the pipe accepts. Every
// pipe carries one, hidden until the board labels it; it swings in when set
// and falls off when another pipe of its colour completes. The rule (which
// colour, when it goes) is the model's; this only shows it.
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "puzzle/model/PipeLabelItemData.h"

namespace engine {
class SkeletonGraphic;
}

namespace ScriptsCode::Pipe {

class PipeControl;

class PipeLabelItemControl : public engine::Component {
public:
  static constexpr const char* kOwner = "PipeLabelItemControl";

  engine::Ref<engine::SkeletonGraphic> SkeletonGraphic_Label;
  std::string skeletonSkinName = "skin_";
  std::string normalState = "normalState";
  std::string unlockState = "unlockState";
  std::optional<PipeLabelItemData> data;
  engine::Ref<PipeControl> pipeControl;

  void Init(const PipeLabelItemData& labelData, PipeControl& pipe);
  // The skin of that colour: "skin_" + id.
  void SetColor(int colorId);
  int ColorId() const { return data ? data->colorId : 0; }
  // The tag falls off; hidden when its animation ends.
  void PlayUnlockAnimation();
};

}  // namespace ScriptsCode::Pipe
