/*
 * Repeats a drag gesture: after a first wait, the finger appears at the source, plays its clip,
 * glides to the target, plays the clip again and hides until the next round. TeachLoop sets the
 * timing and PlayFingerTeach performs one gesture. The stored coroutine and tween are stopped
 * before new ones replace them, so two gestures never compete for the finger.
 */
#include "ui/components/SpecialLevel1TeachFingerController.h"

#include "engine/anim/Animation.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Waits.h"

namespace Zelmo {

void SpecialLevel1TeachFingerController::TryPlayFingerTeach(engine::Vector3 sourcePos, engine::Vector3 targetPos) {
  _sourcePos = sourcePos;
  _targetPos = targetPos;
  ResetFingerTeach();
  StopLoop();
  if (_finger) _teachCoroutine = StartCoroutine(TeachLoop());
}

void SpecialLevel1TeachFingerController::RestartTeach() {
  StopLoop();
  // The loop starts over with the stored points, including the first wait.
  ResetFingerTeach();
  if (_finger) _teachCoroutine = StartCoroutine(TeachLoop());
}

void SpecialLevel1TeachFingerController::StopFingerTeach() {
  if (_fingerMoveTween) _fingerMoveTween->Kill(false);
  _fingerMoveTween.reset();
  StopLoop();
  if (_finger) engine::GameObject::Destroy(_finger.get());
  // With the reference empty, later calls to play or restart start no loop.
  _finger = {};
}

void SpecialLevel1TeachFingerController::ResetFingerTeach() {
  if (_fingerMoveTween) _fingerMoveTween->Kill(false);
  _fingerMoveTween.reset();
  // The finger is hidden by moving it away, not by deactivating it.
  if (_finger) _finger->transform()->SetLocalPosition(kHiddenLocalPosition);
}

void SpecialLevel1TeachFingerController::PlayFingerTeach(engine::Vector3 sourcePos, engine::Vector3 targetPos) {
  if (!_finger) return;  // stopped for good
  const float press = GetAniClipDuration();
  if (_fingerMoveTween) _fingerMoveTween->Kill(false);
  _finger->transform()->SetPosition(sourcePos);
  if (_fingerAni) _fingerAni->Play(_fingerAniName);
  auto tween = engine::Tweens::Move(_finger->transform(), targetPos, _fingerMoveDuration);
  // The completion captures copies instead of the controller, so it does not depend on the
  // controller still existing.
  engine::Ref<engine::Animation> ani = _fingerAni;
  std::string clip = _fingerAniName;
  // The move is delayed by one clip length, so the press ends before the finger travels.
  tween->SetEase(_fingerMoveEase).SetDelay(press).OnComplete([ani, clip] {
    if (ani) ani->Play(clip);  // the release at the target
  });
  _fingerMoveTween = tween;
}

float SpecialLevel1TeachFingerController::GetAniClipDuration() const {
  if (!_fingerAni) return 0;
  auto* state = _fingerAni->GetState(_fingerAniName);
  return state ? state->length() : 0;
}

void SpecialLevel1TeachFingerController::StopLoop() {
  if (_teachCoroutine) StopCoroutine(_teachCoroutine);
  _teachCoroutine = {};
}

engine::Routine SpecialLevel1TeachFingerController::TeachLoop() {
  co_await engine::WaitSeconds(_firstWaitTime);
  while (_finger) {
    PlayFingerTeach(_sourcePos, _targetPos);
    // Covers press, move and release: a clip of 0.4 s and a move of 0.5 s make 1.3 s.
    co_await engine::WaitSeconds(GetAniClipDuration() * 2 + _fingerMoveDuration);
    ResetFingerTeach();
    co_await engine::WaitSeconds(_loopWaitTime);
  }
}

}  // namespace Zelmo
