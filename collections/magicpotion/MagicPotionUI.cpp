/*
 * Runs the potion window: a tap sends a shelf bottle to a free slot of the lowest wall row for one
 * key, and another tap brings it back. OnShow takes a snapshot from the manager, builds the wall
 * and fills the shelf. BottleClicked books slot and key at once and starts a routine for the
 * flight; the landing that completes the row calls CheckBottlesIsCorrect. bottlePlaceWallSlots and
 * _wallSlotOccupant record who holds which slot, and RefreshBottlePlaceWallSlot has to rebuild
 * them when the current row changes.
 */
#include "collections/magicpotion/MagicPotionUI.h"

#include <algorithm>
#include <memory>

#include "collections/magicpotion/MagicPotionHomeLink.h"
#include "collections/magicpotion/MagicPotionManager.h"
#include "collections/magicpotion/MagicPotionRewardUI.h"
#include "collections/magicpotion/MagicPotionTips.h"
#include "collections/magicpotion/view/MagicPotionStep.h"
#include "collections/magicpotion/view/MagicPotionWallBg.h"
#include "core/extensions/EngineExten.h"
#include "core/message/MessageHandler.h"
#include "core/time/DateTimeExtension.h"
#include "economy/PropManager.h"
#include "economy/RewardFeedback.h"
#include "engine/anim/Animation.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/routine/Waits.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "game/sync/ServerDataManager.h"
#include "modes/winstreak/WinStreakClips.h"
#include "runtime/assets/GameResourceManager.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "services/ads/AdManager.h"
#include "ui/art/Art.h"
#include "ui/framework/UI_Manager.h"
#include "ui/toast/ToastPanelUI.h"

