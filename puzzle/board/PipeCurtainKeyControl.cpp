/*
 * Carries a curtain's key from its pipe to the padlock and starts the opening there. Init poses
 * the key, still, in its curtain's colour; TryPlayFlyAnimation lifts it onto the board root and
 * starts FlyAnimation, which finds the curtain by key id and sets the flight's three points. On
 * landing the key hands the caller's callback to the curtain's PlayUnlockRig, which runs it when
 * the opening ends. The callback waits in opened_ during the flight, and is run directly when
 * there is no curtain to open.
 */
#include "puzzle/board/PipeCurtainKeyControl.h"

#include "core/rig/RigUtil.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "puzzle/board/BlockerRigUtil.h"
#include "puzzle/board/PipeCurtainItem.h"
#include "puzzle/board/PipeFlights.h"
#include "puzzle/board/PipeManager.h"
#include "runtime/config/SoundResourcesConfigs.h"

namespace ScriptsCode::Pipe {

using UI::RigUtil;

void PipeCurtain_KeyControl::Init(const PipeCurtainKeyData& keyData, PipeManager& board) {
  board_ = &board;
  if (KeyFlyAnimation) KeyFlyAnimation->Init(*this);
  data = keyData;
  if (const PipeScaleConfig* config = board.model().GetPipeScaleConfigByPipeCount()) {
    const auto& place = config->curtainKeyConfigs;
    transform()->SetLocalScale(place.scale);
    // The layout's offset is added to the position the key already has, so Init must run once per
    // key: a second call would shift it again.
    transform()->SetLocalPosition(transform()->localPosition() +
                                  engine::Vector3{place.tempPosition.x, place.tempPosition.y, 0});
  }
  // At time scale 0 the key holds the first frame of its animation until the flight plays it at
  // normal speed.
  PlayAnimation(0, false);
  if (particleSystem) particleSystem->gameObject()->SetActive(false);
  if (particleSystem_Trailing) particleSystem_Trailing->gameObject()->SetActive(false);
}

// The animation's name is the key's colour as the model gives it. Returns null, with nothing
// played, when the rig, the board or the colour is missing.
engine::TrackEntry* PipeCurtain_KeyControl::PlayAnimation(float timeScale, bool loop) {
  engine::SkeletonGraphic* rig = skeletonAnimation.get();
  RigUtil::ReStartRig(rig);
  if (!rig || !rig->state() || !board_) return nullptr;
  const auto color = board_->model().GetContainKeyColor(data.keyId);
  if (!color) return nullptr;
  engine::TrackEntry* entry = RigUtil::PlayRig(rig, 0, *color, loop);
  if (!entry) return nullptr;
  entry->SetTimeScale(timeScale);
  // A zero-length update and an apply put the new pose on the rig at once, without moving the
  // animation forward.
  rig->Update(0);
  rig->ApplyAnimation();
  return entry;
}

void PipeCurtain_KeyControl::TryPlayFlyAnimation(engine::Vector2 middlePoistion, std::function<void()> opened) {
  // Stored before the routine starts, because FlyAnimation and its landing handler both take the
  // callback from here.
  opened_ = std::move(opened);
  if (board_ && board_->boardRoot()) {
    // The key keeps its world position while it leaves the pipe, so the flight starts where it
    // hung and no longer follows the pipe's own moves.
    transform()->SetParent(board_->boardRoot()->transform(), true);
    transform()->SetAsLastSibling();  // over the board while it flies
  }
  PlayAnimation(1, false);
  engine::Debug::Log("[PipeCurtain_KeyControl] key " + std::to_string(data.keyId) + " flies to its curtain");
  StartCoroutine(FlyAnimation(middlePoistion.x, middlePoistion.y, 0));
}

engine::Routine PipeCurtain_KeyControl::FlyAnimation(float x, float y, float /*z*/) {
  PipeCurtainItem* curtain = board_ ? board_->GetCurtainItemByKeyId(data.keyId) : nullptr;
  if (!curtain || !KeyFlyAnimation) {
    engine::Debug::LogError("没有找到对应的 帘子， 钥匙数据=  " + DataString() + " ");
    // The key stays where it is; the rules' hold goes all the same.
    if (auto opened = std::move(opened_)) opened();
    co_return;
  }
  const engine::Vector3 at = transform()->position();
  // Without a padlock marker the key aims at the curtain's own position.
  const engine::Vector3 lock = curtain->keyPosition ? curtain->keyPosition->transform()->position()
                                                    : curtain->transform()->position();
  KeyFlyAnimation->startPosition = at;
  // The middle and end points take the key's own depth, so only x and y change along the flight.
  KeyFlyAnimation->middlePosition = {x, y, at.z};
  KeyFlyAnimation->endPosition = {lock.x, lock.y, at.z};
  KeyFlyAnimation->PlayAnimation();
  // The curtain may be destroyed while the key is in the air; the Ref lets the landing tell, where
  // the plain pointer could not.
  engine::Ref<PipeCurtainItem> target(curtain);
  engine::Ref<PipeCurtain_KeyControl> self(this);
  KeyFlyAnimation->OnAnimationComplete.Add([self, target] {
    if (!self) return;
    auto opened = std::move(self->opened_);
    if (const auto* sounds = PipeManager::Sounds(); sounds && self->board_)
      self->board_->model().host().PlaySound(sounds->CurtainUlock);
    // A key landing on a board rebuilt meanwhile finds no curtain and opens nothing.
    if (!target) {
      if (opened) opened();
      return;
    }
    // The opening routine is started on the key, not on the curtain. It waits only a single frame;
    // the curtain's end comes from its own rig's callback.
    self->StartCoroutine(target->PlayUnlockRig(std::move(opened)));
  });
}

void PipeCurtain_KeyControl::OnAnimation1Complete() {
  if (const auto* sounds = PipeManager::Sounds(); sounds && board_)
    board_->model().host().PlaySound(sounds->CurtainKeyToPipeNeck);
  BlockerRigUtil::PlayEffect(particleSystem.get());
}

void PipeCurtain_KeyControl::OnAnimation2Complete() { BlockerRigUtil::PlayEffect(particleSystem_Trailing.get()); }

void PipeCurtain_KeyControl::ResetStandState() { BlockerRigUtil::ResetStandState(skeletonAnimation.get()); }

}  // namespace ScriptsCode::Pipe
