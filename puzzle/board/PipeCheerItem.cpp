/*
 * Plays a pipe's cheer: it shows the object, prepares the skeleton on first use, starts sound,
 * particles and the "Loop" animation, and hides the object again when that ends.
 */
#include "puzzle/board/PipeCheerItem.h"

#include "core/rig/RigUtil.h"
#include "engine/object/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "puzzle/board/BlockerRigUtil.h"
#include "puzzle/board/PipeManager.h"
#include "runtime/config/SoundResourcesConfigs.h"

namespace ScriptsCode::Pipe {

using UI::RigUtil;

void PipeCheerItem::PlayCheerAnimation(PipeModel& pipe, std::function<void()> endCallback) {
  engine::SkeletonGraphic* rig = cheerSkeletonGraphic.get();
  if (!rig) return;
  pipe.IsPlayCheerAnimation = false;  // one cheer per pipe and level
  gameObject()->SetActive(true);
  if (!isInit) {
    RigUtil::InitRig(rig, false);
    isInit = true;
  }
  if (const auto* sounds = PipeManager::Sounds()) pipe.board().host().PlaySound(sounds->PipeCheer);
  BlockerRigUtil::PlayEffect(cheerParticle.get());
  RigUtil::ClearRig(rig, 0);
  cheering_ = true;
  engine::Ref<engine::GameObject> self(gameObject());
  // The callback runs before `self` is checked, so the caller learns of the end even when this
  // object is gone; only the clean-up is skipped then.
  auto end = [self, this, endCallback] {
    if (endCallback) endCallback();
    if (!self) return;
    cheering_ = false;
    self->SetActive(false);
  };
  engine::TrackEntry* entry = RigUtil::PlayRig(rig, 0, "Loop", false);
  if (entry) {
    RigUtil::OnComplete(entry, engine::Delegate<>(end));
  } else {
    // With no animation to wait for, the cheer ends at once and does not stay visible.
    end();
  }
}

}  // namespace ScriptsCode::Pipe
