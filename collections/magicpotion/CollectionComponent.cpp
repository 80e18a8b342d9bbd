/*
 * Plays a collection counter that moves in, takes an arrival and moves out again.
 * PlayCollectionEffect shows the old count and reports when the counter is open;
 * OnCollectionArrive then shows the new count and schedules the exit. _acceptArrive lets arrivals
 * through only between a play and a reset, and _isOpen keeps the entry clip from playing twice.
 */
#include "collections/magicpotion/CollectionComponent.h"

#include "engine/anim/Animation.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "modes/winstreak/WinStreakClips.h"

namespace Zelmo {

engine::Vector3 CollectionComponent::GetTargetPosition() {
  if (_collectionTransform) return _collectionTransform->position();
  return transform()->position();
}

// A count of zero or less hides the text.
void CollectionComponent::ShowCount(int count) {
  if (!_collectionCount) return;
  _collectionCount->SetText(engine::Format("X{0}", count));
  _collectionCount->gameObject()->SetActive(count > 0);
}

void CollectionComponent::PlayCollectionEffect(int beforeCount, int nowCount, std::function<void()> onExpandComplete) {
  // The new count is stored now and shown only on arrival.
  _arriveCount = nowCount;
  _acceptArrive = true;
  ShowCount(beforeCount);
  if (_isOpen) {
    if (onExpandComplete) onExpandComplete();
    return;
  }
  if (_collectionAni) _collectionAni->Stop();
  const float length = winstreak::PlayClip(_collectionAni.get(), _moveInAniName);
  _isOpen = true;
  StartCoroutine(WaitExpand(length, std::move(onExpandComplete)));
}

engine::Routine CollectionComponent::WaitExpand(float seconds, std::function<void()> onExpandComplete) {
  if (seconds > 0) co_await engine::WaitSeconds(seconds);
  // A reset in between refuses the key: its board is being rebuilt.
  if (_acceptArrive && onExpandComplete) onExpandComplete();
}

void CollectionComponent::OnCollectionArrive() {
  if (!_acceptArrive) return;
  ShowCount(_arriveCount);
  const float length = winstreak::PlayClip(_textAni.get(), _textAniName);
  if (_collectionParticle) {
    _collectionParticle->Stop();
    _collectionParticle->Play();
  }
  // A further arrival replaces the pending exit, so the counter stays until the last text clip has
  // run.
  if (_hasMoveOut) StopCoroutine(_moveOutRoutine);
  _moveOutRoutine = StartCoroutine(MoveOutLater(length));
  _hasMoveOut = true;
}

engine::Routine CollectionComponent::MoveOutLater(float seconds) {
  if (seconds > 0) co_await engine::WaitSeconds(seconds);
  _hasMoveOut = false;
  winstreak::PlayClip(_collectionAni.get(), _moveOutAniName);
  _isOpen = false;
}

void CollectionComponent::ResetCollection() {
  _arriveCount = 0;
  _acceptArrive = false;
  // This also drops a pending MoveOutLater, which would have cleared _hasMoveOut and _isOpen
  // itself, so both are cleared by hand below.
  StopAllCoroutines();
  _hasMoveOut = false;
  ShowCount(0);
  if (_isOpen) winstreak::PlayClip(_collectionAni.get(), _moveOutAniName);
  _isOpen = false;
}

}  // namespace Zelmo
