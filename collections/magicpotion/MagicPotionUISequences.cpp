// The potion window's check and the sequences that follow it: a wrong row
// breaks and brings a new batch, a right row lights up, flies into the book,
// pays and opens the next recipe, and the round's last recipe opens the
// final chest. Every wait is a routine of the window and every tween is
// linked to it, so closing the window mid-sequence stops all of it.
#include <algorithm>
#include <memory>

#include "collections/magicpotion/MagicPotionManager.h"
#include "collections/magicpotion/MagicPotionUI.h"
#include "collections/magicpotion/view/MagicPotionStep.h"
#include "collections/magicpotion/view/MagicPotionWallBg.h"
#include "core/extensions/EngineExten.h"
#include "economy/PropManager.h"
#include "economy/RewardFeedback.h"
#include "engine/anim/Animation.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "engine/text/EnumTable.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "modes/winstreak/WinStreakClips.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "ui/art/Art.h"
#include "ui/popup/PropBoxUIParameter.h"
#include "ui/popup/UIPopupManager.h"

namespace Zelmo {

using ::MagicPotion::EBottleAniType;
using ::MagicPotion::MagicPotionBottleAniName;
using ::MagicPotion::MagicPotionBottleView;
using UI::Window::MagicPotion::EMagicPotionUIBehavior;
using UI::Window::MagicPotion::EPotionType;
using UI::Window::MagicPotion::PotionData;
using UI::Window::MagicPotionUI::MagicPotionAddData;

namespace {

void Play(const std::string& sound) { winstreak::PlaySound(sound); }
const ScriptsCode::SoundResourcesConfigs& Sounds() { return RewardFeedback::Sounds(); }
// A skeleton animation that never completes (a missing name) holds a sequence this long at most.
constexpr float kAnimationGuard = 3;

// Polls done until it holds or the guard time has passed: a wait begun at second 10 gives up after
// second 13. The caller can't tell the two endings apart, so code after it must cope with an
// animation that never reported.
engine::RoutineWait WaitGuarded(std::function<bool()> done) {
  const float until = engine::Time::time() + kAnimationGuard;
  return engine::WaitUntil([done = std::move(done), until] { return done() || engine::Time::time() > until; });
}

}  // namespace

// Expects a full row. Slots are read in index order, and the manager's verdict picks the sequence;
// its data is moved into the routine.
void MagicPotionUI::CheckBottlesIsCorrect() {
  auto* game = GameManager::Instance();
  auto* potions = game ? game->MagicPotionManager.get() : nullptr;
  if (!potions || !_curWallStep) return;
  std::vector<EPotionType> list;
  int needCost = 0;
  const auto& sections = _curWallStep->GetCurAvaliableSectionViews();
  for (size_t i = 0; i < bottlePlaceWallSlots.size(); ++i) {
    MagicPotionBottleView* bottle = Occupant(static_cast<int>(i));
    // An empty slot still adds None, so list index i keeps matching wall slot i.
    list.push_back(bottle ? bottle->CurBottleType : EPotionType::None);
    // Counts the places not yet lit by an earlier check: a row of four with one lit gives a
    // needCost of 3.
    if (i < sections.size() && sections[i] && !sections[i]->IsHighlighted()) ++needCost;
  }
  MagicPotionAddData data;
  const EMagicPotionUIBehavior result = potions->ProcessPotionRecipe(list, needCost, data);
  // Must come before the sequence starts, because that replaces _curWallStep with a new row.
  _historyMagicSteps.emplace_back(_curWallStep);
  // Blocks taps before the first wait, so no bottle can be placed while the row is being judged;
  // FinishStep lifts it.
  SetBlocked(true);
  switch (result) {
    case EMagicPotionUIBehavior::NewBatchOfPotions: StartCoroutine(WrongSequence(std::move(data))); break;
    case EMagicPotionUIBehavior::NewRecipe: StartCoroutine(RightSequence(std::move(data), false)); break;
    case EMagicPotionUIBehavior::Finished: StartCoroutine(RightSequence(std::move(data), true)); break;
    default: engine::Debug::LogError("Unkown UIBehavior: " + std::string(engine::EnumToString(result))); break;
  }
}

// Walks the row left to right, breaking or lighting each bottle not lit before, then adds a row
// that starts with the bottles kept on the wall and brings in the next batch.
engine::Routine MagicPotionUI::WrongSequence(MagicPotionAddData data) {
  _sequenceRunning = true;
  if (_scrollRect) _scrollRect->vertical = true;
  const auto& sections = _curWallStep->GetCurAvaliableSectionViews();
  for (size_t i = 0; i < sections.size() && i < data.BottlesResult.size(); ++i) {
    MagicPotionBottleView* bottle = Occupant(static_cast<int>(i));
    if (!bottle || !sections[i]) continue;
    bottle->RemoveBottleBtnListener();
    // Lit places were settled by an earlier check of this recipe, so they neither animate again
    // nor cost a pause.
    if (sections[i]->IsHighlighted()) continue;
    // Counted before the animation starts, so a callback that came at once would still balance.
    ++_landing;
    auto landed = [this] { --_landing; };
    if (data.BottlesResult[i].IsBreakOnTheWall) {
      bottle->PlayBottleAni(MagicPotionBottleAniName::breakAni, EBottleAniType::BottleAni, landed);
      // Picks one of the numbered splash clips at random. It has no callback; only the bottle's
      // own break animation is waited for.
      bottle->PlayBottleAni(engine::Format("{0}{1}", MagicPotionBottleAniName::breakOnTheWallAni, engine::Random::Range(1, 5)),
                            EBottleAniType::PotionOnTheWall);
      Play(Sounds().Sound_MagicPotionBottleBreak);
    } else {
      bottle->PlayBottleLight();
      sections[i]->SetHighlightedState(true);
      Play(Sounds().Sound_MagicPotionClickBottleJump);
      bottle->PlayBottleAni(MagicPotionBottleAniName::jumpAni, EBottleAniType::BottleAni, landed);
    }
    co_await engine::WaitSeconds(_bottleCheckTime);
  }
  co_await WaitGuarded([this] { return _landing <= 0; });
  // Clears what is left if the guard ended the wait, so the next sequence counts from zero.
  _landing = 0;
  // Only now does the current row change: the loop above needed the sections and occupants of the
  // old one.
  _curWallStep = AddRow(data.LastOnTheWallBottles, true);
  co_await ScrollToBottom(_wrongMoveTime);
  if (data.PrepareBottles) SetPrepareView(*data.PrepareBottles, _enterTime);
  co_await engine::WaitSeconds(_enterTime);
  FinishStep();
}

// Shakes all newly right bottles together, then lights them one at a time. With three of them the
// shake takes 0.2 s and the lighting 3 x 0.3 s, about 1.1 s before the final wait.
engine::Routine MagicPotionUI::LightRightBottles(const std::vector<PotionData>& result) {
  const auto& sections = _curWallStep->GetCurAvaliableSectionViews();
  // Indices are collected up front because the second loop lights sections as it goes, while both
  // loops must cover the same bottles.
  std::vector<size_t> unlit;
  for (size_t i = 0; i < sections.size() && i < result.size(); ++i)
    if (sections[i] && result[i].IsKeeped && !sections[i]->IsHighlighted() && Occupant(static_cast<int>(i))) unlit.push_back(i);
  for (size_t i : unlit) Occupant(static_cast<int>(i))->PlayBottleAni(MagicPotionBottleAniName::shakeAni, EBottleAniType::BottleAni, {}, true);
  co_await engine::WaitSeconds(_shakeWaitTime);
  for (size_t i : unlit) {
    // Looked up again, since the slot could have changed during the waits.
    MagicPotionBottleView* bottle = Occupant(static_cast<int>(i));
    if (!bottle) continue;
    sections[i]->SetHighlightedState(true);
    bottle->PlayBottleLight();
    Play(Sounds().Sound_MagicPotionClickBottleJump);
    ++_landing;
    bottle->PlayBottleAni(MagicPotionBottleAniName::jumpAni, EBottleAniType::BottleAni, [this] { --_landing; });
    co_await engine::WaitSeconds(_bottleCheckTime);
  }
  co_await WaitGuarded([this] { return _landing <= 0; });
  _landing = 0;
}

// Takes one bottle through lift, dip, flight and pull, then destroys it. Each leg starts only when
// the one before has ended.
engine::Routine MagicPotionUI::FlyOne(MagicPotionBottleView* bottle, int slot, engine::Transform* target, bool first) {
  // The bottle and its target go only with the window, whose routines and
  // tweens stop first; frames hold no refs (see OpenFinalChest).
  engine::Transform* t = bottle->transform();
  // Shared rather than a plain local, because the callback may still fire after the guard has let
  // this routine finish and its frame is gone.
  auto done = std::make_shared<bool>(false);  // shared with the pull animation's callback
  const float liftY = BottleMoveTempRoot ? BottleMoveTempRoot->position().y : t->position().y;
  auto lifted = TweenDone(engine::Tweens::MoveAxis(t, engine::Tweens::Axis::Y, liftY, _flyMoveYTime)->SetEase(engine::Ease::OutCubic));
  co_await std::move(lifted);
  // Reparented with its world position kept, before the dip reads localPosition, so the dip is
  // measured in the new parent's space. A bottle at local y 100 with a dip of 40 sinks to 60.
  if (BottleMoveTempRoot) t->SetParent(BottleMoveTempRoot.get(), true);
  const float dip = engine::Random::Range(_flyDipDownRange.x, _flyDipDownRange.y);
  auto dipped = TweenDone(
      engine::Tweens::LocalMoveAxis(t, engine::Tweens::Axis::Y, t->localPosition().y - dip, _flyDipDownTime)->SetEase(engine::Ease::OutCubic));
  co_await std::move(dipped);
  auto arrived = TweenDone(engine::Tweens::Move(t, target->position(), _flyJumpTime)->SetEase(engine::Ease::OutCubic));
  co_await std::move(arrived);
  t->SetParent(target, true);
  // Only the first bottle schedules the pull sound, so overlapping flights don't stack it. The
  // link to the window's object ends the delayed call with it.
  if (first) {
    const std::string pull = Sounds().Sound_MagicPotionBottlePull;
    engine::TweenManager::DelayedCall(_waterPullSoundDelay, [pull] { Play(pull); })->SetLink(gameObject());
  }
  // Odd slots (1, 3) play the right-hand pull, even ones (0, 2) the left-hand one.
  bottle->PlayBottleAni(slot % 2 == 1 ? MagicPotionBottleAniName::pullRightAni : MagicPotionBottleAniName::pullLeftAni,
                        EBottleAniType::BottleAni, [done] { *done = true; });
  co_await WaitGuarded([&done] { return *done; });
  engine::GameObject::Destroy(bottle->gameObject());
  // Comes last, so FlyBottlesToPullRoot resumes only after the bottle has been handed to Destroy.
  --_flying;
}

// Starts one FlyOne per bottle in shuffled order, a short gap apart, and returns when the last has
// landed.
engine::Routine MagicPotionUI::FlyBottlesToPullRoot() {
  std::vector<int> candidates;
  for (size_t i = 0; i < bottlePlaceWallSlots.size(); ++i)
    if (Occupant(static_cast<int>(i)) && i < _pullRoot.size() && _pullRoot[i]) candidates.push_back(static_cast<int>(i));
  // The engine's random, not the seeded one: the order only decorates.
  for (int n = static_cast<int>(candidates.size()); n >= 2; --n)
    std::swap(candidates[static_cast<size_t>(n - 1)], candidates[static_cast<size_t>(engine::Random::Range(0, n))]);
  // Marks the first bottle that really flies, not slot 0, for the sounds that play once per row.
  bool first = true;
  for (int slot : candidates) {
    MagicPotionBottleView* bottle = Occupant(slot);
    if (!bottle) continue;
    ++_flying;
    bottle->PlayBottleAni(MagicPotionBottleAniName::zoomAni, EBottleAniType::BottleAni);
    if (first) Play(Sounds().Sound_MagicPotionBottleShake);
    StartCoroutine(FlyOne(bottle, slot, _pullRoot[static_cast<size_t>(slot)].get(), first));
    first = false;
    co_await engine::WaitSeconds(_bottleZoomWaitTime);
  }
  // No guard here: each FlyOne already limits its own wait for the pull animation. With no
  // candidates the count is 0 and this passes at once.
  co_await engine::WaitUntil([this] { return _flying <= 0; });
  _flying = 0;
}

engine::Routine MagicPotionUI::ZoomBook(const std::vector<ScriptsCode::PropData>* next, bool isLast) {
  if (!_curShowRewardRect) co_return;
  auto shrunk = TweenDone(*engine::Tweens::Scale(_curShowRewardRect.get(), 0.0f, _curShowRewardZoomTime));
  co_await std::move(shrunk);
  if (!next) co_return;
  RefreshBookReward(next, isLast);
  // 0.5 is the scale the reward grows to; the duration is the next argument. Shrinking and growing
  // take 0.5 s each, so a full change lasts about 1 s.
  auto grown = TweenDone(*engine::Tweens::Scale(_curShowRewardRect.get(), 0.5f, _curShowRewardZoomTime));
  co_await std::move(grown);
}

// Slides the bar from the value it shows to progress, then redraws the splits, so a mark changes
// only once the bar has reached it. Without a slider the splits are redrawn at once.
engine::Routine MagicPotionUI::FillBar(int progress) {
  Play(Sounds().Sound_MagicPotionUIProgressIncrease);
  if (sliderPotionStep) {
    engine::Slider* bar = sliderPotionStep.get();
    auto filled = TweenDone(*engine::TweenManager::Value(bar->value(), static_cast<float>(progress), _progressAddTime,
                                                         [bar](float v) { bar->SetValueWithoutNotify(v); }));
    co_await std::move(filled);
  }
  RefreshSplits(progress);
}

// Both endings share the lighting, the flight into the book and the reward animation, then part:
// finished empties the book and opens the chest, otherwise the next recipe is set up.
engine::Routine MagicPotionUI::RightSequence(MagicPotionAddData data, bool finished) {
  _sequenceRunning = true;
  // The player can't drag the wall while the sequence moves it; WrongSequence turns dragging on,
  // as there are checked rows to look back at.
  if (_scrollRect) _scrollRect->vertical = false;
  _curRecipesProgress += data.IncreasedProgress;
  co_await LightRightBottles(data.BottlesResult);
  co_await FlyBottlesToPullRoot();

  auto& props = ScriptsCode::Manager::PropManager::Get();
  // The emptiness check also covers the front() calls below.
  const bool flies = _flyRewardAni && data.CurRewardData && !data.CurRewardData->empty();
  if (flies) {
    if (finished) {
      if (Icon_FlyReward) Icon_FlyReward->SetSprite(art::AtlasSprite("Atlas/Task", "Task_box1"));
      for (auto& go : _flyRewardsHideObj)
        if (go) go->SetActive(false);
    } else {
      if (Icon_FlyReward) Icon_FlyReward->SetSprite(props.GetPropSprite(data.CurRewardData->front()));
      if (Txt_FlyRewardnumber) Txt_FlyRewardnumber->SetText(props.GetPropCountText(data.CurRewardData->front(), "x"));
    }
    if (Icon_FlyReward) EngineExten::SetFitSize(Icon_FlyReward.get());
    _flyRewardAni->gameObject()->SetActive(true);
    // PlayClip's result serves as the wait, so the hit sound and particles follow the clip. With
    // no reward to fly they come straight after the bottles.
    co_await engine::WaitSeconds(winstreak::PlayClip(_flyRewardAni.get(), _flyRewardAniName));
  }
  Play(Sounds().Sound_MagicPotionRewardHit);
  if (_rewardHitBookPartical) _rewardHitBookPartical->Play();
  if (_flyRewardAni) _flyRewardAni->gameObject()->SetActive(false);
  if (finished) {
    if (Txt_NextProgress) Txt_NextProgress->gameObject()->SetActive(false);
    if (Txt_Reward) Txt_Reward->gameObject()->SetActive(false);
  }
  co_await engine::WaitSeconds(0.3);

  if (finished) {
    // Only shrinks, as no reward follows; the book's parts are then hidden while it is at scale 0.
    co_await ZoomBook(nullptr, true);
    for (auto& go : _bookRewardsHideObj)
      if (go) go->SetActive(false);
    co_await FillBar(_curRecipesProgress);
    // Doesn't wait for the popup: the wall's last scroll below runs while the chest is being
    // opened.
    OpenFinalChest(data.CurRewardData ? *data.CurRewardData : std::vector<ScriptsCode::PropData>{});
    SetContentHeight(ContentHeight() + _allRightMove);
    co_await ScrollToBottom(_allRightMoveTime);
    // The round is done: the wall stays blocked until the window closes.
    _sequenceRunning = false;
    co_return;
  }

  co_await ZoomBook(&data.NextRewardData, data.IsNextRewardWasLast);
  if (Txt_NextProgress) {
    // Shows the recipe now being worked on: after 3 solved recipes the label reads 4.
    Txt_NextProgress->SetText(engine::Format("{0}", _curRecipesProgress + 1));
    Txt_NextProgress->gameObject()->SetActive(true);
  }
  if (Txt_Reward) Txt_Reward->gameObject()->SetActive(true);
  co_await FillBar(_curRecipesProgress);

  // The content grows before the row is added, and scrollRectHeight grows with it, so the new row
  // has room below the solved ones for the scroll to reach.
  SetContentHeight(ContentHeight() + _rightMove);
  scrollRectHeight += _rightMove;
  _curWallStep = AddRow(data.LastOnTheWallBottles, true);
  co_await ScrollToBottom(_rightMoveTime);

  // Back to a short wall: the solved rows go, the background keeps its place.
  for (auto& row : _historyMagicSteps)
    if (row) engine::GameObject::Destroy(row->gameObject());
  // The new row isn't in the history, as rows enter it only when checked, so it survives the loop
  // above. Clearing drops the Refs to the destroyed rows.
  _historyMagicSteps.clear();
  if (engine::RectTransform* content = _scrollRect ? _scrollRect->content() : nullptr) {
    // Read before the reset, since OnContentReset needs the offset the content had to shift the
    // background by.
    const float before = content->anchoredPosition().y;
    content->SetAnchoredPosition({content->anchoredPosition().x, 0});
    SetContentHeight(_contentInitHeight);
    if (_wallBg) _wallBg->OnContentReset(before);
  }
  scrollRectHeight = _contentInitHeight;
  // Moves the surviving row to its place on the short wall: with a height of 1500 and a StepHeight
  // of 250 its y becomes 250 - 1500 = -1250.
  if (auto* rect = _curWallStep ? _curWallStep->rectTransform() : nullptr) rect->SetAnchoredPosition({0, StepHeight - scrollRectHeight});
  if (data.PrepareBottles) SetPrepareView(*data.PrepareBottles, _enterTime);
  co_await engine::WaitSeconds(_enterTime);
  FinishStep();
}

void MagicPotionUI::OpenFinalChest(const std::vector<ScriptsCode::PropData>& rewards) {
  // Not a routine: a ref left in a routine's frame outlives its count at quit.
  PropBoxUIParameter param;
  param.rewards = rewards;  // already granted by the check
  param.boxType = ScriptsCode::UI::EBoxType::BoxSkin_Purple;
  param.isShowDoubleAD = false;
  param.adRewardRate = 2;
  // The callback carries its own Ref to the chest image, tested when the box is opened, and
  // doesn't reach through the window.
  engine::Ref<engine::Image> chest(_boxImage.get());
  param.openBoxAction = engine::Action<>([chest] {
    if (chest) chest->SetSprite(art::AtlasSprite("Atlas/Task", "Task_box2"));
  });
  param.closeAction.Add([](bool) {});
  ScriptsCode::Manager::UIPopupManager::Instance()->OpenPropBoxUI(std::move(param), ScriptsCode::UI::EUILayer::TopUI);
}

// Shared end of a wrong row and of a right row that has a successor. Runs after _curWallStep and
// the bottles are new, so the slots are rebuilt for the new row.
void MagicPotionUI::FinishStep() {
  SetBlocked(false);
  RefreshBottlePlaceWallSlot();
  // Cleared last, so whoever waits on IsSequenceRunning finds the wall unblocked and the slots
  // already refreshed.
  _sequenceRunning = false;
}

}  // namespace Zelmo
