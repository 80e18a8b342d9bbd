/*
 * Draws a link's base as one rig for the first row plus a child rig for each further row. Init
 * copies the link and poses the first rig; SetState then splits the pipes into runs by row, places
 * the rigs and records the run lengths. PlayUnlockRig reads those lengths to choose break
 * animations that match what is on show, so the record has to follow each layout change.
 */
#include "puzzle/board/PipeLinkItem.h"

#include "core/rig/RigUtil.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Transform.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "puzzle/board/BlockerRigUtil.h"
#include "puzzle/board/PipeManager.h"
#include "runtime/config/SoundResourcesConfigs.h"

namespace ScriptsCode::Pipe {

using UI::RigUtil;

// With the default parts, three pipes and the idle suffix give "linkState3_idle".
std::string PipeLinkItem::Name(int pipes, const std::string& suffix) const {
  std::string name = rigStartName;
  name += std::to_string(pipes);
  name += suffix;
  return name;
}

void PipeLinkItem::ShowIdle(engine::SkeletonGraphic* rig, int pipes) {
  if (!rig || !rig->state()) return;
  RigUtil::PlayRig(rig, 0, Name(pipes, idleName), false);
  // The pose must be applied before the rig is stopped, or the idle animation just chosen would
  // not be on the skeleton yet.
  rig->Update(0);
  rig->ApplyAnimation();
  RigUtil::StopRig(rig);  // it stands still in its idle pose
}

void PipeLinkItem::Init(const UI::PipeLinkItemData& link, PipeManager& board) {
  if (isInit) return;
  data = link;
  // Kept as an identity for the board to compare; drawing uses the copy in data, so this pointer
  // needn't be followed.
  source_ = &link;
  board_ = engine::Ref<PipeManager>(&board);
  RigUtil::InitRig(skeletonGraphic.get(), false);
  isInit = true;
  ShowIdle(skeletonGraphic.get(), data.pipeCount);
}

std::vector<std::vector<const PipeModel*>> PipeLinkItem::Runs() const {
  std::vector<std::vector<const PipeModel*>> runs;
  for (const PipeModel* p : data.linkPipeControls) {
    // A new run starts when the row differs from the previous pipe's, so the list must keep pipes
    // of one row next to each other. Rows 0, 0, 1 give runs of 2 and 1.
    if (runs.empty() || runs.back().back()->PipeRow != p->PipeRow) runs.emplace_back();
    runs.back().push_back(p);
  }
  return runs;
}

engine::Vector2 PipeLinkItem::PositionOf(const std::vector<const PipeModel*>& run) const {
  if (run.empty() || !board_) return {};
  // Only the two ends count for the middle, and the first pipe's height stands for the run. Ends
  // at x = -200 and 200, y = 300, height 420 and scale 1 give (0, -120) before the config's
  // offset.
  const PipeModel& first = *run.front();
  const PipeModel& last = *run.back();
  const PipeScaleConfig* config = board_->model().GetPipeScaleConfigByPipeCount();
  const engine::Vector2 offset = config ? config->linkConfigs.tempPosition : engine::Vector2{};
  // The pipes' pivot is their top centre: this is the bottom of the run's middle.
  return {offset.x + (first.localPosition.x + last.localPosition.x) * 0.5f,
          offset.y + (first.localPosition.y + last.localPosition.y) * 0.5f - first.rectSize.y * first.scale};
}

engine::Vector2 PipeLinkItem::GetPosition() const {
  const auto runs = Runs();
  return runs.empty() ? engine::Vector2{} : PositionOf(runs.front());
}

void PipeLinkItem::SetState() {
  const auto runs = Runs();
  const engine::Vector2 p = GetPosition();
  transform()->SetLocalPosition({p.x, p.y, 0});
  const PipeScaleConfig* config = board_ ? board_->model().GetPipeScaleConfigByPipeCount() : nullptr;
  const engine::Vector3 scale = config ? config->linkConfigs.scale : engine::Vector3{1, 1, 1};
  transform()->SetLocalScale(scale);
  std::vector<int> lengths;
  for (const auto& run : runs) lengths.push_back(static_cast<int>(run.size()));
  if (lengths.empty()) return;
  // Before the first layout the rig still shows the pose Init gave it, which is the one for the
  // full pipe count.
  if (runLengths_.empty()) runLengths_ = {data.pipeCount};
  if (lengths.front() != runLengths_.front()) ShowIdle(skeletonGraphic.get(), lengths.front());
  // Each further row's part of the run stands on a base of its own.
  for (size_t r = 1; r < runs.size(); ++r) {
    // Run r is drawn by rowRigs_[r - 1], as run 0 belongs to skeletonGraphic. Rigs are made on
    // demand and kept for reuse.
    if (rowRigs_.size() < r) {
      engine::GameObject* go = engine::GameObject::CreateUI("RowBase", gameObject());
      auto* rig = go->AddComponent<engine::SkeletonGraphic>();
      if (skeletonGraphic) rig->SetSkeletonDataAsset(skeletonGraphic->skeletonDataAsset);
      rowRigs_.push_back(rig);
      ShowIdle(rig, lengths[r]);
    } else if (r >= runLengths_.size() || lengths[r] != runLengths_[r]) {
      // Also taken when a hidden rig comes back: the last layout had fewer rows, so it has no
      // recorded length to compare with.
      ShowIdle(rowRigs_[r - 1].get(), lengths[r]);
    }
    const engine::Vector2 q = PositionOf(runs[r]);
    // The row rigs are children of the scaled base, so board distances are divided by its scale.
    // At scale 0.8, a row 80 right and 400 below lands at local (100, -500).
    rowRigs_[r - 1]->transform()->SetLocalPosition({(q.x - p.x) / scale.x, (q.y - p.y) / scale.y, 0});
    rowRigs_[r - 1]->gameObject()->SetActive(true);
  }
  // Rigs left over from a layout with more rows are hidden, not destroyed. With one run and one
  // row rig, r = 1 hides rowRigs_[0].
  for (size_t r = runs.size(); r <= rowRigs_.size(); ++r)
    if (r >= 1) rowRigs_[r - 1]->gameObject()->SetActive(false);
  runLengths_ = lengths;
}

std::vector<engine::SkeletonGraphic*> PipeLinkItem::Rigs() const {
  std::vector<engine::SkeletonGraphic*> rigs;
  if (skeletonGraphic) rigs.push_back(skeletonGraphic.get());
  for (const auto& rig : rowRigs_)
    if (rig && rig->gameObject()->activeSelf()) rigs.push_back(rig.get());
  return rigs;
}

bool PipeLinkItem::Lists(const PipeModel& pipe) const {
  for (const PipeModel* p : data.linkPipeControls)
    if (p == &pipe) return true;
  return false;
}

void PipeLinkItem::PlayUnlockRig() {
  // The break runs once, since a second call would restart the animations and the sound.
  if (unlocking_) return;
  unlocking_ = true;
  if (board_) {
    if (const auto* sounds = PipeManager::Sounds()) board_->model().host().PlaySound(sounds->PipeLinkUnlock);
  }
  engine::Debug::Log(std::string("[PipeLinkItem] the base of ") + std::to_string(data.pipeCount) + " linked pipes breaks");
  if (runLengths_.empty()) runLengths_ = {data.pipeCount};
  // The second bound skips rigs beyond the current layout, which have no run length and are
  // hidden.
  for (size_t r = 0; r < rowRigs_.size() && r + 1 < runLengths_.size(); ++r)
    BlockerRigUtil::PlayUnlockOrFinish(rowRigs_[r].get(), kOwner, Name(runLengths_[r + 1], unlockStateName), 0, nullptr);
  // Its own rig's end takes the whole base, row bases and all.
  engine::Ref<engine::GameObject> self(gameObject());
  BlockerRigUtil::PlayUnlockOrFinish(skeletonGraphic.get(), kOwner, Name(runLengths_.front(), unlockStateName), 0, [self] {
    if (self) engine::GameObject::Destroy(self.get());
  });
}

}  // namespace ScriptsCode::Pipe