namespace Zelmo {

using ::MagicPotion::EBottleAniType;
using ::MagicPotion::MagicPotionBottleAniName;
using ::MagicPotion::MagicPotionBottleView;
using ::MagicPotion::MagicPotionStep;
using UI::Window::MagicPotion::EPotionType;
using UI::Window::MagicPotion::MagicPotionManager;
using UI::Window::MagicPotion::PotionData;

namespace {

// Null while there is no game manager or it holds no potion manager, so callers test the result.
MagicPotionManager* Potions() {
  auto* game = GameManager::Instance();
  return game ? game->MagicPotionManager.get() : nullptr;
}

const ScriptsCode::SoundResourcesConfigs& Sounds() { return RewardFeedback::Sounds(); }
void Play(const std::string& sound) { winstreak::PlaySound(sound); }

// Points into the loaded configs instead of copying them. It is null when they are not there, and
// callers then leave the text or toast out.
const GameLanguageConfigs* Language() {
  auto* resources = GameResourceManager::I();
  return resources && resources->GameCommonConfigs ? &resources->GameCommonConfigs->GameLanguageConfigs : nullptr;
}

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

void OpenStacked(const char* name) {
  ZelmoCoreEx::UI_Manager::GetInstance()->CreateAndAddWindowObject(name, "PopupUI",
                                                                  ZelmoCoreEx::UI_Manager::UIAddType::eSuperposition, "");
}

}  // namespace

void MagicPotionUI::Init() {
  UI_WindowBase::Init();
  // A handle the callbacks can test: those that use the window check it first, since a click may
  // come when the window is gone.
  engine::Ref<MagicPotionUI> self(this);
  if (Btn_PlayInfo) Btn_PlayInfo->onClick.Add([] { OpenStacked(MagicPotionTips::NAME); });
  if (Btn_RewardInfo) Btn_RewardInfo->onClick.Add([] { OpenStacked(MagicPotionRewardUI::NAME); });
  if (Btn_Box) Btn_Box->onClick.Add([self] {
    if (self && self->RewardBoxTips) self->RewardBoxTips->SetActive(!self->RewardBoxTips->activeSelf());
  });
  if (Btn_PotionCount) Btn_PotionCount->onClick.Add([self] {
    if (self && self->PotionCountTips) self->PotionCountTips->SetActive(!self->PotionCountTips->activeSelf());
  });
  if (Btn_Close) Btn_Close->onClick.Add([self] {
    if (self) self->OnClickClose();
  });
  // The handler is a static member shared by the bottles, so the window set up last gets the taps.
  // It is set before OnShow, which creates the bottles.
  MagicPotionBottleView::ClickHandler = [self](MagicPotionBottleView& bottle) {
    if (self) self->BottleClicked(bottle);
  };
  OnShow();
  Brantle::AdManager::Instance()->HideBanner();
}

// The window is set up from one snapshot of the manager's data. Without it an error is logged and
// the method stops, with no rows and no shelf made.
void MagicPotionUI::OnShow() {
  UI_WindowBase::OnShow();
  MagicPotionManager* potions = Potions();
  _viewData = potions ? potions->GetMagicPotionViewData() : std::nullopt;
  _curRoundLastData = potions ? potions->GetCurRoundLastReward() : std::nullopt;
  if (!_viewData) {
    engine::Debug::LogError("MagicPotionViewData is null");
    return;
  }
  _havePotionKeyCount = _viewData->PotionKey;
  _curRecipesProgress = _viewData->CurRecipeProgress;
  _totalRecipes = _viewData->TotalRecipeCount;
  if (sliderPotionStep) {
    sliderPotionStep->SetMinValue(0);
    // At least 1, so a round without recipes does not give the slider two equal ends.
    sliderPotionStep->SetMaxValue(static_cast<float>(std::max(1, _totalRecipes)));
  }
  engine::RectTransform* view = _scrollRect ? _scrollRect->viewRect() : nullptr;
  _contentInitHeight = view ? view->rect().height : 0;
  // The content has to be as high as the view before _wallBg sets itself up and before the row
  // positions are worked out from it.
  SetContentHeight(_contentInitHeight);
  if (_wallBg) _wallBg->Init();
  SetBlocked(false);
  RefreshUI();

  // Starts one row short of the view, so the first AddRow brings the content back to the view's
  // height with its row on the bottom edge. With a view of 860 and a StepHeight of 250, rows go to
  // y -610, -860 and -1110, while the content grows from 610 to 860, 1110 and 1360.
  scrollRectHeight = ContentHeight() - StepHeight;
  SetContentHeight(scrollRectHeight);
  for (const auto& row : _viewData->RecipesHistoryDataList) AddRow(row.PotionsDatas, false);
  // With no solved rows the current one fits the view, and there is nothing to scroll to.
  if (_scrollRect) _scrollRect->vertical = !_viewData->RecipesHistoryDataList.empty();
  // Added after the solved rows, so the current row is the lowest.
  _curWallStep = AddRow(_viewData->LastOnTheWallBottles, true);
  SetPrepareView(_viewData->PrepareBottles, 0);
  // Looks for bottles already standing in the current row, so it has to come after that row is
  // built.
  RefreshBottlePlaceWallSlot();
  if (_stepTemplate) _stepTemplate->gameObject()->SetActive(false);
  // 0 is the bottom, where the current row is. The tiles are snapped afterwards, so that they
  // follow the content's final place.
  if (_scrollRect) _scrollRect->SetVerticalNormalizedPosition(0);
  if (_wallBg) _wallBg->SnapToContent();
  Play(Sounds().Sound_MagicPotionUIShowBottles);
}

// Reads _viewData without a test, so it may run only once OnShow has found a snapshot.
void MagicPotionUI::RefreshUI() {
  if (const auto* language = Language(); language && Txt_PotionCountNotice)
    Txt_PotionCountNotice->SetText(language->donthaveEnoughtMagicPotionTips);
  if (sliderPotionStep) sliderPotionStep->SetValueWithoutNotify(static_cast<float>(_curRecipesProgress));
  if (_flyRewardAni) _flyRewardAni->gameObject()->SetActive(false);
  RefreshPotionCount();
  if (Txt_NextProgress) {
    // Progress counts the solved recipes and the label names the next one: with 2 solved it shows
    // 3, while the bar stands at 2.
    Txt_NextProgress->SetText(engine::Format("{0}", _curRecipesProgress + 1));
    Txt_NextProgress->gameObject()->SetActive(true);
  }
  if (Txt_Reward) Txt_Reward->gameObject()->SetActive(true);
  RefreshCountdown();
  BuildSplits(_totalRecipes);
  RefreshSplits(_curRecipesProgress);
  RefreshBookReward(&_viewData->CurRewardData, _viewData->IsLastReward);
  SetShown(RewardBoxTips, false);
  if (_curRoundLastData) {
    auto& props = ScriptsCode::Manager::PropManager::Get();
    if (Icon_BoxTipsReward) {
      Icon_BoxTipsReward->SetSprite(props.GetPropSprite(*_curRoundLastData));
      EngineExten::SetFitSize(Icon_BoxTipsReward.get());
    }
    if (Txt_BoxTipsReward) Txt_BoxTipsReward->SetText(props.GetPropCountText(*_curRoundLastData, "x"));
  }
}

// Shows the window's own count, which BottleClicked lowers and raises as bottles go up and come
// back; the manager is not asked again here.
void MagicPotionUI::RefreshPotionCount() {
  if (txt_PotionCount) txt_PotionCount->SetText(engine::Format("{0}", _havePotionKeyCount));
}

void MagicPotionUI::RefreshCountdown() {
  MagicPotionManager* potions = Potions();
  if (!potions || !txt_LeftTime) return;
  txt_LeftTime->SetText(
      ScriptsCode::Extension::DateTimeExtension::GetCountTimeTextStr(potions->GetActivityEndTime(), {}, false, "finished"));
}

// Makes count - 1 places, none at the bar's ends, each with a filled and an empty copy on the same
// spot, so that RefreshSplits only has to switch between them. The old copies are destroyed before
// the early return, so a count below 2 leaves a bar without marks.
void MagicPotionUI::BuildSplits(int count) {
  for (auto& mark : _splitGameObj) SetShown(mark, false);
  for (auto& mark : _emptySplit) engine::GameObject::Destroy(mark.get());
  for (auto& mark : _fullSplit) engine::GameObject::Destroy(mark.get());
  _emptySplit.clear();
  _fullSplit.clear();
  if (count < 2 || _splitGameObj.size() < 2 || !_splitGameObj[0] || !_splitGameObj[1] || !Split) return;
  // Each mark stands where the bar's fill ends at that value.
  const float width = Split->rect().width;
  for (int i = 1; i < count; ++i) {
    // Measured from the bar's middle: with a width of 440 and 4 recipes the marks stand at -110, 0
    // and 110.
    const float x = width * (static_cast<float>(i) / static_cast<float>(count) - 0.5f);
    for (int filled = 0; filled < 2; ++filled) {
      engine::GameObject* mark = engine::Instantiate(*_splitGameObj[static_cast<size_t>(filled == 1 ? 0 : 1)], Split->gameObject());
      const engine::Vector3 at = mark->transform()->localPosition();
      mark->transform()->SetLocalPosition({x, at.y, at.z});
      (filled == 1 ? _fullSplit : _emptySplit).emplace_back(mark);
    }
  }
}

// Mark k stands at the value k + 1 and is reached once progress is above k. With progress 2 and
// three marks, marks 0 and 1 are filled and mark 2 is empty.
void MagicPotionUI::RefreshSplits(int progress) {
  for (size_t k = 0; k < _fullSplit.size(); ++k) {
    SetShown(_fullSplit[k], static_cast<int>(k) < progress);
    if (k < _emptySplit.size()) SetShown(_emptySplit[k], static_cast<int>(k) >= progress);
  }
}

// Shows only the first entry of the reward; for the last recipe the chest takes its place and the
// count is hidden. A null or empty reward leaves the book as it was, even for the last recipe.
void MagicPotionUI::RefreshBookReward(const std::vector<ScriptsCode::PropData>* reward, bool isLast) {
  if (!reward || reward->empty()) return;
  for (auto& go : _bookRewardsHideObj) SetShown(go, !isLast);
  if (isLast) {
    if (Icon_CurReward) {
      Icon_CurReward->SetSprite(art::AtlasSprite("Atlas/Task", "Task_box1"));
      EngineExten::SetFitSize(Icon_CurReward.get());
    }
    return;
  }
  auto& props = ScriptsCode::Manager::PropManager::Get();
  if (Icon_CurReward) {
    Icon_CurReward->SetSprite(props.GetPropSprite(reward->front()));
    EngineExten::SetFitSize(Icon_CurReward.get());
  }
  if (Txt_CurRewardnumber) Txt_CurRewardnumber->SetText(props.GetPropCountText(reward->front(), "x"));
}

float MagicPotionUI::ContentHeight() const {
  return _scrollRect && _scrollRect->content() ? _scrollRect->content()->sizeDelta().y : 0;
}

void MagicPotionUI::SetContentHeight(float height) {
  engine::RectTransform* content = _scrollRect ? _scrollRect->content() : nullptr;
  if (content) content->SetSizeDelta({content->sizeDelta().x, height});
}

// Hangs a copy of the row pattern below the rows before it. scrollRectHeight is the next row's
// distance from the content's top, so it has to grow together with the content's height. The
// current row is returned but kept out of _historyMagicSteps. Gives null when the pattern or its
// parent is missing.
MagicPotionStep* MagicPotionUI::AddRow(const std::vector<PotionData>& data, bool current) {
  if (!_stepTemplate || !_stepRoot) return nullptr;
  engine::GameObject* copy = engine::Instantiate(*_stepTemplate->gameObject(), _stepRoot->gameObject());
  // OnShow switches the pattern off once its rows are made, and a later copy would start switched
  // off as well.
  copy->SetActive(true);
  auto* row = copy->GetComponent<MagicPotionStep>();
  if (auto* rect = copy->rectTransform()) rect->SetAnchoredPosition({0, -scrollRectHeight});
  row->SetStepView(data, static_cast<int>(data.size()),
                   current ? EStepState::LastOnTheWall : EStepState::HistoryOnTheWall);
  scrollRectHeight += StepHeight;
  SetContentHeight(ContentHeight() + StepHeight);
  if (!current) _historyMagicSteps.emplace_back(row);
  return row;
}

// Replaces the shelf's bottles with a new batch. _bottleViews then holds just what the row
// returns, and BottleClicked answers only to those. With a time of 0 or less, or without
// OutSideFlag, the row stands in place at once and no sound plays.
void MagicPotionUI::SetPrepareView(const std::vector<PotionData>& batch, float time) {
  if (!_tempStep) return;
  for (const auto& section : _tempStep->GetCurAvaliableSectionViews()) {
    engine::Transform* root = section ? section->BottomRoot() : nullptr;
    if (!root) continue;
    // Goes from the last child to the first, so a removal cannot shift the ones still to be
    // visited.
    for (size_t i = root->childCount(); i-- > 0;) engine::GameObject::Destroy(root->GetChild(i)->gameObject());
  }
  _bottleViews = _tempStep->SetStepView(batch, static_cast<int>(batch.size()), EStepState::BottomPrepare);
  engine::Transform* row = _tempStep->transform();
  const engine::Vector3 at = row->localPosition();
  if (time <= 0 || !OutSideFlag) {
    row->SetLocalPosition({0, at.y, at.z});
    return;
  }
  row->SetLocalPosition({OutSideFlag->localPosition().x, at.y, at.z});
  Play(Sounds().Sound_MagicPotionShow);
  engine::Tweens::LocalMoveAxis(row, engine::Tweens::Axis::X, 0, time)->SetEase(engine::Ease::OutCubic).SetLink(gameObject());
}

// Rebuilds the slots and their holders from the nodes themselves, in section order. A slot's index
// in the list is the slot number that CheckMagicPotionCanPlace, SlotOf and Occupant work with. A
// free slot is stored as null, and without a current row both records stay empty.
void MagicPotionUI::RefreshBottlePlaceWallSlot() {
  bottlePlaceWallSlots.clear();
  _wallSlotOccupant.clear();
  if (!_curWallStep) return;
  for (const auto& section : _curWallStep->GetCurAvaliableSectionViews()) {
    engine::Transform* root = section ? section->BottomRoot() : nullptr;
    if (!root) continue;
    bottlePlaceWallSlots.push_back(root);
    MagicPotionBottleView* standing = nullptr;
    for (size_t i = 0; i < root->childCount() && !standing; ++i)
      standing = root->GetChild(i)->gameObject()->GetComponent<MagicPotionBottleView>();
    _wallSlotOccupant[root] = standing;
  }
}

// A slot counts as taken when its bottle sets off, so a full row may still have bottles in the
// air. The first test is needed because all_of is true for an empty range.
bool MagicPotionUI::IsRowFull() const {
  if (bottlePlaceWallSlots.empty()) return false;
  return std::all_of(bottlePlaceWallSlots.begin(), bottlePlaceWallSlots.end(), [this](engine::Transform* slot) {
    auto it = _wallSlotOccupant.find(slot);
    return it != _wallSlotOccupant.end() && it->second;
  });
}

// Gives -1 for a bottle that holds no slot. The argument must not be null: free slots are stored
// as null, so the first of them would match.
int MagicPotionUI::SlotOf(const MagicPotionBottleView* bottle) const {
  for (size_t i = 0; i < bottlePlaceWallSlots.size(); ++i) {
    auto it = _wallSlotOccupant.find(bottlePlaceWallSlots[i]);
    if (it != _wallSlotOccupant.end() && it->second == bottle) return static_cast<int>(i);
  }
  return -1;
}

// Null stands both for a free slot and for a number outside the row.
MagicPotionBottleView* MagicPotionUI::Occupant(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(bottlePlaceWallSlots.size())) return nullptr;
  auto it = _wallSlotOccupant.find(bottlePlaceWallSlots[static_cast<size_t>(slot)]);
  return it == _wallSlotOccupant.end() ? nullptr : it->second;
}

