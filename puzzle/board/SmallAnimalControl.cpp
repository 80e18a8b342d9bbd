/*
 * Runs the animal's skeleton animations on track 0, one state at a time. Init takes the game mode
 * from the board and hides or places the animal, and Start sets it idling. PlayAnimation is the
 * one place that changes state_, and the mode and the current state decide whether it takes a
 * request. TryPlayPourAnimation counts fills, starts a pour when its turn comes and books the
 * return to the idle loop.
 */
#include "puzzle/board/SmallAnimalControl.h"

#include "core/rig/RigUtil.h"
#include "engine/anim/Tween.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "puzzle/board/BlockerRigUtil.h"
#include "puzzle/board/PipeManager.h"
#include "runtime/config/SoundResourcesConfigs.h"

namespace ScriptsCode::Pipe {

using UI::RigUtil;

void SmallAnimalControl::Init(PipeManager& board) {
  board_ = &board;
  const IBoardHost& host = board.model().host();
  gameMode = host.gameMode();
  if (host.IsLevel1_UseBigPipe(host.currentLevel())) {
    gameObject()->SetActive(false);
    return;
  }
  // The coin level's animal (its skeleton set by the board) stands as its template places it.
  if (gameMode == GameMode::SpecialLevel_Gold) {
    engine::Transform* t = transform();
    t->SetLocalScale(goldPigScale);
    // The offset is added to where the animal stands now, so Init must run once: a second call
    // would shift it again.
    t->SetLocalPosition(t->localPosition() + goldPigPositionOffset);
  }
  RigUtil::InitRig(skeletonAnimation.get(), false);
}

void SmallAnimalControl::Start() { PlayAnimation(ESmallAnimalState::Loop_Pipe, true, 1); }

std::string SmallAnimalControl::NameOf(ESmallAnimalState state) const {
  switch (state) {
    case ESmallAnimalState::Loop_Pipe: return pipeLoopName;
    case ESmallAnimalState::Pour_Pipe: return pipePourName;
    case ESmallAnimalState::Win_UI: return uiWinName;
    case ESmallAnimalState::Loop_UIWin: return uiLoopName;
    case ESmallAnimalState::Jump: return JumpName;
    case ESmallAnimalState::None: break;
  }
  return {};
}

void SmallAnimalControl::ResetStandState() { BlockerRigUtil::ResetStandState(skeletonAnimation.get()); }

engine::TrackEntry* SmallAnimalControl::PlayAnimation(ESmallAnimalState state, bool isLoop, float tiemScale) {
  if (state == ESmallAnimalState::Pour_Pipe && gameMode == GameMode::SpecialLevel_Gold) return nullptr;
  // These checks come before state_ changes, so a refused request leaves the state as it was and a
  // running loop isn't restarted.
  if (!gameObject() || !gameObject()->activeInHierarchy() || state == state_) return nullptr;
  ResetStandState();
  state_ = state;
  engine::SkeletonGraphic* rig = skeletonAnimation.get();
  if (RigUtil::IsTrackOccupied(rig, 0)) RigUtil::ClearCurTrack(rig, 0);
  if (state == ESmallAnimalState::Pour_Pipe && board_)
    if (const auto* sounds = PipeManager::Sounds()) board_->model().host().PlaySound(sounds->Sound_Duck_Pour);
  const std::string name = NameOf(state);
  if (!rig || !rig->state() || name.empty()) return nullptr;
  engine::TrackEntry* entry = RigUtil::PlayRig(rig, 0, name, isLoop);
  if (!entry) return nullptr;
  entry->SetTimeScale(tiemScale);
  entry->SetTrackTime(0);
  entry->SetMixDuration(0);
  RigUtil::OnComplete(entry, engine::Delegate<>([] {}));
  return entry;
}

bool SmallAnimalControl::TryPlayPourAnimation(ESmallAnimalState /*state*/) {
  if (gameMode != GameMode::DailyChallenge) return false;
  if (PlayCount > 0) {
    --PlayCount;
    return false;
  }
  // With Count_PlayPour at 3, the first fill plays and leaves 2, the next two count down to 0, and
  // the fourth plays again.
  PlayCount = Count_PlayPour - 1;
  PlayAnimation(ESmallAnimalState::Pour_Pipe, false, 1);
  engine::Ref<SmallAnimalControl> self(this);
  // Idling resumes after time_PourAnimation seconds, whatever the animation's own length; self is
  // checked because the animal may be gone by then.
  engine::TweenManager::DelayedCall(time_PourAnimation, [self] {
    if (self) self->PlayAnimation(ESmallAnimalState::Loop_Pipe, true, 1);
  })->SetLink(this);
  return true;
}

}  // namespace ScriptsCode::Pipe
