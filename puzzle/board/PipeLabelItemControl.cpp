/*
 * Shows one colour tag on a pipe through a skeleton skin. Init stores the data, wakes the object
 * and poses the rig before the colour is applied; the unlock later ends by hiding the object, so
 * the same label can be initialised again.
 */
#include "puzzle/board/PipeLabelItemControl.h"

#include "core/rig/RigUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/object/GameObject.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "puzzle/board/BlockerRigUtil.h"
#include "puzzle/board/PipeControl.h"

namespace ScriptsCode::Pipe {

using UI::RigUtil;

void PipeLabelItemControl::Init(const PipeLabelItemData& labelData, PipeControl& pipe) {
  data = labelData;
  pipeControl = &pipe;
  gameObject()->SetActive(true);
  RigUtil::InitRig(SkeletonGraphic_Label.get(), false);
  RigUtil::ReStartRig(SkeletonGraphic_Label.get());
  RigUtil::PlayRig(SkeletonGraphic_Label.get(), normalState, 0, false, {}, 1);
  SetColor(labelData.colorId);
}

void PipeLabelItemControl::SetColor(int colorId) {
  // Colour 7 gives "skin_7" with the default prefix. The stored data isn't touched, so ColorId
  // still reports the colour given to Init.
  const std::string skin = skeletonSkinName + std::to_string(colorId);
  auto* skeleton = SkeletonGraphic_Label ? SkeletonGraphic_Label->skeleton() : nullptr;
  if (skeleton && !skeleton->data().FindSkin(skin))
    engine::Debug::LogError(std::string("[") + kOwner + "] no skin \"" + skin + "\"; the label shows no colour");
  RigUtil::ChangeSkin(SkeletonGraphic_Label.get(), skin);
}

void PipeLabelItemControl::PlayUnlockAnimation() {
  // The callback may run after the pipe and its label are gone, so it holds a Ref and tests it
  // again.
  engine::Ref<engine::GameObject> self(gameObject());
  BlockerRigUtil::PlayUnlockOrFinish(SkeletonGraphic_Label.get(), kOwner, unlockState, 0, [self] {
    if (self) self->SetActive(false);
  });
}

}  // namespace ScriptsCode::Pipe