MagicPotionStep* MagicPotionUI::CurrentRow() const { return _curWallStep.get(); }

void MagicPotionUI::SetBlocked(bool on) { SetShown(TouchBlock, on); }
bool MagicPotionUI::IsBlocked() const { return TouchBlock && TouchBlock->activeSelf(); }

void MagicPotionUI::ShowToast(const std::string& text, const std::string& key) { ToastPanelUI::Show(text, key); }

void MagicPotionUI::BottleClicked(MagicPotionBottleView& bottle) {
  if (std::find(_bottleViews.begin(), _bottleViews.end(), &bottle) == _bottleViews.end()) return;
  // A refused bottle flies home after touches are released, so its taps are ignored until
  // RejectRoutine has put it back.
  if (&bottle == _rejectingBottleView) return;
  MagicPotionManager* potions = Potions();
  const GameLanguageConfigs* language = Language();
  engine::Transform* target = nullptr;
  if (!bottle.IsOnTheWall) {
    if (_havePotionKeyCount <= 0) {
      if (language) ShowToast(language->donthaveEnoughtMagicPotion, "donthaveEnoughtMagicPotion");
      RefreshPotionCount();
      bottle.PlayBottleAni(MagicPotionBottleAniName::jumpAni, EBottleAniType::BottleAni);
      Play(Sounds().Sound_MagicPotionNotEnought);
      // The test comes before the count goes up: with a limit of 3, counting from 0, the first
      // three taps without a key give a toast and a hop, and the fourth also opens the tip.
      if (clickCount >= MAX_CLICKCOUNT) SetShown(PotionCountTips, true);
      ++clickCount;
      return;
    }
    int slot = -1;
    for (size_t i = 0; i < bottlePlaceWallSlots.size() && slot < 0; ++i)
      if (!_wallSlotOccupant[bottlePlaceWallSlots[i]]) slot = static_cast<int>(i);
    if (slot < 0) return;
    engine::Transform* root = bottlePlaceWallSlots[static_cast<size_t>(slot)];
    // A refusal returns before the slot and the key are touched, so it costs nothing. Without a
    // manager there is no check and the bottle goes up.
    if (potions && !potions->CheckMagicPotionCanPlace(slot, bottle.CurBottleType)) {
      Play(Sounds().Sound_MagicPotionClickBottle);
      StartCoroutine(RejectRoutine(&bottle, root));
      return;
    }
    // Booked before the bottle lands, so another bottle tapped meanwhile goes to the next free
    // slot.
    _wallSlotOccupant[root] = &bottle;
    _havePotionKeyCount = std::max(0, _havePotionKeyCount - 1);
    target = root;
  } else {
    const auto& sections = _tempStep ? _tempStep->GetCurAvaliableSectionViews()
                                     : std::vector<engine::Ref<::MagicPotion::MagicPotionSectionView>>{};
    // BottleId is the index of the bottle's own place on the shelf. If that place does not exist
    // the tap is dropped before slot and key change.
    if (bottle.BottleId < 0 || bottle.BottleId >= static_cast<int>(sections.size()) || !sections[static_cast<size_t>(bottle.BottleId)])
      return;
    target = sections[static_cast<size_t>(bottle.BottleId)]->BottomRoot();
    const int slot = SlotOf(&bottle);
    if (slot >= 0) _wallSlotOccupant[bottlePlaceWallSlots[static_cast<size_t>(slot)]] = nullptr;
    ++_havePotionKeyCount;
  }
  RefreshPotionCount();
  // With the last slot booked, touches stop, so no bottle can be taken back before the last one
  // lands and the row is checked.
  if (IsRowFull()) SetBlocked(true);
  StartCoroutine(PlaceRoutine(&bottle, target));
}

