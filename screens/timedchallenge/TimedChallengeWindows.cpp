/*
 * Runs the windows of a level race: an offer to join, a main window where each racer's cat climbs
 * a ladder, and rank rows that slide when the player drops to level 0. The race manager supplies a
 * snapshot of the step, and the windows draw from that copy. In the main window the player's
 * column comes first and alone carries a callback, which leads from the end of its champion clip
 * to the reward popup and then to closing. Close callbacks are moved out of their member before
 * they run, so each runs at most once. The rank rows must be built before their slide can be
 * played, since the slide looks them up by Id.
 */
#include "screens/timedchallenge/TimedChallengeWindows.h"

#include <algorithm>
#include <memory>

#include "collections/profile/ProfileManager.h"
#include "core/extensions/UIImageAutoSize.h"
#include "core/message/MessageHandler.h"
#include "core/rig/RigUtil.h"
#include "core/time/DateTimeExtension.h"
#include "core/util/PathString.h"
#include "economy/PropManager.h"
#include "economy/RewardFeedback.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/object/Transform.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "modes/winstreak/WinStreakClips.h"
#include "runtime/assets/GameResourceManager.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "services/ads/AdManager.h"
#include "services/analytics/LogServer.h"
#include "ui/framework/UI_Manager.h"
#include "ui/popup/UIPopupManager.h"

