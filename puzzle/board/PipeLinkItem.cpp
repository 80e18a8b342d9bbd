#include "puzzle/board/PipeLinkItem.h"

#include "core/rig/RigUtil.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "puzzle/board/BlockerRigUtil.h"
#include "puzzle/board/PipeManager.h"
#include "runtime/config/SoundResourcesConfigs.h"

namespace ScriptsCode::Pipe {

using UI::RigUtil;

std::string PipeLinkItem::Name(const std::string& suffix) const {
  std::string name = rigStartName;
  name += std::to_string(data.pipeCount);
  name += suffix;
  return name;
}

void PipeLinkItem::Init(const UI::PipeLinkItemData& link, PipeManager& board) {
  if (isInit) return;
  data = link;
  source_ = &link;
  board_ = engine::Ref<PipeManager>(&board);
  if (skeletonGraphic) {
    RigUtil::InitRig(skeletonGraphic, false);
    RigUtil::PlayRig(skeletonGraphic, 0, Name(idleName), false);
    skeletonGraphic->Update(0);
    skeletonGraphic->ApplyAnimation();
  }
  isInit = true;
  RigUtil::StopRig(skeletonGraphic);  // it stands still in its idle pose
}

engine::Vector2 PipeLinkItem::GetPosition() const {
  const auto& pipes = data.linkPipeControls;
  if (pipes.empty() || !board_) return {};
  const PipeModel& first = *pipes.front();
  const PipeModel& last = *pipes.back();
  const PipeScaleConfig* config = board_->model().GetPipeScaleConfigByPipeCount();
  const engine::Vector2 offset = config ? config->linkConfigs.tempPosition : engine::Vector2{};
  // The pipes' pivot is their top centre: this is the bottom of the run's middle.
  return {offset.x + (first.localPosition.x + last.localPosition.x) * 0.5f,
          offset.y + (first.localPosition.y + last.localPosition.y) * 0.5f - first.rectSize.y * first.scale};
}

void PipeLinkItem::SetState() {
  const engine::Vector2 p = GetPosition();
  transform()->SetLocalPosition({p.x, p.y, 0});
  const PipeScaleConfig* config = board_ ? board_->model().GetPipeScaleConfigByPipeCount() : nullptr;
  transform()->SetLocalScale(config ? config->linkConfigs.scale : engine::Vector3{1, 1, 1});
}

bool PipeLinkItem::Lists(const PipeModel& pipe) const {
  for (const PipeModel* p : data.linkPipeControls)
    if (p == &pipe) return true;
  return false;
}

void PipeLinkItem::PlayUnlockRig() {
  if (unlocking_) return;
  unlocking_ = true;
  if (board_) {
    if (const auto* sounds = PipeManager::Sounds()) board_->model().host().PlaySound(sounds->PipeLinkUnlock);
  }
  engine::Debug::Log(std::string("[PipeLinkItem] the base of ") + std::to_string(data.pipeCount) + " linked pipes breaks");
  engine::Ref<engine::GameObject> self(gameObject());
  BlockerRigUtil::PlayUnlockOrFinish(skeletonGraphic, kOwner, Name(unlockStateName), 0, [self] {
    if (self) engine::GameObject::Destroy(self.get());
  });
}

}  // namespace ScriptsCode::Pipe