// Holds the calling routine until the wall stands at its bottom, position 0; without a scroll view
// it ends at once.
engine::Routine MagicPotionUI::ScrollToBottom(float time) {
  if (!_scrollRect) co_return;
  const float from = _scrollRect->verticalNormalizedPosition();
  engine::ScrollRect* scroll = _scrollRect.get();
  auto scrolled = TweenDone(*engine::TweenManager::Value(from, 0.0f, time, [scroll](float v) { scroll->SetVerticalNormalizedPosition(v); }));
  co_await std::move(scrolled);
}

// Lets a routine wait for a tween: completion sets the flag that WaitUntil watches. Nothing else
// sets it, so a tween that does not complete keeps its routine waiting.
engine::RoutineWait MagicPotionUI::TweenDone(engine::Tween& tween) {
  // Shared: a tween paused with the hidden window may finish after its routine stopped.
  auto done = std::make_shared<bool>(false);
  tween.OnComplete([done] { *done = true; }).SetLink(gameObject());
  return engine::WaitUntil([done] { return *done; });
}

// Flies the bottle through world space to a point fixed at the call, so the wall has to be still
// by then. The bottle is left under BottleMoveTempRoot, and the caller has to give it its new
// parent.
engine::Routine MagicPotionUI::Jump(MagicPotionBottleView* bottle, engine::Vector3 targetWorld) {
  // Bottles go only with the window, whose routines stop first: no liveness checks needed here.
  engine::Transform* t = bottle->transform();
  const engine::Vector3 start = t->position();
  if (BottleMoveTempRoot) t->SetParent(BottleMoveTempRoot.get(), true);
  bottle->PlayBottleAni(MagicPotionBottleAniName::waveAni, EBottleAniType::BottleAni, {}, true);
  const float power = _bottleJumpPower;
  auto landed = TweenDone(engine::TweenManager::Value(0.0f, 1.0f, _bottleJumpTime, [t, start, targetWorld, power](float p) {
    engine::Vector3 at = start + (targetWorld - start) * p;
    // A parabola, 0 at both ends and highest at p = 0.5: a power of 240 gives 4 * 240 * 0.5 * 0.5
    // = 240. OutCubic reaches p = 0.5 after about a fifth of the time, so the rise is quick and
    // the descent slow.
    at.y += 4 * power * p * (1 - p);
    t->SetPosition(at);
  })->SetEase(engine::Ease::OutCubic));
  co_await std::move(landed);
}