namespace {

// May be null, so the callers here test the result before using it.
TimedChallenge::TimedChallengeManager* Race() { return GameManager::Instance()->TimedChallengeManager.get(); }

// Gives 0 without a race; CatY then treats the ladder as missing and leaves the cat at its
// starting height.
int StepLevelCount() {
  auto* race = Race();
  return race ? race->GetStepLevelCount() : 0;
}

std::string Countdown() {
  auto* race = Race();
  if (!race) return {};
  return ScriptsCode::Extension::DateTimeExtension::GetCountTimeTextStr(race->GetStepResetTime(), {}, false, "finished");
}

engine::SpritePtr Head(int id) { return UI::Window::Profile::ProfileManager::Instance()->GetPlayerHeadById(id); }

// An id with no sprite leaves the picture already on the image in place.
void SetHead(engine::Image* image, int id) {
  if (!image) return;
  if (auto sprite = Head(id)) image->SetSprite(sprite);
}

void SetShown(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

namespace UI::Window::TimedChallengeUI {

using TimedChallenge::TimedChallengePlayerData;

// ---- the bubble ----

void TCTapController::ShowTip(engine::Transform* root) {
  // Hiding comes first, so a call with a null root ends with the bubble hidden instead of left at
  // its old anchor.
  HideTip();
  if (!SelfObj || !root) return;
  // The whole bubble moves to the anchor before the body is measured, because the clamp below
  // works on where the body lands.
  SelfObj->transform()->SetPosition(root->position());
  engine::RectTransform* body = TipsBodyTransform.get();
  engine::RectTransform* target = TargetTransform.get();
  if (body && target) {
    const engine::Vector3 local = target->InverseTransformPoint(body->position());
    // The body's centre may stray from the target's centre by half the difference of their widths,
    // given centred pivots. With a target 1000 wide and a body 400 wide the limit is 300, so a
    // local x of 420 becomes 300. A body wider than the target gets limit 0 and is centred;
    // without the floor at 0 the clamp would receive a lower bound above its upper one.
    const float limit = std::max(0.f, target->rect().width / 2 - body->rect().width / 2);
    const float x = std::clamp(local.x, -limit, limit);
    body->SetPosition(target->TransformPoint({x, local.y, local.z}));
  }
  SelfObj->SetActive(true);
}

void TCTapController::HideTip() {
  if (SelfObj) SelfObj->SetActive(false);
}

// ---- a racer's column ----

void TCRankItemView::InitView(const TimedChallengePlayerData& data, TCTapController* tcController,
                              std::function<void()> closeAction) {
  _tcController = engine::Ref<TCTapController>(tcController);
  _playerData = data;
  _closeAction = std::move(closeAction);
  // The starting height must be read before Draw moves the cat, since CatY measures every level
  // from it. Calling InitView again on a column whose cat has moved would take the moved height as
  // level 0.
  if (MoveCat) _catY0 = MoveCat->anchoredPosition().y;
  engine::Ref<TCRankItemView> self(this);
  if (Btn_box) Btn_box->onClick.Add([self] {
    if (self && self->_tcController && self->TapRoot) self->_tcController->ShowTip(self->TapRoot.get());
  });
  // Hiding the flag does not disable it as a mark: OnMove still reads its height on columns that
  // never show it.
  SetShown(TopFlag, false);
  SetShown(BoxOpenState, false);
  SetShown(BoxCloseState, true);
  Draw();
}

void TCRankItemView::SetTopFlagChampion() { SetShown(TopFlag, true); }

// Levels below the top are spaced evenly from the starting height up to the point where the cat's
// upper edge meets the lower edge of EndPoint, with centred pivots. Take a start of -300, EndPoint
// at 400, both heights 100 and 5 levels: each level adds 150, so level 2 is at 0 and level 4 at
// 300. Level 5 and above leave the even spacing and go to 650.
float TCRankItemView::CatY(int v) const {
  const int top = StepLevelCount();
  // Fewer than two levels would make the divisor below zero or negative.
  if (!EndPoint || !MoveCat || top < 2) return _catY0;
  const float yE = EndPoint->anchoredPosition().y;
  if (v >= top) return yE + 250;
  const float hE = EndPoint->rect().height;
  const float hC = MoveCat->rect().height;
  return _catY0 + (yE - hE / 2 - hC / 2 - _catY0) / static_cast<float>(top - 1) * static_cast<float>(v);
}

// Shows the state before the latest result, then picks the move: a gain starts Climb, while a loss
// or no change puts the cat at its current level at once.
void TCRankItemView::Draw() {
  if (LevelTxtNumber) LevelTxtNumber->SetText(std::to_string(_playerData.PrevStepLevel));
  SetHead(HeadIcon.get(), _playerData.IconId);
  if (engine::SkeletonGraphic* rig = CatRig.get(); rig && rig->IsValid()) {
    rig->state()->ClearTracks();
    rig->skeleton()->SetSkin(_playerData.SkinName);
    // After a skin change the slots still hold the old attachments; resetting them lets the new
    // skin's parts appear.
    rig->skeleton()->SetSlotsToSetupPose();
    if (auto* entry = ScriptsCode::UI::RigUtil::PlayRig(rig, 0, "stand", true)) {
      // A random start time keeps the cats from idling in step with each other.
      entry->SetTrackTime(NPCIdleDelayRandom.GetRandomValue());
    }
    // A zero step applies the skin and the chosen time now instead of at the next frame.
    rig->Update(0);
  }
  const bool npc = _playerData.IsNPC;
  if (NPCNametxt) {
    NPCNametxt->gameObject()->SetActive(npc);
    if (npc) NPCNametxt->SetText(_playerData.Name);
  }
  if (PlayerNametxt) {
    PlayerNametxt->gameObject()->SetActive(!npc);
    if (!npc) PlayerNametxt->SetText(_playerData.Name);
  }
  SetShown(NPCHeadBg, npc);
  SetShown(PlayerHeadBg, !npc);
  auto place = [this](int level) {
    if (MoveCat) MoveCat->SetAnchoredPosition({MoveCat->anchoredPosition().x, CatY(level)});
  };
  // Going from 2 to 3, for example, the cat stands at 2 and the label reads 2 until OnMoveEnd
  // writes 3.
  if (_playerData.PrevStepLevel < _playerData.CurStepLevel) {
    place(_playerData.PrevStepLevel);
    Climb();
  } else if (_playerData.CurStepLevel < _playerData.PrevStepLevel) {
    place(_playerData.CurStepLevel);
    if (LevelTxtNumber) LevelTxtNumber->SetText("0");
  } else {
    place(_playerData.CurStepLevel);
  }
}

// Waits, then slides the cat to its new height; OnMove watches the way up and OnMoveEnd settles
// the label. The target is worked out before the wait, so later layout changes do not alter it.
void TCRankItemView::Climb() {
  const bool npc = _playerData.IsNPC;
  // The player's cat starts after exactly RaiseAniDelay; each opponent adds its own random time,
  // so the starts are spread out.
  const float wait = RaiseAniDelay + (npc ? NPCRaiseAniDelay.GetRandomValue() : 0);
  engine::Ref<TCRankItemView> self(this);
  const float to = CatY(_playerData.CurStepLevel);
  engine::TweenManager::DelayedCall(wait, [self, npc, to] {
    if (!self) return;
    if (!npc) Zelmo::winstreak::PlaySound(Zelmo::RewardFeedback::Sounds().Sound_TimedChallengeUserRaise);
    engine::RectTransform* cat = self->MoveCat.get();
    // With no cat to move, the end step still runs, so the label and the champion check are not
    // lost.
    if (!cat) {
      self->OnMoveEnd();
      return;
    }
    // The getter and setter hold a plain pointer to the cat, which must therefore live as long as
    // the tween. Linking the tween to the column's object ties the two together.
    auto tween = engine::TweenManager::To<float>([cat] { return cat->anchoredPosition().y; },
                                                 [self, cat](float v) {
                                                   cat->SetAnchoredPosition({cat->anchoredPosition().x, v});
                                                   if (self) self->OnMove(v);
                                                 },
                                                 to, self->RaiseTime);
    tween->SetEase(self->ease);
    tween->OnComplete([self] {
      if (self) self->OnMoveEnd();
    });
    tween->SetLink(self->gameObject());
  })->SetLink(gameObject());
}

void TCRankItemView::OnMove(float y) {
  // The setter calls this on every step of the climb, and the flag _championStarted lets only the
  // first crossing through.
  if (_championStarted || !TopFlag) return;
  // The flag stands on the column like the cat, so their local heights compare.
  auto* flag = TopFlag->rectTransform();
  if (flag && y >= flag->anchoredPosition().y) StartChampion();
}

void TCRankItemView::OnMoveEnd() {
  if (LevelTxtNumber) LevelTxtNumber->SetText(std::to_string(_playerData.CurStepLevel));
  // A cat that reached the top without meeting the flag's height still
  // celebrates, so the reward path always runs.
  if (!_championStarted && _playerData.CurStepLevel >= StepLevelCount()) StartChampion();
}

// Reached from OnMove or OnMoveEnd. Opponents get the log line and the clip but stop there; the
// sound, the opened box and the close action belong to the player.
void TCRankItemView::StartChampion() {
  // Set before anything else, so the remaining steps of the climb and its end cannot start the
  // clip a second time.
  _championStarted = true;
  engine::Debug::Log(engine::Format("{0} {1}", Zelmo::TimedChallengeUI::kChampionLog, _playerData.Id));
  const float length = Zelmo::winstreak::PlayClip(ChampionAni.get(), _aniName);
  if (_playerData.IsNPC) return;
  Zelmo::winstreak::PlaySound(Zelmo::RewardFeedback::Sounds().Sound_TimedChallengeUserChampion);
  engine::Ref<TCRankItemView> self(this);
  auto finish = [self] {
    if (!self) return;
    SetShown(self->BoxOpenState, true);
    SetShown(self->BoxCloseState, false);
    // The action is taken out of the member before the call, so it cannot run twice and stays
    // valid even if it brings the column down.
    std::function<void()> action = std::move(self->_closeAction);
    self->_closeAction = {};
    if (action) action();
  };
  // A length of zero or less leaves nothing to wait for, so the box opens and the close action
  // runs immediately.
  if (length <= 0) {
    finish();
    return;
  }
  engine::TweenManager::DelayedCall(length, finish)->SetLink(gameObject());
}

}  // namespace UI::Window::TimedChallengeUI

namespace Zelmo {

using ScriptsCode::UI::EUIPanelName;
using UI::Window::TimedChallengeUI::TCRankItemView;

// ---- the race window ----

void TimedChallengeUI::InitWithData(EUIPanelName fromPanel, std::function<void()> closeAction) {
  _fromPanel = fromPanel;
  _closeAction = std::move(closeAction);
  if (auto* race = Race()) {
    _tcStepData = race->GetTimedChallengeUIDate();
    _hasData = true;
  }
}

void TimedChallengeUI::Init() {
  UI_WindowBase::Init();
  engine::Ref<TimedChallengeUI> self(this);
  if (Btn_Close) Btn_Close->onClick.Add([self] {
    if (self) self->Close(true);
  });
  if (Btn_Tip) Btn_Tip->onClick.Add([self] {
    if (!self) return;
    if (self->_tcController) self->_tcController->HideTip();
    ZelmoCoreEx::UI_Manager::GetInstance()->CreateAndAddWindowObject(
        TimedChallengeTip::NAME, "TopUI", ZelmoCoreEx::UI_Manager::UIAddType::eSuperposition, "");
  });
  if (Btn_TopBox) Btn_TopBox->onClick.Add([self] {
    if (self && self->_tcController && self->TopBoxTipRoot) self->_tcController->ShowTip(self->TopBoxTipRoot.get());
  });
  if (Btn_TouchCatch) Btn_TouchCatch->onClick.Add([self] {
    if (self && self->_tcController) self->_tcController->HideTip();
  });
  // Runs last, once the button handlers are in place. They are added here and not in OnShow, where
  // a repeated show would add them again.
  OnShow();
}

void TimedChallengeUI::OnShow() {
  UI_WindowBase::OnShow();
  // Covers a window shown before InitWithData was called. The stored callback is moved into the
  // call and lands back in the same member, so it is kept.
  if (!_hasData) InitWithData(_fromPanel, std::move(_closeAction));
  if (_tcController) _tcController->HideTip();
  Brantle::AdManager::Instance()->HideBanner();
  // Coming from a level result, the player gets no close or rules button: the window ends through
  // the reward path or the timer below.
  const bool fromLevel = _fromPanel == EUIPanelName::GameresultUI;
  if (Btn_Close) Btn_Close->gameObject()->SetActive(!fromLevel);
  if (Btn_Tip) Btn_Tip->gameObject()->SetActive(!fromLevel);
  RefreshCountdown();
  // Step counts from 0, so step 0 reads "Stage 1".
  if (text_stage) text_stage->SetText(engine::Format("Stage {0}", _tcStepData.Step + 1));

  // The player's column first, then the opponents in list order.
  _rankItemViews.clear();
  engine::Ref<TimedChallengeUI> self(this);
  // The list only points into _tcStepData, which must not be replaced during the loop; InitView
  // makes each column's own copy.
  std::vector<const TimedChallenge::TimedChallengePlayerData*> racers{&_tcStepData.UserData};
  for (const auto& npc : _tcStepData.NPCDataList) racers.push_back(&npc);
  for (size_t i = 0; i < racers.size() && i < RankRoot.size(); ++i) {
    // A skipped slot does not shift the others: racer i belongs to root i, and racers beyond the
    // last root get no column.
    if (!TCRankItem || !RankRoot[i]) continue;
    engine::GameObject* row = engine::Instantiate(*TCRankItem, RankRoot[i]->gameObject());
    auto* view = row ? row->GetComponent<TCRankItemView>() : nullptr;
    if (!view) continue;
    // The template is switched off after the loop, so a copy made on a later show may start
    // inactive.
    row->SetActive(true);
    std::function<void()> close;
    // Only the player, at index 0, gets a close action, so an opponent's win never opens the
    // reward popup.
    if (i == 0) close = [self] {
        if (self) self->GetReward();
      };
    view->InitView(*racers[i], _tcController.get(), std::move(close));
    _rankItemViews.emplace_back(view);
  }
  if (TCRankItem) TCRankItem->SetActive(false);

  // A step with a single reward shows one icon.
  const auto& rewards = _tcStepData.RewardList;
  auto& props = ScriptsCode::Manager::PropManager::Get();
  engine::Image* icons[] = {rewardicon1.get(), rewardicon2.get()};
  UIImageAutoSize* fits[] = {RewardImg1.get(), RewardImg2.get()};
  for (size_t i = 0; i < 2; ++i) {
    if (!icons[i]) continue;
    icons[i]->gameObject()->SetActive(i < rewards.size());
    if (i >= rewards.size()) continue;
    icons[i]->SetSprite(props.GetPropSprite(rewards[i]));
    // Fitting follows the sprite change, so the size is taken from the new picture.
    if (fits[i]) fits[i]->SetFitSize();
  }

  // The leader's flag: the highest level, the earlier column on ties.
  TCRankItemView* leader = nullptr;
  for (auto& view : _rankItemViews) {
    // Ranks by the level after the climb, so the flag is up before the cats arrive. With levels 3,
    // 5, 5 the strict comparison keeps the second column.
    if (view && (!leader || view->GetPlayerData().CurStepLevel > leader->GetPlayerData().CurStepLevel)) leader = view.get();
  }
  if (leader) leader->SetTopFlagChampion();

  if (fromLevel) {
    const bool playerWon = _tcStepData.UserData.CurStepLevel >= StepLevelCount();
    // The player's step win closes through its reward path; otherwise the window closes by itself.
    if (!playerWon) {
      // With the default timings the player's climb ends after 1.5 seconds, a 1 second wait plus a
      // 0.5 second rise, which leaves one more second before this closes the window at 2.5.
      engine::TweenManager::DelayedCall(CloseDelay, [self] {
        if (self) self->Close(true);
      })->SetLink(gameObject());
    }
  } else {
    winstreak::PlayClip(_openUIAni.get(), openUIAniName);
  }
}

// Called by the player's column once its champion clip is over. The window stays open behind the
// reward popup and closes from the popup's callback.
void TimedChallengeUI::GetReward() {
  ScriptsCode::LogServer::TimedChallenege_GetRewardTrace(_tcStepData.Step + 1);
  engine::Ref<TimedChallengeUI> self(this);
  ScriptsCode::Manager::UIPopupManager::Instance()->OpenPropBoxUIs(
      _tcStepData.RewardList,
      [self] {
        if (self) self->Close(true);
      },
      false);
}

void TimedChallengeUI::RefreshCountdown() {
  if (txt_LeftTime) txt_LeftTime->SetText(Countdown());
}

// Refreshes the text about once a second. Dropping the overshoot, such as 0.02 at 1.02, does no
// harm, because the countdown is worked out afresh from the reset time.
void TimedChallengeUI::Update() {
  timeCounter += engine::Time::deltaTime();
  if (timeCounter < 1) return;
  timeCounter = 0;
  RefreshCountdown();
}

// The message goes out on every close, whether or not a cat climbed, and before the callback, so
// its listeners act before whoever opened the window.
void TimedChallengeUI::OnClose() {
  ScriptsCode::Message::MessageHandler::Dispatch(ScriptsCode::Message::MessageType::OnTimedChallengeAniFinished);
  std::function<void()> action = std::move(_closeAction);
  _closeAction = {};
  if (action) action();
  UI_WindowBase::OnClose();
}

// Drops references only; the step snapshot, _hasData and the close callback keep their values.
void TimedChallengeUI::ClearUIComponents() {
  TCRankItem = {};
  RankRoot.clear();
  rewardicon1 = {};
  rewardicon2 = {};
  RewardImg1 = {};
  RewardImg2 = {};
  text_stage = {};
  txt_LeftTime = {};
  Btn_Close = {};
  Btn_Tip = {};
  Btn_TopBox = {};
  Btn_TouchCatch = {};
  TopBoxTipRoot = {};
  _tcController = {};
  _rankItemViews.clear();
  _openUIAni = {};
}

// ---- the join offer ----

void TimedChallengePopupUI::Init() {
  UI_WindowBase::Init();
  engine::Ref<TimedChallengePopupUI> self(this);
  if (Btn_Close) Btn_Close->onClick.Add([self] {
    if (self) self->Close(true);
  });
  if (Btn_Start) Btn_Start->onClick.Add([self] {
    if (self) self->OnStart();
  });
  OnShow();
}

void TimedChallengePopupUI::OnShow() {
  UI_WindowBase::OnShow();
  // Without a race the first step is marked as current.
  const int step = Race() ? Race()->GetCurStep() : 0;
  // With step 1 of three slots, slot 1 shows its selected object while 0 and 2 show the unselected
  // ones. The bounds check allows SelectRoot to be the shorter list.
  for (size_t i = 0; i < UnSelectRoot.size(); ++i) {
    const bool current = static_cast<int>(i) == step;
    if (i < SelectRoot.size()) SetShown(SelectRoot[i], current);
    SetShown(UnSelectRoot[i], !current);
  }
  RefreshCountdown();
  if (engine::SkeletonGraphic* rig = character.get(); rig && rig->IsValid()) {
    rig->state()->ClearTracks();
    rig->skeleton()->SetToSetupPose();
    // The entrance may end after the rig has gone, so the callback tests this reference before
    // starting the looping idle.
    engine::Ref<engine::SkeletonGraphic> weak(rig);
    ScriptsCode::UI::RigUtil::PlayRig(rig, "appear", 0, false, engine::Delegate<>([weak] {
                                        if (weak) ScriptsCode::UI::RigUtil::PlayRig(weak.get(), 0, "idle", true);
                                      }));
    rig->Update(0);
  }
}

// Joins first, so that the snapshot InitWithData takes for the race window is read after the join.
// The offer stays open underneath and is closed by the callback from the race window's OnClose.
void TimedChallengePopupUI::OnStart() {
  ScriptsCode::LogServer::TraceButtonClick("timedChallengestart");
  if (auto* race = Race()) race->JoinTheActivity();
  engine::Ref<TimedChallengePopupUI> self(this);
  auto* window = ZelmoCoreEx::UI_Manager::GetInstance()->CreateAndAddWindowByName<TimedChallengeUI>(
      TimedChallengeUI::NAME, "PopupUI", ZelmoCoreEx::UI_Manager::UIAddType::eSuperposition, "");
  // With no race window there is nobody to call back, so the offer closes itself.
  if (!window) {
    Close(true);
    return;
  }
  window->InitWithData(EUIPanelName::MainUI, [self] {
    // The offer may already have been closed by other means when the race window ends, hence the
    // second test.
    if (self && !self->IsClosed()) self->Close(true);
  });
}

void TimedChallengePopupUI::RefreshCountdown() {
  if (txt_LeftTime) txt_LeftTime->SetText(Countdown());
}

void TimedChallengePopupUI::Update() {
  timeCounter += engine::Time::deltaTime();
  if (timeCounter < 1) return;
  timeCounter = 0;
  RefreshCountdown();
}

// Same hand-over as in the race window: the member is emptied before the call, so the callback
// cannot run again.
void TimedChallengePopupUI::OnClose() {
  std::function<void()> action = std::move(_closeAction);
  _closeAction = {};
  if (action) action();
  UI_WindowBase::OnClose();
}

void TimedChallengePopupUI::ShowLog(const std::string& text) const {
  engine::Debug::Log("[ TimedChallengePopupUI:]" + text);
}

void TimedChallengePopupUI::ClearUIComponents() {
  SelectRoot.clear();
  UnSelectRoot.clear();
  character = {};
  txt_LeftTime = {};
  Btn_Close = {};
  Btn_Start = {};
}

// ---- the quit dialogs' rows ----

void TCLoseRankItemView::RefreshView(const TimedChallenge::TimedChallengePlayerData& data, int rankNumber) {
  RefreshViewWithOverrideLevel(data, rankNumber, data.CurStepLevel);
}

// Takes the level to show apart from the data, so a caller can choose the number without editing
// the racer.
void TCLoseRankItemView::RefreshViewWithOverrideLevel(const TimedChallenge::TimedChallengePlayerData& data,
                                                      int rankNumber, int displayLevel) {
  // PlayLoseAnimation finds the row again by this Id.
  Id = data.Id;
  if (_rankNumberImage) {
    // Rank 1 gives the name "tc_jiesuan_rank1". If the atlas has no such sprite, the old picture
    // and size stay.
    auto sprite = GameResourceManager::I()->GetSpriteFromLocalSpriteAtlas(
        ScriptsCode::Common::PathString::TimedChallengeAtlas, _rankNumberSpriteNamePrefix + std::to_string(rankNumber));
    if (sprite) {
      _rankNumberImage->SetSprite(sprite);
      _rankNumberImage->SetNativeSize();
    }
  }
  const bool npc = data.IsNPC;
  // Level 3 on a ladder of 5 reads "3/5".
  const std::string level = engine::Format("{0}/{1}", displayLevel, StepLevelCount());
  // The player and opponent versions of each label share one row, and only the version matching
  // IsNPC is switched on.
  if (_rankNPCNameTxt) {
    _rankNPCNameTxt->gameObject()->SetActive(npc);
    _rankNPCNameTxt->SetText(data.Name);
  }
  if (_rankUserNameTxt) {
    _rankUserNameTxt->gameObject()->SetActive(!npc);
    _rankUserNameTxt->SetText(data.Name);
  }
  if (_rankNPCLevelTxt) {
    _rankNPCLevelTxt->gameObject()->SetActive(npc);
    _rankNPCLevelTxt->SetText(level);
  }
  if (_rankUserLevelTxt) {
    _rankUserLevelTxt->gameObject()->SetActive(!npc);
    _rankUserLevelTxt->SetText(level);
  }
  SetShown(NPCBgObj, npc);
  SetShown(NPCLevelbgObj, npc);
  SetShown(PlayerBgObj, !npc);
  SetShown(PlayerLevelbgObj, !npc);
  SetHead(_headImg.get(), data.IconId);
}

// Works on copies, so setting the player to 0 does not touch the caller's data. With the player at
// 3 and opponents at 4, 3 and 1, the order is 4, player, 3, 1; with playerAtZero it becomes 4, 3,
// 1, player. An opponent also at 0 would still come after the player.
std::vector<TimedChallenge::TimedChallengePlayerData> TCLoseRankController::Order(
    const TimedChallenge::TimedChallengeStepData& data, bool playerAtZero) {
  std::vector<TimedChallenge::TimedChallengePlayerData> racers{data.UserData};
  // Must happen before the sort, while the player is still the front element.
  if (playerAtZero) racers.front().CurStepLevel = 0;
  racers.insert(racers.end(), data.NPCDataList.begin(), data.NPCDataList.end());
  // Stable: the player (first) before opponents on equal levels, opponents in list order.
  std::stable_sort(racers.begin(), racers.end(),
                   [](const auto& a, const auto& b) { return a.CurStepLevel > b.CurStepLevel; });
  return racers;
}

void TCLoseRankController::ClearRows() {
  for (auto& row : _rankItemsView) {
    if (row) engine::GameObject::Destroy(row->gameObject());
  }
  _rankItemsView.clear();
}

void TCLoseRankController::RefreshPlayerView(const TimedChallenge::TimedChallengeStepData& tcStepData) {
  ClearRows();
  const auto racers = Order(tcStepData, false);
  for (size_t i = 0; i < racers.size() && i < _rankRoots.size(); ++i) {
    if (!_rankItem || !_rankRoots[i]) continue;
    // Rows sit on the panel, so they can slide between the slots.
    engine::GameObject* row = engine::Instantiate(*_rankItem, gameObject());
    auto* view = row ? row->GetComponent<TCLoseRankItemView>() : nullptr;
    if (!view) continue;
    row->SetActive(true);
    // The slot's anchored position is copied as it is, so rows and slots need matching anchors and
    // a common parent frame to line up.
    row->rectTransform()->SetAnchoredPosition(_rankRoots[i]->anchoredPosition());
    view->RefreshView(racers[i], static_cast<int>(i) + 1);
    _rankItemsView.emplace_back(view);
  }
  if (_rankItem) _rankItem->SetActive(false);
}

// Slides the rows from RefreshPlayerView into the order they have with the player at 0. It builds
// no rows itself, so without that earlier call it finds nothing to move.
void TCLoseRankController::PlayLoseAnimation(const TimedChallenge::TimedChallengeStepData& tcStepData,
                                             std::function<void()> onComplete) {
  winstreak::PlaySound(RewardFeedback::Sounds().Sound_TimedChallengeUserLoseLevel);
  const auto racers = Order(tcStepData, true);
  int moving = 0;
  for (size_t i = 0; i < racers.size() && i < _rankRoots.size(); ++i) {
    const auto& racer = racers[i];
    // Ids must differ between racers, because the first match is taken.
    auto it = std::find_if(_rankItemsView.begin(), _rankItemsView.end(),
                           [&racer](const auto& view) { return view && view->Id == racer.Id; });
    if (it == _rankItemsView.end() || !_rankRoots[i]) continue;
    engine::Ref<TCLoseRankItemView> view = *it;
    engine::RectTransform* rect = view->gameObject()->rectTransform();
    // Only x is animated, so the slots are expected to lie side by side at one height.
    const float x = _rankRoots[i]->anchoredPosition().x;
    const int rank = static_cast<int>(i) + 1;
    const int level = racer.IsNPC ? racer.CurStepLevel : 0;
    auto tween = engine::TweenManager::To<float>([rect] { return rect->anchoredPosition().x; },
                                                 [rect](float v) { rect->SetAnchoredPosition({v, rect->anchoredPosition().y}); },
                                                 x, _animationDuration);
    tween->SetEase(_animationEase);
    tween->OnComplete([view, racer, rank, level, onComplete] {
      // Rank number and level change only when the row arrives, so the old standing stays readable
      // during the slide.
      if (view) view->RefreshViewWithOverrideLevel(racer, rank, level);
      if (onComplete) onComplete();
    });
    tween->SetLink(view->gameObject());
    ++moving;
  }
  // Nothing to move: the dialog goes on at once.
  if (moving == 0 && onComplete) onComplete();
}

void TCLoseRankController::OnDestroy() { ClearRows(); }

}  // namespace Zelmo
