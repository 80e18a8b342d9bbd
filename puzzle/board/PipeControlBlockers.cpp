// The blockers' half of the pipe: showing what covers or holds it, and
// playing each release the rules report (cloth, base, package, label,
// scroll), the jump, the add-pipe effect and the short pipe's refill, shake,
// break and drop. The rules have already changed the pipe's state; nothing
// here assigns it.
#include "puzzle/board/PipeControl.h"

#include "core/rig/RigUtil.h"
#include "core/util/GameUtil.h"
#include "engine/anim/Animation.h"
#include "engine/anim/TransformTweens.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/Image.h"
#include "puzzle/board/BlockerRigUtil.h"
#include "puzzle/board/BoardAssets.h"
#include "core/util/PathString.h"
#include "puzzle/board/PipeCurtainKeyControl.h"
#include "puzzle/board/PipeLabelItemControl.h"
#include "runtime/assets/GameResourceManager.h"
#include "puzzle/board/PipeManager.h"
#include "puzzle/board/ShortPipeBaseControl.h"
#include "puzzle/board/SkeletonItemControl.h"
#include "runtime/config/SoundResourcesConfigs.h"

namespace ScriptsCode::Pipe {

using UI::ETrackIndex;
using UI::RigUtil;

namespace {

void Show(engine::GameObject* go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

}  // namespace

void PipeControl::Start() {
  // Idle covers stand still until they open.
  RigUtil::StopRig(clothSkeletonControl.get());
  RigUtil::StopRig(packageSkeletonGraphic.get());
}

void PipeControl::initPipeState() {
  Show(clothRoot.get(), false);
  for (int i = 0; i < static_cast<int>(marks.size()); ++i) SetMarkState(i, false);
  Show(packageRoot.get(), false);
  Show(baseRoot.get(), false);
}

void PipeControl::ShowBlockers() {
  // The cloth in the colour whose completion drops it.
  if (clothRoot) {
    if (effect_ClothUnlock) Show(effect_ClothUnlock->gameObject(), false);
    Show(clothRoot.get(), model_->ClothType > 0);
    if (model_->ClothType > 0) {
      if (const ColorAndMat* colour = manager_->GetColorAndMat(model_->ClothType)) clothTint_ = colour->color;
      if (clothColorImage) clothColorImage->SetColor(clothTint_);
      if (effect_ClothUnlock) effect_ClothUnlock->main.startColor = clothTint_;
    }
  }
  Show(baseRoot.get(), model_->BaseType > 0);
  Show(BaseIcon.get(), model_->BaseType > 0);
  Show(packageRoot.get(), model_->PackageType > 0);
}

void PipeControl::TintFallingCloth(engine::SkeletonComponent* rig) {
  // The falling cloth keeps the colour it stood in; its animation only fades it.
  if (!rig || !rig->skeleton()) return;
  if (engine::Slot* body = rig->skeleton()->FindSlot("cloth_body")) {
    const float a = body->color.a;
    body->color = clothTint_;
    body->color.a = a;
  }
}

void PipeControl::ClothDisappear() {
  if (!clothRoot) return;
  DrawOnTop();
  BlockerRigUtil::PlayEffect(effect_ClothUnlock.get());
  if (animation_ClothUnlock) animation_ClothUnlock->Play(kClothUnlockClip);
  engine::Debug::Log("[PipeControl] " + model_->Name() + ": its cloth falls");
  engine::Ref<engine::GameObject> root(clothRoot);
  engine::Ref<engine::Component> self(this);
  engine::TweenManager::DelayedCall(delayTime_PlayClothRig, [self, this, root] {
    if (!self || !root) return;
    BlockerRigUtil::PlayUnlockOrFinish(clothSkeletonControl.get(), "PipeControl cloth", "show", 0, [root] {
      if (root) root->SetActive(false);
    });
    if (const auto* sounds = Sounds()) PlaySoundPath(sounds->PipeClothUnlock);
  })->SetLink(clothRoot.get());
}

void PipeControl::PlayBaseUnlock() {
  Show(BaseIcon.get(), false);
  BlockerRigUtil::PlayEffect(effect_UnlockBase.get());
  if (const auto* sounds = Sounds()) PlaySoundPath(sounds->PipeBaseUnlock);
  engine::Debug::Log("[PipeControl] " + model_->Name() + ": its base opens");
}

void PipeControl::PlayPackageUnlock() {
  // The opening's last frame is empty, so the package stays shown; one that
  // cannot open goes at once.
  if (!BlockerRigUtil::PlayUnlockOrFinish(packageSkeletonGraphic.get(), "PipeControl package", packageUnlockAniName, 0, nullptr))
    Show(packageRoot.get(), false);
  if (const auto* sounds = Sounds()) PlaySoundPath(sounds->PipePackageUnlock);
  for (const auto& effect : effect_UnlockPackages) BlockerRigUtil::PlayEffect(effect.get());
  engine::Debug::Log("[PipeControl] " + model_->Name() + ": its package opens");
}

bool PipeControl::IsUnlockingView() const {
  if (clothRoot && clothRoot->activeSelf() && model_->ClothType == 0) return true;
  if (packageRoot && packageRoot->activeSelf() && model_->PackageType == 0 && packageSkeletonGraphic &&
      packageSkeletonGraphic->state()) {
    const engine::TrackEntry* entry = packageSkeletonGraphic->state()->GetCurrent(0);
    if (entry && entry->Animation()->name() == packageUnlockAniName && !entry->IsComplete()) return true;
  }
  return false;
}

void PipeControl::ShowLabel() {
  if (!pipeLabelItemControl || !model_->labelData) return;
  pipeLabelItemControl->Init(*model_->labelData, *this);
}

void PipeControl::PlayLabelUnlock() {
  if (!pipeLabelItemControl) return;
  pipeLabelItemControl->PlayUnlockAnimation();
  if (const auto* sounds = Sounds()) PlaySoundPath(sounds->PipeLabelUnlock);
  engine::Debug::Log("[PipeControl] " + model_->Name() + ": its label falls");
}

// ------------------------------------------------------------------ effects and the jump

void PipeControl::PlayScrollUnlockEffect() {
  if (const auto* sounds = Sounds()) PlaySoundPath(sounds->ScrollUnlock);
  BlockerRigUtil::PlayEffect(scrollUnlockEffect.get());
  PlayJumpAin();
}

void PipeControl::PlayAddPipeEffect() { BlockerRigUtil::PlayEffect(addPipeEffect.get()); }

void PipeControl::PlayJumpAin() {
  const PipeModel& m = *model_;
  if (m.LinkType > 0 || m.BaseType > 0 || m.ClothType > 0 || m.IsShortPipe() || !mainSkeletonControl) return;
  ReStartRig();
  SetPipeNeckState(true);
  engine::TrackEntry* entry =
      mainSkeletonControl->PlayAnimation(ETrackIndex::MainState, ERigAnimationState::rig_jump, -1, false, 1);
  engine::Ref<engine::Component> self(this);
  SkeletonItemControl::OnComplete(entry, [self, this] {
    if (!self) return;
    ResetPipeStandState(model_->WaterCount(), nullptr);
    if (model_->status == PipeStatusEnum::Normal) {
      SetPipeNeckState(false);
      StopRig();
    }
  });
}

// ------------------------------------------------------------------ the short pipe

void PipeControl::SetShortPipeBaseParent(bool isMoveOut) {
  if (!model_->IsShortPipe() || !shortPipeBaseControl) return;
  shortPipeBaseControl->SetParent(transform(), isMoveOut, gameObject()->GetSiblingIndex());
}

void PipeControl::PlayShortPipeRefill(int colorId, std::function<void()> done) {
  // A refill still waiting for its shake ends now: its end must not be lost.
  if (refillDone_) OnShortPipeShakeEndAniEnd();
  engine::Ref<engine::Component> self(this);
  auto refill = [self, this, colorId, done = std::move(done)]() mutable {
    if (!self) return;
    if (colorId != 0) {
      ReStartRig();
      if (const auto* sounds = Sounds()) PlaySoundPath(sounds->waterBack);
      if (mainSkeletonControl) mainSkeletonControl->PlayWaterInAnimation(0, 1, colorId);
      SetAllWaterColorBeforeFill();
      refillDone_ = std::move(done);
      // The shake's end event ends the refill; without a shake it ends now.
      if (!PlayShortPipeShakeAni()) OnShortPipeShakeEndAniEnd();
    } else {
      done();
    }
    SetShortPipeBaseParent(false);
  };
  engine::TweenManager::DelayedCall(0.1f, std::move(refill))->SetLink(this);
}

bool PipeControl::PlayShortPipeShakeAni() {
  if (animName_ShortPipeShake && animName_ShortPipeShake->GetState(animName_ShortPipeShakeName))
    animName_ShortPipeShake->Play(animName_ShortPipeShakeName);
  return shortPipeBaseControl && shortPipeBaseControl->gameObject()->activeSelf() &&
         shortPipeBaseControl->PlayShakeAni();
}

void PipeControl::OnShortPipeShakeEndAniEnd() {
  if (animName_ShortPipeShake && animName_ShortPipeShake->GetState(animName_ShortPipeShakeName))
    Common::GameUtil::RestartAnimationToFirstFrame(*animName_ShortPipeShake, animName_ShortPipeShakeName);
  auto done = std::move(refillDone_);
  refillDone_ = nullptr;
  if (done) done();
}

void PipeControl::ShortPipeBaseBreak() {
  if (const auto* sounds = Sounds()) PlaySoundPath(sounds->ShortPipeBaseUnlock);
  if (shortPipeBaseControl) shortPipeBaseControl->Break();
  engine::Debug::Log("[PipeControl] " + model_->Name() + ": its base breaks");
  // The pipe hops and settles onto its place. The model has already lowered
  // its home: the drop goes there and writes no home of its own, so a pour
  // that stops it midway still flies the pipe back to the lowered place.
  engine::Transform* t = transform();
  const engine::Vector3 from = t->localPosition();
  const engine::Vector3 landing{model_->localPosition.x, model_->localPosition.y, 0};
  auto up = engine::Tweens::LocalMove(t, from + engine::Vector3{0, shortPipeBaseJumpHeight, 0}, shortPipeBaseJump_Up);
  up->SetEase(engine::Ease::OutQuad);
  const float down = shortPipeBaseJump_Down;
  up->OnComplete([t, landing, down] {
    auto fall = engine::Tweens::LocalMove(t, landing, down);
    fall->SetEase(engine::Ease::OutQuad);
    fall->OnComplete([t, landing] { t->SetLocalPosition(landing); });
  });
}

void PipeControl::SetCurtainKey(const PipeCurtainKeyData& curtainKeyData) {
  if (curtainKeyLayers.size() != 4) {
    engine::Debug::LogError("检查预设体  帘子钥匙挂点 数量不对");
    return;
  }
  const int layer = curtainKeyData.waterLayer;
  if (layer < 1 || layer > 4 || !curtainKeyLayers[static_cast<size_t>(layer - 1)]) return;
  engine::Transform* anchor = curtainKeyLayers[static_cast<size_t>(layer - 1)]->transform();
  auto* key = GameResourceManager::I()->Load<PipeCurtain_KeyControl>(Common::PathString::PipeCurtain_Key, anchor);
  if (!key) return;  // logged by the loader; the key's flight then opens its curtain at once
  key->Init(curtainKeyData, *manager_);
  curtainKeyViews.push_back(engine::Ref<PipeCurtain_KeyControl>(key));
}

PipeCurtain_KeyControl* PipeControl::TakeCurtainKeyView(const PipeCurtainKeyData& key) {
  for (auto it = curtainKeyViews.begin(); it != curtainKeyViews.end(); ++it) {
    PipeCurtain_KeyControl* view = it->get();
    if (!view || view->data.keyId != key.keyId || view->data.waterLayer != key.waterLayer) continue;
    curtainKeyViews.erase(it);
    return view;
  }
  return nullptr;
}

}  // namespace ScriptsCode::Pipe