engine::Routine MagicPotionUI::PlaceRoutine(MagicPotionBottleView* bottle, engine::Transform* target) {
  // The slot moves with the wall, so the scroll has to end before the slot's position is read for
  // the jump. The margin skips the scroll when the wall is as good as at the bottom.
  if (_scrollRect && _scrollRect->verticalNormalizedPosition() >= 0.01f) {
    Play(Sounds().Sound_MagicPotionBgScroll);
    co_await ScrollToBottom(_normalizeTime);
  }
  Play(Sounds().Sound_MagicPotionClickBottle);
  co_await Jump(bottle, target->position());
  engine::Transform* t = bottle->transform();
  t->SetParent(target, false);
  // Place, turn and size are reset under the new parent, so nothing of the flight is left and the
  // bottle stands exactly on its anchor.
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalRotationZ(0);
  t->SetLocalScale({1, 1, 1});
  // Flipped only on landing; the same routine serves the way up and the way back.
  bottle->IsOnTheWall = !bottle->IsOnTheWall;
  // Checked once every slot holds its bottle as a direct child.
  const bool settled = IsRowFull() && std::all_of(bottlePlaceWallSlots.begin(), bottlePlaceWallSlots.end(), [this](engine::Transform* root) {
    MagicPotionBottleView* occupant = _wallSlotOccupant[root];
    return occupant && occupant->transform()->parent() == root;
  });
  if (settled) CheckBottlesIsCorrect();
}

