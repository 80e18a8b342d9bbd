/*
 * Draws one journey node and, on the cell the view rules pick, plays the progress sequence. Init
 * fills in texts, icons and states, then either sets a still bar or schedules
 * PlayProgressAnimation after a delay. That raises the bar, and the panel is told to hand out the
 * reward: after the clip for a small node, after the bar for a big one. Cells are redrawn for
 * other nodes, so Init first cancels whatever the earlier node left pending.
 */
#include "screens/journey/JourneyItemComponent.h"

#include "core/extensions/UIImageAutoSize.h"
#include "economy/PropManager.h"
#include "economy/RewardFeedback.h"
#include "engine/anim/Animation.h"
#include "engine/anim/MethodTable.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "modes/winstreak/WinStreakClips.h"
#include "runtime/assets/GameResourceManager.h"
#include "screens/GameUIHelper.h"
#include "screens/journey/JourneyPanel.h"
#include "screens/journey/JourneyViewRules.h"

namespace Zelmo {

namespace {

constexpr const char* kJourneyAtlas = "Atlas/Journey_Atlas";
// The animated node's bar shows a sliver before it rises.
constexpr float kAnimatedStart = 0.05f;

JourneyViewRules::Context ContextOf(const JourneyPanel* panel) {
  auto* jm = JourneyManager::Instance();
  JourneyViewRules::Context context;
  context.currentLevel = GameManager::Instance()->currentLevel;
  context.animating = panel && panel->isPlayAni;
  context.playAniItemId = jm->playAniItemId;
  context.isMaxLevel = jm->IsMaxLevel();
  return context;
}

void PlayOnce(engine::SkeletonGraphic* skeleton, const std::string& name) {
  if (!skeleton || !skeleton->state()) return;
  skeleton->state()->SetAnimation(0, name, false);
}

}  // namespace

// Clip events find their method by these strings, so a string must stay equal to the name used in
// the clips even if the method is renamed.
void JourneyItemComponent::RegisterMethods() {
  engine::MethodTable::Register<JourneyItemComponent>("PlayUnLockAni", &JourneyItemComponent::PlayUnLockAni);
  engine::MethodTable::Register<JourneyItemComponent>("PropAniStart", &JourneyItemComponent::PropAniStart);
}

// Works because each tween and delayed call started in this class has this cell as its target. One
// started without SetTarget(this) would survive a redraw and act on the cell's next node.
void JourneyItemComponent::KillRunning() { engine::TweenManager::KillTarget(this); }

void JourneyItemComponent::SetSlider(float value) {
  if (slider) slider->SetValue(value);
}

void JourneyItemComponent::Init(int newId, const JourneyItemData* record, JourneyPanel* panel) {
  KillRunning();
  id = newId;
  journeyPanel = panel;
  // By now id and journeyPanel are already the new ones, while data and the drawn parts still
  // belong to the former node. Clearing hasData makes IsBigNode answer false until a valid record
  // arrives.
  if (!record) {
    engine::Debug::LogError("节点data为null");
    hasData = false;
    return;
  }
  // Copied, so the delayed steps do not depend on the manager's record. Both lines must precede
  // IsBigNode, which reads hasData and the node type.
  data = *record;
  hasData = true;
  const auto context = ContextOf(panel);
  const bool big = IsBigNode();

  const bool reached = JourneyViewRules::IsDrawnReached(data, id, context);
  for (auto& go : itemUnlockList) {
    if (go) go->SetActive(reached);
  }
  for (auto& go : itemLockList) {
    if (go) go->SetActive(!reached);
  }

  const int marker = JourneyViewRules::MarkerShown(data, context);
  // At most one tip stays on; a marker value that matches no index hides them all.
  for (size_t i = 0; i < progress_Tip.size(); ++i) {
    if (progress_Tip[i]) progress_Tip[i]->SetActive(static_cast<int>(i) == marker);
  }

  if (txt_LevelText) txt_LevelText->SetText("Level");
  if (txt_LevelNumber) txt_LevelNumber->SetText(JourneyViewRules::LevelNumberText(data.config));
  if (big && txt_ThemeName) txt_ThemeName->SetText(data.config.txtTheme);

  if (big) {
    if (img_Reward && !data.config.bgSmallReward.empty()) {
      img_Reward->SetSprite(GameResourceManager::I()->GetSpriteFromLocalSpriteAtlas(kJourneyAtlas, data.config.bgSmallReward));
    }
    if (txt_RewardNumber) txt_RewardNumber->gameObject()->SetActive(false);
  } else if (!data.config.propReward.empty()) {
    // Only the first reward is drawn, even if the node pays several. A count of 3 shows as "x3",
    // but for unlimited power the count goes through the time formatter instead.
    const auto& first = data.config.propReward.front();
    if (img_Reward) {
      img_Reward->gameObject()->SetActive(true);
      img_Reward->SetSprite(ScriptsCode::Manager::PropManager::Get().GetPropSprite(first));
    }
    if (txt_RewardNumber) {
      txt_RewardNumber->gameObject()->SetActive(true);
      txt_RewardNumber->SetText(first.Type == ScriptsCode::PropType::UnlimitPower
                                    ? ScriptsCode::Manager::GameUIHelper::Instance()->GetUnlimiteTimeText(first.Count)
                                    : "x" + std::to_string(first.Count));
    }
  } else {
    if (img_Reward) img_Reward->gameObject()->SetActive(false);
    if (txt_RewardNumber) txt_RewardNumber->gameObject()->SetActive(false);
  }
  // Comes after the sprite is chosen, so the icon is fitted to the new picture.
  if (imageAutoSize_Icon) imageAutoSize_Icon->SetFitSize();

  if (data.isShowPonit) {
    for (auto& text : txt_Tip) {
      if (text) text->SetText(data.pointTxt);
    }
  }

  if (JourneyViewRules::IsAnimatedCell(id, context)) {
    SetSlider(kAnimatedStart);
    engine::Ref<JourneyItemComponent> self(this);
    // The target is fixed now, while duration is read when the delay ends. Until then the bar
    // rests at 0.05.
    const float target = data.fillamount;
    engine::TweenManager::DelayedCall(delay, [self, target] {
      if (self) self->PlayProgressAnimation(target, self->duration);
    })->SetTarget(this).SetLink(gameObject());
  } else {
    SetSlider(JourneyViewRules::StillFill(data, context));
    // Only a resting cell goes straight to the completed clip; the animated one plays the
    // completing clip from PlayProgressAnimation.
    if (reached && !big && animation) winstreak::PlayClip(animation.get(), propItemCompletedAniName);
  }

  // A reused cell may still hold the end pose of an earlier animation, so both skeletons are
  // rebuilt. The door is also switched on again, because PropAniStart hides it once it has opened.
  for (auto* skeleton : {skeleton_Lock.get(), skeleton_Door.get()}) {
    if (skeleton) skeleton->Initialize(true);
  }
  if (skeleton_Door) skeleton_Door->gameObject()->SetActive(true);
  PlayOnce(skeleton_Lock.get(), skeleton_LockStandName);
}

void JourneyItemComponent::PlayProgressAnimation(float target, float seconds) {
  const auto& sounds = RewardFeedback::Sounds();
  engine::Ref<JourneyItemComponent> self(this);
  // For a small node the clip and the bar run side by side. The reward waits for the clip's
  // length, whatever the bar's duration is.
  if (!IsBigNode()) {
    winstreak::PlaySound(sounds.Sound_JourneyPropItemAni);
    const float length = winstreak::PlayClip(animation.get(), propItemCompletingAniName);
    engine::TweenManager::DelayedCall(length, [self] {
      if (self && self->journeyPanel) self->journeyPanel->OnSmallNodeReady(*self);
    })->SetTarget(this).SetLink(gameObject());
  }
  winstreak::PlaySound(sounds.Sound_JourneyProgressRaise);
  if (!slider) {
    // Nothing to raise: what follows the bar goes on at once.
    OnTweenDone();
    return;
  }
  engine::Ref<engine::Slider> bar = slider;
  // The lambdas hold their own reference to the slider: if it has gone, the getter gives 0 and the
  // setter does nothing.
  auto tween = engine::TweenManager::To<float>([bar] { return bar ? bar->value() : 0.f; },
                                               [bar](float v) {
                                                 if (bar) bar->SetValue(v);
                                               },
                                               target, seconds);
  tween->OnComplete([self] {
    if (self) self->OnTweenDone();
  });
  tween->SetTarget(this).SetLink(gameObject());
}

// Clears the animating flag for both node kinds, and does so before the big reward starts, so that
// step already finds the list at rest. A small node's reward does not pass through here.
void JourneyItemComponent::OnTweenDone() {
  if (!journeyPanel) return;
  journeyPanel->isPlayAni = false;
  if (IsBigNode()) journeyPanel->OnBigNodeReady(*this);
}

void JourneyItemComponent::PlayUnlockParticles() {
  for (auto& particle : particleUnlock) {
    if (particle) particle->Play();
  }
}

void JourneyItemComponent::PlayUnLockAni() {
  if (!playUnLockAni) return;
  // Activates and resets the skeleton before playing, so a repeated unlock starts from the setup
  // pose and not from where the last one ended.
  playUnLockAni->gameObject()->SetActive(true);
  playUnLockAni->Initialize(true);
  if (auto* state = playUnLockAni->state()) state->ClearTracks();
  if (auto* skeleton = playUnLockAni->skeleton()) skeleton->SetToSetupPose();
  PlayOnce(playUnLockAni.get(), unlockAniName);
}

void JourneyItemComponent::PropAniStart() {
  if (!skeleton_Door || !skeleton_Door->state()) return;
  auto* entry = skeleton_Door->state()->SetAnimation(0, skeleton_DoorOpenName, false);
  if (!entry) return;
  engine::Ref<engine::GameObject> door(skeleton_Door->gameObject());
  // The listener belongs to this one track entry, so only the opening animation's completion hides
  // the door.
  entry->Complete.Add([door](engine::TrackEntry*) {
    if (door) door->SetActive(false);
  });
}

}  // namespace Zelmo
