/*
 * Runs the counter base under a short pipe: its two texts, the paired shake clips, the break
 * skeleton and the place of both halves in the hierarchy. Init supplies the pipe and clears the
 * broken flag, so it comes before a shake or a break. The end of a shake travels from the front
 * clip's event through the relay component to the base, and from there to the pipe.
 */
#include "puzzle/board/ShortPipeBaseControl.h"

#include <algorithm>

#include "core/rig/RigUtil.h"
#include "core/util/GameUtil.h"
#include "engine/anim/Animation.h"
#include "engine/anim/MethodTable.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/Text.h"
#include "puzzle/board/BlockerRigUtil.h"
#include "puzzle/board/PipeControl.h"

namespace ScriptsCode::Pipe {

using Common::GameUtil;
using UI::RigUtil;

void ShortPipeBaseControl::Init(int count, PipeControl& pipe) {
  curCount = count;
  pipeControl = &pipe;
  broken_ = false;
  Refresh();
  RigUtil::InitRig(pipeBaseSkeletonGraphic.get(), false);
  RigUtil::StopRig(pipeBaseSkeletonGraphic.get());
  if (pipeBaseSkeletonGraphic) pipeBaseSkeletonGraphic->gameObject()->SetActive(false);
}

void ShortPipeBaseControl::Refresh() {
  if (txt_CurCount) txt_CurCount->SetText(std::to_string(curCount));
  if (txt_NextCount) txt_NextCount->SetText(std::to_string(curCount - 1));
}

void ShortPipeBaseControl::ShowCount(int count) {
  curCount = count;
  Refresh();
  RestartClips();
}

float ShortPipeBaseControl::GetShortPipeBaseHeight(float scale) {
  // The model measured the base when it laid the pipe out; the view draws it
  // exactly that tall, so the two agree.
  if (pipeControl && pipeControl->model().shortPipeBaseHeightCache > 0) return pipeControl->model().shortPipeBaseHeightCache;
  // The fallback is measured once, so the first scale that gives a height sticks: a rectangle 100
  // high at scale 0.5 stores 50, and a later call at scale 1 still returns 50.
  if (height == 0) {
    auto* rect = gameObject()->rectTransform();
    height = (rect ? rect->sizeDelta().y : 0) * scale;
  }
  return height;
}

bool ShortPipeBaseControl::PlayShakeAni() {
  const std::string back = animName + "2";
  // The front clip alone decides the result, because its event is what ends the refill; a missing
  // back clip is just skipped.
  if (!anim_Front || !anim_Front->GetState(animName)) {
    engine::Debug::LogError(std::string("[") + kOwner + "] no clip \"" + animName + "\" on the front; the refill ends at once");
    return false;
  }
  anim_Front->Play(animName);
  if (anim_Back && anim_Back->GetState(back)) anim_Back->Play(back);
  return true;
}

void ShortPipeBaseControl::OnPlayShakeEndAniEnd() {
  // The model counts the queue down and breaks the base; the texts change
  // when it says so, so the clips hold their last frame until then.
  if (pipeControl) pipeControl->OnShortPipeShakeEndAniEnd();
}

void ShortPipeBaseControl::RestartClips() {
  if (anim_Front && anim_Front->GetState(animName)) GameUtil::RestartAnimationToFirstFrame(*anim_Front, animName);
  const std::string back = animName + "2";
  if (anim_Back && anim_Back->GetState(back)) GameUtil::RestartAnimationToFirstFrame(*anim_Back, back);
}

void ShortPipeBaseControl::Break() {
  // A second call must not restart the break; Init lifts this for the next use.
  if (broken_) return;
  broken_ = true;
  curCount = 0;
  RestartClips();
  if (frontRoot) frontRoot->SetActive(false);
  if (backRoot) backRoot->SetActive(false);
  // The callback may run after these objects are gone, so it holds Refs and tests each one before
  // use.
  engine::Ref<engine::GameObject> self(gameObject());
  engine::Ref<engine::SkeletonGraphic> rig(pipeBaseSkeletonGraphic);
  auto hide = [self, rig] {
    if (auto* r = rig.get()) {
      RigUtil::StopRig(r);
      r->gameObject()->SetActive(false);
    }
    if (self) self->SetActive(false);
  };
  // Init switched this object off, so it has to be active again before its clip is played.
  if (pipeBaseSkeletonGraphic) pipeBaseSkeletonGraphic->gameObject()->SetActive(true);
  BlockerRigUtil::PlayUnlockOrFinish(pipeBaseSkeletonGraphic.get(), kOwner, unlockSkeletonName, 1, hide);
}

void ShortPipeBaseControl::SetParent(engine::Transform* pipe, bool isMoveOut, int /*index*/) {
  if (!pipe) return;
  engine::Transform* front = frontRoot ? frontRoot->transform() : nullptr;
  if (isMoveOut) {
    // Both wait where they are while the pipe leaves: the back just behind
    // the pipe, the front just in front of it.
    engine::Transform* board = pipe->parent();
    if (!board) return;
    transform()->SetParent(board, true);
    // Coming from under the pipe, the base takes the pipe's index and pushes the pipe up by one.
    // The index is then read afresh for the front: with the pipe at 3, the base gets 3, the pipe
    // becomes 4 and the front goes to 5.
    transform()->SetSiblingIndex(pipe->GetSiblingIndex());
    if (front) {
      front->SetParent(board, true);
      front->SetSiblingIndex(pipe->GetSiblingIndex() + 1);
    }
    return;
  }
  transform()->SetParent(pipe, false);
  transform()->SetAsFirstSibling();
  // The base kept its world placement when it moved to the board, so its local position and scale
  // are set outright here rather than carried over.
  transform()->SetLocalPosition(homePosition);
  transform()->SetLocalScale({1, 1, 1});
  if (front) {
    front->SetParent(pipe, false);
    front->SetAsLastSibling();
    front->SetLocalPosition(frontHomePosition);
    front->SetLocalScale({1, 1, 1});
  }
}

void ShortPipeBaseShakeEvents::RegisterMethods() {
  // The static initialiser runs once, so repeated calls register the method a single time.
  static const bool registered = [] {
    engine::MethodTable::Register<ShortPipeBaseShakeEvents>("OnPlayShakeEndAniEnd",
                                                            &ShortPipeBaseShakeEvents::OnPlayShakeEndAniEnd);
    return true;
  }();
  (void)registered;
}

void ShortPipeBaseShakeEvents::OnPlayShakeEndAniEnd() {
  if (baseControl) baseControl->OnPlayShakeEndAniEnd();
}

}  // namespace ScriptsCode::Pipe