// Shows a refused placement: the bottle flies to the slot, waits there and returns. The slot's
// record, the key count and IsOnTheWall are left alone, so nothing has to be undone afterwards.
engine::Routine MagicPotionUI::RejectRoutine(MagicPotionBottleView* bottle, engine::Transform* slot) {
  SetBlocked(true);
  _rejectingBottleView = bottle;
  engine::Transform* t = bottle->transform();
  // Taken before the first jump, which gives the bottle another parent. The world position aims
  // the flight home; the local one restores the exact place.
  engine::Transform* home = t->parent();
  const engine::Vector3 homeLocal = t->localPosition();
  const engine::Vector3 start = t->position();
  co_await Jump(bottle, slot->position());
  co_await engine::WaitSeconds(_rejectPlaceStayTime);
  Play(Sounds().Sound_MagicPotionClickBottle);
  // Touches are released before the flight home, so other bottles can be tapped meanwhile;
  // _rejectingBottleView still holds this one back.
  SetBlocked(false);
  if (const auto* language = Language()) ShowToast(language->pleaseChooseAnotherSlotToPlace, "pleaseChooseAnotherSlotToPlace");
  co_await Jump(bottle, start);
  t->SetParent(home, false);
  t->SetLocalPosition(homeLocal);
  _rejectingBottleView = nullptr;
}

