/*
 * Moves collected goods off their pipes by handing each stage to the next through callbacks. For
 * the coin, TryPlayFlyAnimation reparents it and starts a coroutine that fills the flight
 * component's points and callbacks; those callbacks come back here for sound, particles and text,
 * and the last one pays the counter. The potion key is driven from outside: PlayPunch reports its
 * end, and the caller then starts FlyToCollection, whose shrink assumes the punch has run. Init
 * must come first, since sounds and the coin counter are reached through board_.
 */
#include "puzzle/board/PipeGoodsViews.h"

#include <algorithm>
#include <cmath>

#include "core/rig/RigUtil.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "puzzle/board/BlockerRigUtil.h"
#include "puzzle/board/BoardHud.h"
#include "puzzle/board/PipeFlights.h"
#include "puzzle/board/PipeManager.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "ui/art/Art.h"

namespace ScriptsCode::Pipe {

using engine::Vector3;
using UI::RigUtil;

namespace {

// The sound is chosen by a pointer to a member of the config, so callers name the field and not
// its value. A missing board, a missing config or an empty path means silence.
void PlaySound(PipeManager* board, std::string ScriptsCode::SoundResourcesConfigs::*path) {
  const auto* sounds = PipeManager::Sounds();
  if (board && sounds && !(sounds->*path).empty()) board->model().host().PlaySound(sounds->*path);
}

// "+n" rising and fading over the board.
void PlayFlyText(const std::string& text, Vector3 world, engine::Transform* parent) {
  if (!parent) return;
  engine::GameObject* go = engine::GameObject::CreateUI("FlyText", parent->gameObject());
  go->rectTransform()->SetSizeDelta({160, 70});
  go->transform()->SetPosition(world);
  engine::Text* label = Zelmo::art::Label(go, text, 54, engine::Color::FromBytes(255, 214, 64));
  label->SetRaycastTarget(false);
  auto* group = go->AddComponent<engine::CanvasGroup>();
  engine::Transform* t = go->transform();
  // Read after the world position is set, so the rise is measured in the parent's own units.
  const Vector3 from = t->localPosition();
  engine::TweenManager::Value(0.f, 1.f, 0.9f, [t, group, from](float k) {
    t->SetLocalPosition(from + Vector3{0, 70 * k, 0});
    // Opaque for the first 60% of the time, then linear to zero: at k = 0.8 alpha is 1 - 0.2 / 0.4
    // = 0.5. The lambda holds raw pointers into the label, which is why the tween is linked to it.
    group->SetAlpha(k < 0.6f ? 1 : 1 - (k - 0.6f) / 0.4f);
  })->SetLink(go).OnComplete([go] { engine::GameObject::Destroy(go); });
}

}  // namespace

// ------------------------------------------------------------------ the coin

void PipeGoldControl::Init(int layer, PipeManager& board) {
  board_ = &board;
  if (flyAnimation) flyAnimation->Init(*this);
  waterLayer = layer;
  transform()->SetLocalScale({1, 1, 1});
  transform()->SetLocalPosition({0, 0, 0});
  // Time scale 0 poses the coin without running it. PlayAnimation restarts the rig itself, so the
  // stop has to come after it.
  PlayAnimation(0, false);
  RigUtil::StopRig(skeletonAnimation.get());
  if (particleSystem) particleSystem->gameObject()->SetActive(false);
  if (particleSystem_Trailing) particleSystem_Trailing->gameObject()->SetActive(false);
}

engine::TrackEntry* PipeGoldControl::PlayAnimation(float timeScale, bool loop) {
  engine::SkeletonGraphic* rig = skeletonAnimation.get();
  RigUtil::ReStartRig(rig);
  if (!rig || !rig->state()) return nullptr;
  engine::TrackEntry* entry = RigUtil::PlayRig(rig, 0, animationName, loop);
  if (!entry) return nullptr;
  entry->SetTimeScale(timeScale);
  // A zero step followed by an apply puts the pose on the skeleton now, not at the next frame's
  // update.
  rig->Update(0);
  rig->ApplyAnimation();
  return entry;
}

void PipeGoldControl::TryPlayFlyAnimation(engine::Vector2 middlePoistion, engine::Vector2 endPosition,
                                          engine::Transform* parent) {
  RigUtil::ReStartRig(skeletonAnimation.get());
  if (parent) {
    // Keeps the world position, so the coin doesn't jump when it changes parent. The flight reads
    // its start from that position afterwards.
    transform()->SetParent(parent, true);
    transform()->SetAsLastSibling();  // in the HUD while it flies
  }
  PlayAnimation(1, false);
  StartCoroutine(FlyAnimation(middlePoistion, endPosition));
}

engine::Routine PipeGoldControl::FlyAnimation(engine::Vector2 middle, engine::Vector2 end) {
  if (!flyAnimation) co_return;
  const Vector3 at = transform()->position();
  flyAnimation->startPosition = at;
  // Only x and y come from the caller; the coin's own z is kept for the whole path.
  flyAnimation->middlePosition = {middle.x, middle.y, at.z};
  flyAnimation->endPosition = {end.x, end.y, at.z};
  flyAnimation->PlayAnimation();
  engine::Ref<PipeGoldControl> self(this);
  flyAnimation->OnAnimation1Complete = [self] {
    if (self) self->OnAnimation1Complete();
  };
  flyAnimation->OnAnimation2Complete = [self] {
    if (self) self->OnAnimation2Complete();
  };
  engine::Ref<PipeManager> board = board_;
  const int gain = gainGoldCount;
  // Holds the board and the amount by value and not the coin, so the payment doesn't depend on the
  // coin still being there. gainGoldCount must therefore be set before the flight starts.
  flyAnimation->OnAnimation3Complete.Add([board, gain] {
    if (!board) return;
    if (IBoardCoinCounter* counter = board->CoinCounter()) counter->PlayGoldAnimationEnd(gain, nullptr, 0.3f);
  });
  co_await engine::NextFrame();
}

// Only x is mirrored. With a screen 1080 wide, margin 60, offset 60 and the coin at x = 1000, the
// point 1060 lies past 1020, so the text goes to 940. Coin and screen must share one coordinate
// space, as they are compared directly.
Vector3 PipeGoldControl::FlyTextPosition(Vector3 coin, Vector3 offset, float margin, engine::Vector2 screen) {
  const Vector3 beside = coin + offset;
  const bool inside = beside.x >= margin && beside.x <= screen.x - margin && beside.y >= margin &&
                      beside.y <= screen.y - margin;
  return inside ? beside : coin + Vector3{-offset.x, offset.y, 0};
}

void PipeGoldControl::OnAnimation1Complete() {
  PlaySound(board_.get(), &SoundResourcesConfigs::CurtainKeyToPipeNeck);
  BlockerRigUtil::PlayEffect(particleSystem.get());
  const engine::Vector2 screen{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
  const Vector3 at = FlyTextPosition(transform()->position(), flyTextOffset, flyTextMargin, screen);
  PlayFlyText(engine::Format("+{0}", gainGoldCount), at, board_ && board_->boardRoot() ? board_->boardRoot()->transform() : nullptr);
}

void PipeGoldControl::OnAnimation2Complete() { BlockerRigUtil::PlayEffect(particleSystem_Trailing.get()); }

// ------------------------------------------------------------------ the potion key

void MagicPotion_KeyControl::Init(const MagicPotionKeyData& potionKeyData, PipeManager& board) {
  board_ = &board;
  data = potionKeyData;
  if (const PipeScaleConfig* config = board.model().GetPipeScaleConfigByPipeCount()) {
    const auto& place = config->curtainKeyConfigs;
    transform()->SetLocalScale(place.scale);
    // The offset is added to the current local position, so a second Init on the same key would
    // shift it again, while the scale is simply replaced.
    transform()->SetLocalPosition(transform()->localPosition() + Vector3{place.tempPosition.x, place.tempPosition.y, 0});
  }
}

void MagicPotion_KeyControl::KillTweens() { engine::TweenManager::KillTarget(transform()); }

void MagicPotion_KeyControl::PlayPunch(std::function<void()> onComplete) {
  const Vector3 s = transform()->localScale();
  // A scale tween still running would fight the new one over the same transform.
  KillTweens();
  BlockerRigUtil::PlayEffect(_bottleEffect.get());
  PlaySound(board_.get(), &SoundResourcesConfigs::Sound_MagicPotionSuccessCollectionZoomBig);
  auto tween = engine::Tweens::Scale(transform(), s * _punchScale, _punchTime);
  tween->SetEase(engine::Ease::OutQuad);
  tween->OnComplete([onComplete] {
    if (onComplete) onComplete();
  });
}

// Quadratic curve: t = 0 gives start, t = 1 gives end, and the control point only pulls the path
// towards itself without being touched.
Vector3 MagicPotion_KeyControl::GetBezierPoint(Vector3 start, Vector3 control, Vector3 end, float t) {
  const float u = 1 - t;
  return start * (u * u) + control * (2 * u * t) + end * (t * t);
}

Vector3 MagicPotion_KeyControl::ControlPoint(Vector3 start, Vector3 target) const {
  const Vector3 delta = target - start;
  const float d = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
  const Vector3 dir = d > 0.00001f ? delta * (1 / d) : Vector3{};
  Vector3 side{-dir.y, dir.x, 0};  // (0, 0, 1) x dir
  // Start and target coincide or differ only in z, so there is no sideways direction in the plane;
  // any unit vector will do.
  if (side.x * side.x + side.y * side.y < 0.0001f) side = {1, 0, 0};
  return (start + target) * 0.5f + side * (d * _arcRatio * _arcSide);
}

void MagicPotion_KeyControl::FlyToCollection(Vector3 targetWorldPos, std::function<void()> onArrive) {
  if (const auto* canvas = gameObject()->GetComponentInParent<engine::Canvas>(true)) {
    if (engine::Canvas* root = canvas->rootCanvas()) {
      transform()->SetParent(root->transform(), true);
      transform()->SetAsLastSibling();  // above the board and the HUD
    }
  }
  KillTweens();
  const Vector3 s = transform()->localScale();
  const Vector3 start = transform()->position();
  const Vector3 control = ControlPoint(start, targetWorldPos);
  // Keeps the duration above zero whatever the setting is.
  const float t = std::max(_moveToTargetTime, 0.01f);
  engine::Transform* self = transform();
  auto sequence = engine::TweenManager::CreateSequence();
  auto move = engine::TweenManager::Value(0.f, 1.f, t, [self, start, control, targetWorldPos](float v) {
    self->SetPosition(GetBezierPoint(start, control, targetWorldPos, v));
  });
  move->SetEase(engine::Ease::OutSine);
  // The flight undoes the punch.
  auto shrink = engine::Tweens::Scale(self, s * (1 / std::max(_punchScale, 0.01f)), t);
  shrink->SetEase(engine::Ease::OutSine);
  // Both tweens share one duration and ease, so the key reaches its target and its resting size
  // together: with _punchScale 1.6 a scale of 1.6 is multiplied by 0.625 and ends at 1.
  sequence->Append(move).Join(shrink);
  sequence->SetLink(this);
  engine::Ref<MagicPotion_KeyControl> key(this);
  sequence->OnComplete([key, onArrive] {
    if (!key) return;
    PlaySound(key->board_.get(), &SoundResourcesConfigs::Sound_MagicPotionHitEndPostion);
    // Hidden before the callback, so the key is no longer on show when the counter reacts. If the
    // key has gone by then, onArrive doesn't run.
    key->gameObject()->SetActive(false);
    if (onArrive) onArrive();
  });
}

}  // namespace ScriptsCode::Pipe