void MagicPotionUI::Update() {
  if (engine::Input::GetMouseButtonDown(0)) {
    const engine::Vector3 mouse = engine::Input::mousePosition();
    const engine::Vector2 point{mouse.x, mouse.y};
    auto over = [&point](engine::GameObject* go) {
      return go && go->activeInHierarchy() &&
             engine::RectTransformUtility::RectangleContainsScreenPoint(go->rectTransform(), point);
    };
    // A press on the key button must not hide its tip: the click that follows toggles it and would
    // open it again. Presses on the batch's bottles leave the tips alone too.
    bool keep = over(PotionCountTips.get()) || (Btn_PotionCount && over(Btn_PotionCount->gameObject()));
    for (auto* bottle : _bottleViews) keep = keep || (bottle && over(bottle->gameObject()));
    if (!keep) {
      SetShown(RewardBoxTips, false);
      SetShown(PotionCountTips, false);
    }
  }
  timeCounter += engine::Time::deltaTime();
  // The countdown is refreshed about once a second. What runs past the second is dropped, but no
  // error adds up, because the text is worked out from the end time each time.
  if (timeCounter < 1) return;
  timeCounter = 0;
  RefreshCountdown();
}

void MagicPotionUI::OnClickClose() {
  // A second tap while the window is closing must not reset, report and close again.
  if (_closed) return;
  _closed = true;
  // The reset comes first, so the home button and the message's listeners are called after it has
  // run.
  if (MagicPotionManager* potions = Potions()) potions->TryReset();
  if (MagicPotionHomeLink::UpdateMagicPotionBtn) MagicPotionHomeLink::UpdateMagicPotionBtn();
  ScriptsCode::Message::MessageHandler::Dispatch(ScriptsCode::Message::MessageType::UpdateBgHomeCoinAndUnlimitedInfo);
  if (_closeAction) _closeAction();
  if (auto* game = GameManager::Instance(); game && game->ServerDataManager)
    game->ServerDataManager->TryUpdateServeDataByCollectionName("LevelData");
  Close(true);
}

void MagicPotionUI::Test() {
  engine::RectTransform* content = _scrollRect ? _scrollRect->content() : nullptr;
  if (!content) return;
  engine::Ref<MagicPotionUI> self(this);
  engine::Ref<engine::RectTransform> rect(content);
  // Moves the content to y 2000 over two seconds, then puts it back to the top at its starting
  // height. The callbacks test their handles, as the content may be gone by then.
  engine::TweenManager::Value(content->anchoredPosition().y, 2000.0f, 2, [rect](float y) {
    if (rect) rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
  })->OnComplete([self, rect] {
    if (!self || !rect) return;
    // Read before the content is put back, because the background needs the old offset to follow
    // the jump.
    const float before = rect->anchoredPosition().y;
    rect->SetAnchoredPosition({rect->anchoredPosition().x, 0});
    rect->SetSizeDelta({0, self->_contentInitHeight});
    if (self->_wallBg) self->_wallBg->OnContentReset(before);
  }).SetLink(gameObject());
}

void MagicPotionUI::ShowLog(const std::string& text) const { engine::Debug::Log("[ MagicPotionUI:]" + text); }

// Lets go of the handles that BuildPotionWindow stored and destroys nothing. Code that tests a
// handle first simply skips that part from then on.
void MagicPotionUI::ClearUIComponents() {
  _scrollRect = {};
  _stepRoot = {};
  _stepTemplate = {};
  _wallBg = {};
  _tempStep = {};
  BottleMoveTempRoot = {};
  _pullRoot.clear();
  OutSideFlag = {};
  TouchBlock = {};
  txt_PotionCount = {};
  Btn_PotionCount = {};
  PotionCountTips = {};
  Txt_PotionCountNotice = {};
  txt_LeftTime = {};
  sliderPotionStep = {};
  Split = {};
  _splitGameObj.clear();
  Txt_NextProgress = {};
  Txt_Reward = {};
  Icon_CurReward = {};
  Txt_CurRewardnumber = {};
  _curShowRewardRect = {};
  _bookRewardsHideObj.clear();
  Btn_Box = {};
  RewardBoxTips = {};
  Icon_BoxTipsReward = {};
  Txt_BoxTipsReward = {};
  _boxImage = {};
  Icon_FlyReward = {};
  Txt_FlyRewardnumber = {};
  _flyRewardAni = {};
  _flyRewardsHideObj.clear();
  _rewardHitBookPartical = {};
  Btn_PlayInfo = {};
  Btn_RewardInfo = {};
  Btn_Close = {};
}

}  // namespace Zelmo
