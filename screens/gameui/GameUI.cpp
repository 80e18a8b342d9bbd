/*
 * Runs the in-level screen: it draws the HUD, sells and spends the three props, shows the loss
 * tips and resets itself on restart. Init binds the buttons, subscribes to the game's messages and
 * shows the HUD; after that clicks and messages drive it until OnDestroy removes the
 * subscriptions. A prop press goes from OnClickProp, which finds a way to pay, to UseProp, which
 * has the prop store act on the board. IsLoseState, isLockProp and gameMode are shared state, so
 * they must be set before the refresh methods that read them. RegisterTemplate builds the widgets
 * those methods work on.
 */
#include "screens/gameui/GameUI.h"

#include <algorithm>

#include "collections/magicpotion/CollectionComponent.h"
#include "collections/magicpotion/MagicPotionTemplates.h"
#include "core/message/MessageHandler.h"
#include "core/rig/RigUtil.h"
#include "economy/CoinUIComponent.h"
#include "economy/EconomyTemplates.h"
#include "economy/PropManager.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/routine/Waits.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/text/Format.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/save/UserStoreData.h"
#include "game/state/DebugManager.h"
#include "modes/dailychallenge/DailyChallengeManager.h"
#include "modes/dailychallenge/DailyChallengeTexts.h"
#include "modes/limitedtime/LimitedTimeLevelManager.h"
#include "game/state/GameManager.h"
#include "puzzle/board/PipeManager.h"
#include "runtime/assets/GameResourceManager.h"
#include "core/util/PathString.h"
#include "runtime/config/GameConstConfigs.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "ui/framework/EUIPanelName.h"
#include "screens/GameUIHelper.h"
#include "screens/PlayableFlow.h"
#include "screens/ScreenData.h"
#include "screens/shop/SimpleShopUI.h"
#include "screens/gameui/BoardPropLinks.h"
#include "screens/gameui/LimitedTimeComponentControl.h"
#include "screens/gameui/SpecialLevelHud.h"
#include "screens/setting/SettingUI.h"
#include "services/ab/GameABTestManager.h"
#include "services/ads/AdManager.h"
#include "services/analytics/LogServer.h"
#include "ui/art/Art.h"
#include "ui/components/LinkAnimationComponent.h"
#include "ui/components/SafeAreaDock.h"
#include "ui/components/SpecialLevel1TeachFingerController.h"
#include "ui/components/TeachFingerNewController.h"
#include "ui/framework/UI_Manager.h"

namespace Zelmo {

using ScriptsCode::LogServer;
using ScriptsCode::PropType;
using ScriptsCode::Manager::GameUIHelper;
using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;
using ZelmoCoreEx::UI_Manager;

namespace {

Brantle::GameABTestManager& AB() { return *Brantle::GameABTestManager::Instance(); }

// An unset reference is skipped, so callers can pass optional widgets without checking them first.
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

void SetAllShown(const std::vector<engine::Ref<engine::GameObject>>& list, bool shown) {
  for (const auto& go : list) SetShown(go, shown);
}

// OnClickProp adds a digit to this stem for the way the use was paid: 1 from stock, 2 with coins,
// 3 by advertisement. A tap bought with coins is logged as tap2.
const char* TraceStem(PropType type) {
  switch (type) {
    case PropType::RollBack: return "rollback";
    case PropType::Tap: return "tap";
    default: return "addPipe";
  }
}

// Types other than RollBack and Tap fall to add-pipe, as they do in TraceStem, WidgetsOf and
// UseProp.
Brantle::RewardAdPosition AdPlaceOf(PropType type) {
  switch (type) {
    case PropType::RollBack: return Brantle::RewardAdPosition::GetRollBackProp;
    case PropType::Tap: return Brantle::RewardAdPosition::GetTapProp;
    default: return Brantle::RewardAdPosition::GetAddPipeProp;
  }
}

}  // namespace

// ---- rules -------------------------------------------------------------------------------

bool GameUI::ComputePropLock(int level, bool bigPipeFirstLevel) { return bigPipeFirstLevel ? level == 1 : level < 4; }

// The add-pipe price climbs only under price configuration 1: the first purchase costs price 1,
// the second price 2 and later ones price 3. The step is _addPipePriceCount, which OnClickProp
// caps at 2 and RestartRefresh sets back to 0. After either change the badge has to be refreshed,
// since it shows whatever this returned last.
int GameUI::GetPropCoinPrice(PropType type) const {
  const auto& consts = screendata::Consts();
  switch (type) {
    case PropType::RollBack:
      return consts.rollBackProp_Price;
    case PropType::Tap:
      return consts.tapProp_Price;
    case PropType::AddPipe:
      if (AB().GetGameAddPropPriceABConfig() != 1) return consts.appPipeProp_Price1;
      return _addPipePriceCount <= 0   ? consts.appPipeProp_Price1
             : _addPipePriceCount == 1 ? consts.appPipeProp_Price2
                                       : consts.appPipeProp_Price3;
    default:
      return 0;
  }
}

GameUI::PropWidgets& GameUI::WidgetsOf(PropType type) {
  switch (type) {
    case PropType::RollBack: return rollBack;
    case PropType::Tap: return tap;
    default: return addPipe;
  }
}

// Looked up again on each call instead of being kept. The result is null when there is no board or
// it is of another kind, so callers have to check it.
ScriptsCode::Pipe::PipeManager* GameUI::Board() const {
  return dynamic_cast<ScriptsCode::Pipe::PipeManager*>(GameManager::FindBoard().get());
}

// Chooses the badge by the same tests, in the same order, as OnClickProp, so the button tells what
// a press will do. With none owned, a price of 100 and 120 coins, the price shows; with 80 coins
// the advertisement badge does. Change the two methods together.
void GameUI::UpdatePropUI(PropType type) {
  auto& props = screendata::Props();
  PropWidgets& w = WidgetsOf(type);
  const int owned = props.GetPropCount(type);
  const int coins = props.GetPropCount(PropType::Gold);
  const int price = GetPropCoinPrice(type);
  SetShown(w.info, owned > 0 && !isLockProp);
  if (w.count) w.count->SetText(std::to_string(owned));
  if (w.price) w.price->SetText(std::to_string(price));
  // Owned stock needs only its count, and a locked button shows no badge, so price and
  // advertisement are both hidden here.
  if (owned > 0 || isLockProp) {
    SetShown(w.coin, false);
    SetShown(w.ad, false);
    return;
  }
  // When the shop route is on, add-pipe keeps its price even if the coins are short, because a
  // press then opens the shop and not an advertisement.
  if (type == PropType::AddPipe && AB().GetGoToShopType() > 0) {
    SetShown(w.coin, true);
    SetShown(w.ad, false);
    return;
  }
  SetShown(w.coin, coins >= price);
  SetShown(w.ad, coins < price);
}

void GameUI::RefreshAllPropUI() {
  UpdatePropUI(PropType::RollBack);
  UpdatePropUI(PropType::Tap);
  UpdatePropUI(PropType::AddPipe);
}

// The lock wins over usability: a locked button cannot be pressed and its greyed cover stays
// hidden, leaving the lock cover alone on the tile.
void GameUI::SetButtonState(PropWidgets& w, bool usable) {
  if (w.button) w.button->SetInteractable(usable && !isLockProp);
  SetShown(w.unUse, !usable && !isLockProp);
}

void GameUI::UpdateRollBackState(bool usable) { SetButtonState(rollBack, usable); }

// A missing board counts as not usable, so this has to run again once the board exists. ShowHud
// does that in its appear callback.
void GameUI::UpdateTapState() {
  auto* board = Board();
  SetButtonState(tap, board && board->IsCanUseTapProp());
}

// Only the normal and limited-time modes allow this prop. With afterRestart the board's pipe limit
// is not asked at all. The result is kept in addPipeUsable_ because SetLoseState needs it later to
// decide on the add-pipe hint.
void GameUI::UpdateAddPipeState(bool afterRestart) {
  auto* board = Board();
  const bool mode = gameMode == GameMode::Normal || gameMode == GameMode::SpecialLevel_LimitedTime;
  addPipeUsable_ = mode && (afterRestart || (board && !board->IsMaxAddPipeCount()));
  SetButtonState(addPipe, addPipeUsable_);
}

// This only takes things away from the buttons: when the props are not locked, each button keeps
// the state SetButtonState gave it, and only the two lock lists are switched.
void GameUI::ApplyPropLock() {
  for (PropWidgets* w : {&rollBack, &tap, &addPipe}) {
    if (w->button && isLockProp) w->button->SetInteractable(false);
    if (isLockProp) {
      SetShown(w->info, false);
      SetShown(w->coin, false);
      SetShown(w->ad, false);
      SetShown(w->unUse, false);
    }
  }
  SetAllShown(prop_Lock, isLockProp);
  SetAllShown(prop_UnLock, !isLockProp);
}

// ---- props -------------------------------------------------------------------------------

void GameUI::OnClickProp(PropType type) {
  // The ways to pay are tried in a fixed order: owned stock, coins, the shop for add-pipe when
  // that route is on, and last a rewarded advertisement. Bought and rewarded props are first added
  // to the stock, so using them takes the same path through UseProp as an owned one.
  SetShown(failAnimation, false);
  auto& props = screendata::Props();
  const std::string stem = TraceStem(type);
  if (props.GetPropCount(type) > 0) {
    LogServer::TraceButtonClick(stem + "1");
    UseProp(type);
    // An undo can change what the pipes hold, so whether a tap is possible is read again.
    if (type == PropType::RollBack) UpdateTapState();
    return;
  }
  const int price = GetPropCoinPrice(type);
  if (props.GetPropCount(PropType::Gold) >= price) {
    // The price was read above, so this purchase is still charged at the old step. Going from 0 to
    // 1 here means the player pays price 1 now and UpdatePropUI then shows price 2. Raising the
    // count before the price is read would charge the dearer step at once.
    if (type == PropType::AddPipe) _addPipePriceCount = std::min(2, _addPipePriceCount + 1);
    props.UseProp(PropType::Gold, price);
    props.AddProp(type, 1, ScriptsCode::GameEnum::EFromPlace::None);
    RefreshCoinInfo();
    UpdatePropUI(type);
    UseProp(type);
    LogServer::TraceButtonClick(stem + "2");
    LogServer::UseCoinForLifeOrPropTrace(type, price);
    return;
  }
  // Coins are short at this point. The callback given to the shop only refreshes the badges and
  // the coin counter; it does not use the prop, so the player has to press the button again.
  if (type == PropType::AddPipe && AB().GetGoToShopType() > 0) {
    engine::Ref<GameUI> self(this);
    SimpleShopUI::Open("TopUI", [self] {
      if (!self) return;
      self->UpdatePropUI(PropType::RollBack);
      self->UpdatePropUI(PropType::Tap);
      self->UpdatePropUI(PropType::AddPipe);
      self->RefreshCoinInfo();
    }, {});
    return;
  }
  // Undo and tap log the press before the advertisement is asked for, while add-pipe logs only in
  // the reward callback. So addPipe3 counts rewards given, and rollback3 and tap3 count presses.
  if (type != PropType::AddPipe) LogServer::TraceButtonClick(stem + "3");
  engine::Ref<GameUI> self(this);
  Brantle::AdManager::Instance()->ShowRewardVideo(
      AdPlaceOf(type),
      [self, type, stem] {
        // The reward may arrive after this screen has gone. The prop is added to the store before
        // that check, so the player keeps it either way; only the badge and the immediate use need
        // the screen.
        screendata::Props().AddProp(type, 1, ScriptsCode::GameEnum::EFromPlace::None);
        if (!self) return;
        self->UpdatePropUI(type);
        if (type == PropType::AddPipe) LogServer::TraceButtonClick(stem + "3");
        self->UseProp(type);
      },
      {});
}

void GameUI::UseProp(PropType type) {
  switch (type) {
    case PropType::RollBack: UseRollBack(); break;
    case PropType::Tap: UseTap(); break;
    default: UseAddPipe(); break;
  }
}

void GameUI::CountLostAttempt() { GameManager::Instance()->UpdateDifficultyLevelLostTimes(); }

void GameUI::UseRollBack() {
  // A refused undo leaves the screen as it was, with no refresh and no sound.
  if (!screendata::Props().TryUseProp_RollBack()) return;
  if (IsLoseState) {
    if (auto* board = Board()) {
      // Taking a move back may lift the loss, so the board is asked again. If it is still lost,
      // the attempt is counted once more and the tips are set again; otherwise SetLoseState(false)
      // takes them away.
      const bool lost = board->model().CheckLose();
      if (lost) CountLostAttempt();
      board->model().UpdateLeftStep(lost);
      SetLoseState(lost);
    }
  }
  UpdatePropUI(PropType::RollBack);
  screendata::PlaySound(screendata::Sounds().waterBack);
}

// Opens tap mode, which ends in one of two ways. When the board reports the tap done, OnTapEnd
// takes one from the stock; when the player backs out, CancelTap leaves without that step.
void GameUI::UseTap() {
  if (!screendata::Props().TryUseTapProp()) return;
  auto* board = Board();
  SetShown(TapRoot, true);
  UpdatePropUI(PropType::Tap);
  // Both ways out of tap mode set this back to true, and a new one would have to do the same.
  if (board) board->SetUnUseTapPipeState(false);
  // Only the tips are hidden. IsLoseState keeps its value, so OnTapEnd can still tell whether the
  // tap was used to get out of a loss.
  SetShown(Image_bg_Dead, false);
  SetShown(Top, false);
  SetShown(Bottom, false);
  if (board) board->UseTapProp();
}

void GameUI::OnTapEnd() {
  auto* board = Board();
  SetShown(TapRoot, false);
  if (board) board->SetUnUseTapPipeState(true);
  // The charge is made here and not on entering tap mode, so the badge refresh at the end of this
  // method shows the lowered count.
  screendata::Props().UseProp(PropType::Tap, 1);
  SetShown(Top, true);
  SetShown(Bottom, true);
  const bool lost = board && board->model().CheckLose();
  // A screen already in the loss state has its tips set or cleared at once. A loss first found
  // after this tap goes through LossFlow instead, with its wait and its animation. Either way a
  // lost board counts as one more attempt.
  if (IsLoseState) {
    SetLoseState(lost);
    if (lost) CountLostAttempt();
  } else if (lost) {
    StartCoroutine(LossFlow());
    CountLostAttempt();
  }
  if (board) board->model().UpdateLeftStep(lost);
  UpdatePropUI(PropType::Tap);
}

void GameUI::CancelTap() {
  auto* board = Board();
  if (board) {
    board->SetUnUseTapPipeState(true);
    // OnTapEnd does not run on this path, so the model's flag is cleared by hand.
    board->model().IsUseingTapProp = false;
  }
  SetShown(TapRoot, false);
  SetShown(Top, true);
  SetShown(Bottom, true);
}

// A pipe that was added ends the loss state without asking CheckLose, unlike an undo or a tap,
// which both look at the board again. When no pipe could be added, the loss state and the button
// stay as they were.
void GameUI::UseAddPipe() {
  const bool added = screendata::Props().TryAddPipe();
  if (auto* board = Board()) board->model().UpdateLeftStep(false);
  if (!added) return;
  if (IsLoseState) SetLoseState(false);
  UpdatePropUI(PropType::AddPipe);
  // The pipe just added may have been the last one allowed, so the button's state is read from the
  // board again.
  UpdateAddPipeState(false);
}

// ---- loss, win, restart ----------------------------------------------------------------------

void GameUI::SetLoseState(bool on) {
  // Stored before anything is shown or hidden. LossFlow, UseRollBack, OnTapEnd and UseAddPipe test
  // this flag to tell a loss already on screen from a new one.
  IsLoseState = on;
  if (!on) {
    SetAllShown(deadTipsObjects, false);
    SetAllShown(deadTipsObjects_Restart, false);
    SetShown(_teachUseAddPipeGuideObj, false);
    SetShown(failAnimation, false);
    return;
  }
  // In the Dead state only the restart tips come up: the return skips the ordinary tips, the
  // add-pipe hint and the fail animation.
  if (GameManager::Instance()->GameState == GameStatus::Dead) {
    SetAllShown(deadTipsObjects_Restart, true);
    return;
  }
  SetAllShown(deadTipsObjects, true);
  // The hint appears only when pressing add-pipe is possible: the prop must be usable and its
  // greyed cover must not be showing. A button that has no cover counts as uncovered.
  SetShown(_teachUseAddPipeGuideObj, addPipeUsable_ && !(addPipe.unUse && addPipe.unUse->activeSelf()));
  if (AB().IsShowGameFailCatAnim() && failAnimation) PlayFailAnimation();
}

void GameUI::PlayFailAnimation() {
  failAnimation->SetActive(true);
  auto* rig = failAnimation->GetComponent<engine::SkeletonGraphic>();
  if (!rig || !rig->state()) return;
  // "show" once, then "stand" for as long as the tips stay up.
  ScriptsCode::UI::RigUtil::ClearRig(rig, 0);
  // The looping clip is queued behind this one on track 0, so it is added only when this one has
  // started.
  if (!ScriptsCode::UI::RigUtil::PlayRig(rig, kFailShow, 0, false)) return;
  rig->state()->AddAnimation(0, kFailStand, true, 0);
  // A step of zero time puts the rig into its first pose now, without waiting for the next frame.
  rig->Update(0);
}

engine::Routine GameUI::LossFlow() {
  // Touches are blocked for the length of the wait, so no prop or button can be pressed between
  // the failure and its tips. The flag beside it records that this screen holds the block, and the
  // two must change together because OnDestroy relies on it.
  UI_Manager::GetInstance()->ShieldToushes(true);
  lossShieldOn_ = true;
  co_await engine::WaitSeconds(delayTime_ShowLostTips);
  UI_Manager::GetInstance()->ShieldToushes(false);
  lossShieldOn_ = false;
  // The animation marks the step into a loss, so it is left out when the tips are already up.
  // SetLoseState follows in both cases, and it must come after this test because it raises the
  // flag being tested.
  if (!IsLoseState && DeadPlayable) PlayThen(DeadPlayable.get(), {});
  SetLoseState(true);
}

void GameUI::OnGameFail() { StartCoroutine(LossFlow()); }

void GameUI::OnGameWin() { SetUIMaskState(true); }

void GameUI::SetUIMaskState(bool state) { SetShown(UIMask, state); }

// Reads the widget and not IsLoseState. While a tap is being used the tips are hidden, so the
// answer is false then even though the loss state is still on.
bool GameUI::IsGameLoseState() const { return Image_bg_Dead && Image_bg_Dead->activeSelf(); }

void GameUI::TryShowCleanMarkBtnGuide() {
  auto* user = screendata::User();
  auto* board = Board();
  // The guide needs the button switched on in the test settings, a loaded user record that has not
  // seen it yet, and, on the next line, a level with marked water. This method reads the seen flag
  // but does not set it.
  if (!AB().IsSettingUIShowMarkWaterBtn() || !user || user->isShowedCleanMarkBtnGuide) return;
  if (!board || !board->model().IsCurrentLevelHaveMarkWater()) return;
  // The guide belongs to the tutorials, above this screen: opened by its name.
  UI_Manager::GetInstance()->CreateAndAddWindowByName<ZelmoCoreEx::UI_WindowBase>(kCleanMarkGuide, "PopupUI",
                                                                                 UI_Manager::UIAddType::eSuperposition);
}

void GameUI::OnRestart(bool delay) { StartCoroutine(RestartRefresh(delay)); }

// Handled like a restart without the delay, so the lock, the title and the prop states are all
// read afresh.
void GameUI::OnGetServerDataFinish_InGame() { StartCoroutine(RestartRefresh(false)); }

engine::Routine GameUI::RestartRefresh(bool delay) {
  GameManager* game = GameManager::Instance();
  // Worked out first because the badge and button refreshes below read it. With the big-pipe first
  // level only level 1 is locked; without it the props stay locked through level 3 and open at
  // level 4.
  isLockProp = ComputePropLock(game->currentLevel, AB().IsUseSpecialLevel_Level1());
  // The price step belongs to one attempt. The badge is refreshed right after it, or it would go
  // on showing the dearer price.
  _addPipePriceCount = 0;
  UpdatePropUI(PropType::AddPipe);
  SetUIMaskState(false);
  RefreshUI(true);
  auto* board = Board();
  engine::GameObject* boardObject = board && board->boardRoot() ? board->boardRoot()->gameObject() : nullptr;
  // Hidden here and shown again after the wait. An exit added between the two would leave the
  // board invisible.
  if (boardObject) boardObject->SetActive(false);
  if (delay) co_await engine::WaitSeconds(delayTime_PlayRestart);
  if (boardObject) boardObject->SetActive(true);
  if (txt_Teachtips) txt_Teachtips->gameObject()->SetActive(false);
  engine::Ref<GameUI> self(this);
  std::function<void()> teach = [self] {
    if (self) self->RunTeachTexts();
  };
  PlayThen(RestartPlayable.get(), teach);
  screendata::PlaySound(screendata::Sounds().Sound_game_entry);
  // With true the pipe limit is not asked, so in the modes that allow it add-pipe counts as usable
  // straight after a restart.
  UpdateAddPipeState(true);
  UpdateTapState();
  ApplyPropLock();
  RefreshAllPropUI();
}

// ---- teaching ------------------------------------------------------------------------------------

void GameUI::SetTeachTips(const std::string& term, bool show) {
  if (!txt_Teachtips) return;
  // An empty term keeps the old text, so a caller that only wants to hide the tips does not need
  // to name one.
  if (!term.empty()) txt_Teachtips->SetText(screendata::Text(term));
  txt_Teachtips->gameObject()->SetActive(show);
}

void GameUI::RunTeachTexts() {
  // Outside the normal mode this returns without touching the tips. In it, the hook decides what
  // is shown, and with no hook installed an old tip is hidden.
  if (gameMode != GameMode::Normal) return;
  if (ShowTeachTextsHook) {
    ShowTeachTextsHook(*this);
  } else {
    SetTeachTips({}, false);
  }
}

void GameUI::OnTeach1Text(bool show) {
  // Hiding works with or without the hook; showing does nothing until Teach1TextHook is installed.
  if (!show) {
    SetTeachTips({}, false);
    return;
  }
  if (Teach1TextHook) Teach1TextHook(*this);
}

// ---- display ----------------------------------------------------------------------------------------

void GameUI::RefreshCoinInfo() {
  if (CoinUI) CoinUI->RefreshCoinDisplay();
  if (CoinUI_Special) CoinUI_Special->RefreshCoinDisplay();
}

// The coin counter, the restart button and the preview button overlap at the right end of the top
// bar, so at most one of them is shown. The preview comes first if it applies; otherwise a test
// setting chooses between restart and coins. Modes other than normal and daily challenge show none
// of the three.
void GameUI::SetTopUIState() {
  const bool normal = gameMode == GameMode::Normal;
  auto showOnly = [this](bool coin, bool restart, bool preview) {
    if (CoinUI) CoinUI->gameObject()->SetActive(coin);
    if (Btn_Restart) Btn_Restart->gameObject()->SetActive(restart);
    if (Btn_GameContentPreview) Btn_GameContentPreview->gameObject()->SetActive(preview);
  };
  // Asked every time, pressed or not: the question also clears the pressed
  // flag once the content has opened, so the next preview shows again.
  const TopPreviewData data = TopPreviewHook ? TopPreviewHook(GameManager::Instance()->currentLevel) : TopPreviewData{};
  if (!normal && gameMode != GameMode::DailyChallenge) {
    showOnly(false, false, false);
    return;
  }
  const auto* user = screendata::User();
  if (normal && user && !user->isClickPreviewBtn && AB().GetGameContentPreviewABConfig() == 1) {
    // Step 0 means there is nothing to preview, and the choice falls through to restart or coins
    // below. The same happens when there is no user record.
    if (data.TeachStep != 0) {
      if (Img_Preview) {
        using ScriptsCode::Common::PathString;
        Img_Preview->SetSprite(GameResourceManager::I()->GetSpriteFromLocalSpriteAtlas(PathString::TeachAtlas,
                                                                                       data.IconName));
        Img_Preview->SetPreserveAspect(true);
      }
      if (Txt_UnlockLevel) Txt_UnlockLevel->SetText(engine::Format("Lv{0}", data.ContentOpenLevel));
      showOnly(false, false, true);
      return;
    }
  }
  if (AB().IsShowRestartBtnAndroid() == 1) {
    showOnly(false, true, false);
  } else {
    showOnly(true, false, false);
  }
}

// Sets the HUD for the current level and mode, both on opening and on restart. isRestart is only
// handed on to RefreshSpecialLevelUI, where it decides between restarting the limited-time panel
// and setting it up.
void GameUI::RefreshUI(bool isRestart) {
  GameManager* game = GameManager::Instance();
  const int level = game->currentLevel;
  // A challenge day is named by its date, not by the level it does not advance.
  const std::string title = gameMode == GameMode::DailyChallenge
                                ? DailyChallengeTexts::MonthAndDay(DailyChallengeManager::Instance()->curSelectDay)
                                : engine::Format("Level {0}", level);
  for (auto& text : txtLevels) {
    if (text) text->SetText(title);
  }
  // In the normal mode levels such as 10 and 20 carry the hard tag, while 15 does not.
  SetShown(HardRoot, level % 10 == 0 && gameMode == GameMode::Normal);
  // The title shows on a challenge day too, with its date.
  SetAllShown(normalLevelMode, game->IsNormalLevel() || gameMode == GameMode::DailyChallenge);
  SetAllShown(goldLevelMode, game->IsSpecialLevel_Gold());
  SetAllShown(limitedTimeLevelMode, gameMode == GameMode::SpecialLevel_LimitedTime);
  SetLoseState(false);
  // Undo is shown as usable until a BackPropStateChange message says otherwise.
  UpdateRollBackState(true);
  SetUIMaskState(false);
  SetTopUIState();
  SetShown(SkipArea, GameManager::IsSpecialLevel(gameMode));
  RefreshSpecialLevelUI(isRestart);
  RefreshCoinInfo();
  if (_collection) _collection->ResetCollection();
}

// The limited-time panel takes the place of the prop row, so exactly one of the two is switched
// on, and the skip button moves to the height that suits it.
void GameUI::RefreshSpecialLevelUI(bool isRestart) {
  const bool limited = gameMode == GameMode::SpecialLevel_LimitedTime;
  SetShown(Bottom, !limited);
  SetShown(LimitedTimeRoot, limited);
  if (Btn_SkipLevel) {
    if (auto* rect = Btn_SkipLevel->gameObject()->rectTransform())
      rect->SetAnchoredPosition({0, limited ? specialhud::kSkipInPanel : specialhud::kSkipOverProps});
  }
  // An ending still playing belongs to the attempt before. It is stopped ahead of the return
  // below, so that it also stops when the new level is in another mode.
  StopLimitedTimeEnding();
  if (!limited || !limitedTimeComponentControl) return;
  if (isRestart) {
    limitedTimeComponentControl->Restart();
  } else {
    limitedTimeComponentControl->InitUI(this);
  }
}

void GameUI::PlaySpecialLevelOpening() {
  engine::Animation* clip = gameMode == GameMode::SpecialLevel_Gold          ? openingAnimation_GoldLevel.get()
                            : gameMode == GameMode::SpecialLevel_LimitedTime ? openingAnimation_LimitedTimeLevel.get()
                                                                             : nullptr;
  // Modes without an opening clip, or a layout that lacks it, stop here and play no sound either.
  if (!clip) return;
  clip->gameObject()->SetActive(true);
  clip->Play(kOpeningClip);
  screendata::PlaySound(screendata::Sounds().Sound_OpenSpecialLevelUI);
}

void GameUI::PlayLimitedTimeLevelEndingAnimation() {
  // Notes which run of the panel this ending belongs to, with -1 standing for no panel.
  // OnLimitedTimeEndingEnd compares it with the panel's number at that time: noted at 3 and still
  // 3, the level finishes; if the panel has moved on to 4, the call is dropped.
  endingGeneration_ = limitedTimeComponentControl ? limitedTimeComponentControl->Generation() : -1;
  engine::Animation* clip = endingAnimation_LimitedTimeLevel.get();
  if (clip) clip->gameObject()->SetActive(true);
  // Once the time is up nothing else ends the level: without the clip and its relay, finish now.
  if (!clip || !linkAnimationComponent_limitedTimeLevelEndingAnimation || !clip->Play(kEndingClip)) {
    OnLimitedTimeEndingEnd();
  }
}

void GameUI::OnLimitedTimeEndingEnd() {
  // A replay since the clip started drops its finish.
  const int now = limitedTimeComponentControl ? limitedTimeComponentControl->Generation() : -1;
  if (endingGeneration_ != now) return;
  // Marks the ending as spent before LevelFinish is called, so a second callback no longer matches
  // and cannot finish the level twice. The value differs from the -1 of a missing panel, which
  // would match.
  endingGeneration_ = -2;
  ::LimitedTimeLevelManager::Instance()->LevelFinish();
}

void GameUI::StopLimitedTimeEnding() {
  // Set before the clip is stopped, so a callback from it that still arrives is ignored.
  endingGeneration_ = -2;
  if (auto* clip = endingAnimation_LimitedTimeLevel.get()) {
    clip->Stop();
    clip->gameObject()->SetActive(false);
  }
}

void GameUI::ClearLimitedTimeLevelData() {
  StopLimitedTimeEnding();
  if (limitedTimeComponentControl) limitedTimeComponentControl->Restart();
}
ScriptsCode::Pipe::IBoardPotionCounter* GameUI::Collection() { return _collection.get(); }

// Sets the counter when the screen opens, by the rules OnLeftStep also applies: the model must
// show moves, the level must be 4 or higher and the mode must not be limited time. The two have to
// agree, or the first update would change what is shown here.
void GameUI::UpdateMovesRoot() {
  auto* board = Board();
  // The limited-time panel stands where the moves counter would.
  const bool shown = board && board->model().IsShowLeftStep() && GameManager::Instance()->currentLevel > 3 &&
                     gameMode != GameMode::SpecialLevel_LimitedTime;
  SetShown(StepRoot, shown);
}

void GameUI::OnLeftStep(int left) {
  auto* board = Board();
  if (!board || !board->model().IsShowLeftStep() || GameManager::Instance()->currentLevel <= 3) return;
  if (gameMode == GameMode::SpecialLevel_LimitedTime) return;
  // Here -1 is a signal to hide the counter and not a number of moves.
  if (left == -1) {
    SetShown(StepRoot, false);
    return;
  }
  SetShown(StepRoot, true);
  // The warning colour starts at the last move: 2 left still gives color_moreStep, while 1 or 0
  // gives color_LastStep.
  const engine::Color color = left > 1 ? color_moreStep : color_LastStep;
  if (txt_LeftStepCount) {
    txt_LeftStepCount->SetText(std::to_string(left));
    txt_LeftStepCount->SetColor(color);
  }
  if (image_LeftStep) image_LeftStep->SetColor(color);
}

void GameUI::ShowHud() {
  SetUIMaskState(false);
  // Both openings are hidden first, and PlaySpecialLevelOpening later switches on the one that
  // fits the mode, if there is one.
  if (openingAnimation_GoldLevel) openingAnimation_GoldLevel->gameObject()->SetActive(false);
  if (openingAnimation_LimitedTimeLevel) openingAnimation_LimitedTimeLevel->gameObject()->SetActive(false);
  RefreshUI(false);
  engine::Ref<GameUI> self(this);
  std::function<void()> appeared = [self] {
    if (!self) return;
    // The board is built a frame after the window opens: its prop states are read again here.
    self->UpdateTapState();
    self->UpdateAddPipeState(false);
    self->ApplyPropLock();
    self->RunTeachTexts();
    self->PlaySpecialLevelOpening();
  };
  PlayThen(AppearPlayable.get(), appeared);
  RefreshAllPropUI();
  screendata::PlaySound(screendata::Sounds().Sound_game_entry);
  Brantle::AdManager::Instance()->ShowBanner();
  ApplyPropLock();
  // This and the add-pipe update go through SetButtonState, which tests the lock itself, so they
  // cannot reopen a button that was just locked.
  UpdateTapState();
  UpdateAddPipeState(false);
  SetShown(failAnimation, false);
  UpdateMovesRoot();
}

// ---- buttons and lifecycle --------------------------------------------------------------------------

void GameUI::BackToHome() {
  // Once the level is won the request is dropped, before the tips are touched or the closing
  // animation starts.
  if (GameManager::Instance()->GameState == GameStatus::Won) return;
  SetAllShown(deadTipsObjects, false);
  SetAllShown(deadTipsObjects_Restart, false);
  SetShown(_teachUseAddPipeGuideObj, false);
  engine::Ref<GameUI> self(this);
  PlayThen(DisappearPlayable.get(), [self] {
    // Only closing depends on this screen still being there. The main screen opens in either case,
    // so the player is not left without one.
    if (self) self->Close(true);
    GameUIHelper::Instance()->OpenMainUI();
  });
}

void GameUI::OnClickSetting() {
  LogServer::TraceButtonClick("setting");
  auto* setting = UI_Manager::GetInstance()->CreateAndAddWindowByName<SettingUI>(
      SettingUI::NAME, "TopUI", UI_Manager::UIAddType::eSuperposition);
  if (!setting) return;
  engine::Ref<GameUI> self(this);
  // Settings receives the way home as a callback, and the check makes a late call harmless when
  // this screen has already closed.
  setting->InitPanelData(ScriptsCode::UI::EUIPanelName::GameUI, [self] {
    if (self) self->BackToHome();
  });
}

void GameUI::Init() {
  UI_WindowBase::Init();
  // Done before a button can be pressed, because the prop store reaches the board and the undo
  // stack through these links.
  InstallMissingBoardPropLinks();
  engine::Ref<GameUI> self(this);
  // Buttons the layout lacks are skipped, and a click that comes after the screen has gone does
  // nothing. The action receives the screen as an argument, so the small functions below need to
  // capture nothing.
  auto bind = [&self](const engine::Ref<engine::Button>& button, std::function<void(GameUI&)> action) {
    if (!button) return;
    button->onClick.Add([self, action] {
      if (self) action(*self.get());
    });
  };
  bind(Btn_Setting, [](GameUI& ui) { ui.OnClickSetting(); });
  // Opens only the question. The HUD is reset later, when the RestartGame_Begian message arrives.
  bind(Btn_Restart, [](GameUI&) { GameUIHelper::Instance()->ShowLevelRestartConfirmWindow(); });
  bind(rollBack.button, [](GameUI& ui) { ui.OnClickProp(PropType::RollBack); });
  bind(tap.button, [](GameUI& ui) { ui.OnClickProp(PropType::Tap); });
  bind(addPipe.button, [](GameUI& ui) { ui.OnClickProp(PropType::AddPipe); });
  bind(Btn_CancelUseTap, [](GameUI& ui) { ui.CancelTap(); });
  bind(Btn_SkipLevel, [](GameUI&) {
    LogServer::TraceButtonClick("timedLevelSkipButton");
    UI_Manager::GetInstance()->CreateAndAddWindowByName<ZelmoCoreEx::UI_WindowBase>(kLevelSkipUI, "PopupUI",
                                                                                   UI_Manager::UIAddType::eSuperposition);
  });
  if (linkAnimationComponent_limitedTimeLevelEndingAnimation) {
    linkAnimationComponent_limitedTimeLevelEndingAnimation->SetAnimationCallback([self] {
      if (self) self->OnLimitedTimeEndingEnd();
    });
  }
  // The level test group drives the board as taps would.
  bind(Btn_Test_Complete, [](GameUI& ui) {
    if (auto* board = ui.Board()) board->Test_ForceCompleteLevel();
  });
  bind(Btn_Test_SaveLevel, [](GameUI&) {});
  bind(Btn_Test_LevelData, [](GameUI& ui) {
    if (auto* board = ui.Board()) board->TestGetLevelData();
  });
  bind(Btn_Run, [](GameUI& ui) {
    if (auto* board = ui.Board()) board->Test_AutoPour();
  });
  if (TestGroup) TestGroup->SetActive(IsTestGroupShown());
  bind(Btn_GameContentPreview, [](GameUI& ui) {
    LogServer::TraceButtonClick("gameTeachButton");
    const TopPreviewData data =
        TopPreviewHook ? TopPreviewHook(GameManager::Instance()->currentLevel) : TopPreviewData{};
    if (OpenTeachWindowHook) OpenTeachWindowHook(data.TeachStep);
    // Set before the refresh two lines down, which reads the flag to take the preview button away
    // and show restart or coins in its place.
    if (auto* user = screendata::User()) user->isClickPreviewBtn = true;
    GameUIHelper::Instance()->PLayOpenUISound();
    ui.SetTopUIState();
  });

  // Each of these needs its partner in OnDestroy. They are registered with this object's address,
  // so one left behind would call into a destroyed screen.
  MessageHandler::Add(MessageType::GameWin, this, &GameUI::OnGameWin);
  MessageHandler::Add(MessageType::RestartGame_Begian, this, &GameUI::OnRestart);
  MessageHandler::Add(MessageType::UpdateLeftStep, this, &GameUI::OnLeftStep);
  MessageHandler::Add(MessageType::UseTapPropEnd, this, &GameUI::OnTapEnd);
  MessageHandler::Add(MessageType::BackPropStateChange, this, &GameUI::UpdateRollBackState);
  MessageHandler::Add(MessageType::PropChange, this, &GameUI::OnPropChange);
  MessageHandler::Add(MessageType::UpdatePropTapState, this, &GameUI::UpdateTapState);
  MessageHandler::Add(MessageType::OnGameFail, this, &GameUI::OnGameFail);
  MessageHandler::Add(MessageType::UpdateTeach1Text, this, &GameUI::OnTeach1Text);
  MessageHandler::Add(MessageType::UpdateGameUICoinAndPropInfo, this, &GameUI::OnCoinAndPropInfo);

  GameManager* game = GameManager::Instance();
  // The mode is taken over here, before the lock and ShowHud need it. RestartRefresh does not read
  // it again, so a restart keeps the mode the screen opened with.
  gameMode = game->gameMode;
  IsLoseState = false;
  isLockProp = ComputePropLock(game->currentLevel, AB().IsUseSpecialLevel_Level1());
  ShowHud();
  game->SetFrame_30();
}

// The manager is checked before its setting is read, so the group stays hidden when development
// aids are built in but no manager exists.
bool GameUI::IsTestGroupShown() {
  return DebugManager::DevelopmentAidsBuilt() && DebugManager::I() && DebugManager::I()->levelTest;
}

engine::Transform* GameUI::HudTransform() { return transform(); }

void GameUI::AddLimitedTimeLevelScore(int score) {
  ::LimitedTimeLevelManager::Instance()->gainScore += score;
  if (limitedTimeComponentControl) limitedTimeComponentControl->AddScore(score);
}

engine::Transform* GameUI::GetTargetIcon_LimitedTimeLevelUI() {
  return limitedTimeComponentControl && limitedTimeComponentControl->image_Target
             ? limitedTimeComponentControl->image_Target.get()
             : nullptr;
}

// The screen acts as the counter itself, but only while the special coin display exists. Callers
// have to expect null.
ScriptsCode::Pipe::IBoardCoinCounter* GameUI::SpecialCoinCounter() { return CoinUI_Special ? this : nullptr; }

engine::Transform* GameUI::Parent() { return CoinUI_Special ? CoinUI_Special->transform() : transform(); }

// Falls back from the coin image to the counter and from there to the screen itself, so there is a
// position to return in each case.
engine::Vector3 GameUI::GoldCoinImagePosition() {
  if (CoinUI_Special && CoinUI_Special->goldCoinImage) return CoinUI_Special->goldCoinImage->transform()->position();
  return Parent()->position();
}

void GameUI::PlayGoldAnimationEnd(int gainGoldCount, std::function<void()> onComplete, float duration) {
  if (!CoinUI_Special) {
    // Without the display there is nothing to animate, so the callback runs at once and a caller
    // waiting for it can go on. Otherwise it is handed to the count animation.
    if (onComplete) onComplete();
    return;
  }
  GameUIHelper::Instance()->PlayFlyEndParticle(CoinUI_Special->transform(), GoldCoinImagePosition(), true, true, -1,
                                               true);
  CoinUI_Special->PlayCountAnimation(gainGoldCount, std::move(onComplete), duration);
}

void GameUI::OnCoinAndPropInfo() {
  RefreshAllPropUI();
  RefreshCoinInfo();
}

void GameUI::OnHide() {
  UI_WindowBase::OnHide();
  engine::Debug::LogError(" OnHide:" + GetWindowName());
}

void GameUI::OnDestroy() {
  MessageHandler::Remove(MessageType::GameWin, this, &GameUI::OnGameWin);
  MessageHandler::Remove(MessageType::RestartGame_Begian, this, &GameUI::OnRestart);
  MessageHandler::Remove(MessageType::UpdateLeftStep, this, &GameUI::OnLeftStep);
  MessageHandler::Remove(MessageType::UseTapPropEnd, this, &GameUI::OnTapEnd);
  MessageHandler::Remove(MessageType::BackPropStateChange, this, &GameUI::UpdateRollBackState);
  MessageHandler::Remove(MessageType::PropChange, this, &GameUI::OnPropChange);
  MessageHandler::Remove(MessageType::UpdatePropTapState, this, &GameUI::UpdateTapState);
  MessageHandler::Remove(MessageType::OnGameFail, this, &GameUI::OnGameFail);
  MessageHandler::Remove(MessageType::UpdateTeach1Text, this, &GameUI::OnTeach1Text);
  MessageHandler::Remove(MessageType::UpdateGameUICoinAndPropInfo, this, &GameUI::OnCoinAndPropInfo);
  // A close inside the loss flow's wait would leave every touch blocked.
  if (lossShieldOn_) {
    UI_Manager::GetInstance()->ShieldToushes(false);
    lossShieldOn_ = false;
  }
  UI_WindowBase::OnDestroy();
}

// ---- template -------------------------------------------------------------------------------------------

namespace {

// A prop button: a white tile with its icon, the owned count, the coin price
// or the advertisement badge, a greyed cover when unusable and a lock.
GameUI::PropWidgets PropButton(engine::GameObject* parent, const std::string& name, const std::string& icon,
                               float x, std::vector<engine::Ref<engine::GameObject>>& locks) {
  using namespace art;
  GameUI::PropWidgets w;
  auto* tile = Node(parent, name, {x, 0}, {210, 210});
  Paint(tile, "card", kWhite, true);
  w.button = tile->AddComponent<engine::Button>();
  Icon(tile, "Icon", icon, {0, 10}, {140, 140}, kWhite);
  auto* unUse = Node(tile, "UnUse", {0, 0}, {210, 210});
  Paint(unUse, "card", {0.3f, 0.3f, 0.35f, 0.55f});
  // Starts hidden; SetButtonState brings it up when the prop cannot be used.
  unUse->SetActive(false);
  w.unUse = unUse;
  auto* info = Node(tile, "Info", {78, 78}, {80, 80});
  Paint(info, "circle", kRed);
  w.count = Label(info, "Count", "0", 40, kWhite, {0, 2}, {80, 70});
  w.info = info;
  // The price and the advertisement badge below share the same place under the tile, which works
  // because UpdatePropUI shows at most one of them.
  auto* coin = Node(tile, "Coin", {0, -100}, {180, 66});
  Paint(coin, "btn_orange", kWhite);
  Icon(coin, "Icon", "icon_coin", {-58, 2}, {52, 52});
  w.price = Label(coin, "Price", "300", 36, kWhite, {18, 4}, {120, 60});
  w.coin = coin;
  auto* ad = Node(tile, "AD", {0, -100}, {180, 66});
  Paint(ad, "btn_purple", kWhite);
  Label(ad, "Text", "AD", 38, kWhite, {0, 4}, {160, 60});
  w.ad = ad;
  auto* lock = Node(tile, "Lock", {0, 0}, {210, 210});
  Paint(lock, "card", {0.25f, 0.27f, 0.35f, 0.7f});
  Icon(lock, "Icon", "icon_lock", {0, 0}, {90, 90});
  // The covers of the three buttons are gathered in one list, so ApplyPropLock can switch them
  // together.
  locks.emplace_back(lock);
  return w;
}

// The drag finger of the big-pipe first level: the tutorials' finger with a
// press clip, waiting off screen.
SpecialLevel1TeachFingerController* BigPipeFinger(engine::GameObject& host) {
  auto* teach = host.AddComponent<SpecialLevel1TeachFingerController>();
  TeachFingerNewController* finger =
      TeachFingerNewController::Create(&host, TeachFingerNewController::AniType::None, false, 0, false);
  // Without a finger the controller is still returned, but with neither its finger nor its
  // animation set here.
  if (!finger) return teach;
  auto press = std::make_shared<engine::AnimationClip>(teach->_fingerAniName);
  // The scale dips from 1 to 0.85 at 0.15 and is back at 1 by 0.3. The same curve runs on y, so
  // the finger shrinks evenly and looks like a press.
  press->SetCurve("", "m_LocalScale.x", engine::AnimationCurve({{0, 1}, {0.15f, 0.85f}, {0.3f, 1}}));
  press->SetCurve("", "m_LocalScale.y", engine::AnimationCurve({{0, 1}, {0.15f, 0.85f}, {0.3f, 1}}));
  auto* animation = finger->gameObject()->AddComponent<engine::Animation>();
  // Keeps the press from starting on its own when the finger is switched on; code has to start it
  // by name.
  animation->playAutomatically = false;
  animation->AddClip(press, teach->_fingerAniName);
  teach->_finger = finger->gameObject();
  teach->_fingerAni = animation;
  // Comes after both fields are filled, so the reset works on the finished finger.
  teach->ResetFingerTeach();
  return teach;
}

}  // namespace

namespace {

// The level test group: a row of small gray pills in the band under the
// title, the pour runner's field first ("0->2,1->2").
void TestGroupTemplate(engine::GameObject& root, GameUI& ui) {
  using namespace art;
  auto* content = Stretch(&root, "Content");
  ui.TestGroup = content;
  // Between the moves badge and the board's top row.
  constexpr float y = 490;
  // The row is packed closely. Centred at -222 and 596 wide, the runner covers -520 to 76; the
  // Record pill starts at 82, Save at 262 and Win at 402, ending at 530. Widening one part means
  // moving its neighbours.
  auto* runner = Node(content, "TestRunner", {-222, y}, {596, 92});
  Paint(runner, "panel_dark", {1, 1, 1, 0.7f});
  ui.TestRunner = runner;
  auto* field = Node(runner, "InputField (Legacy)", {-78, 0}, {410, 68});
  Paint(field, "panel", {1, 1, 1, 0.95f}, true);
  auto* typed = Label(field, "Text", "", 34, {0.15f, 0.17f, 0.22f, 1}, {0, 2}, {370, 60});
  auto* hint = Label(field, "Placeholder", "0->2,1->2", 34, {0.45f, 0.48f, 0.55f, 1}, {0, 2}, {370, 60});
  auto* input = field->AddComponent<engine::InputField>();
  input->SetTextComponent(typed);
  input->SetPlaceholder(hint);
  ui.TestRunnerInput = input;
  // A small pill with its icon before its caption.
  auto pill = [](engine::GameObject* parent, const std::string& name, const std::string& sprite,
                 const std::string& caption, const std::string& icon, engine::Vector2 pos, engine::Vector2 size) {
    engine::Text* label = nullptr;
    engine::Button* button = PillButton(parent, name, sprite, caption, pos, size, &label, 28);
    // The icon is placed from the left edge: in a pill 150 wide its centre is at -45. The caption
    // then moves 16 to the right to make room.
    Icon(button->gameObject(), "Icon", icon, {-size.x / 2 + 30, 3}, {34, 34});
    if (label) label->transform()->SetLocalPosition(label->transform()->localPosition() + engine::Vector3{16, 0, 0});
    return button;
  };
  ui.Btn_Run = pill(runner, "Btn_Run", "btn_green", "Run", "icon_test_run", {210, 0}, {150, 68});
  ui.Btn_Test_LevelData = pill(content, "Btn_Test_LevelData", "btn_gray", "Record", "icon_test_data", {170, y}, {176, 76});
  ui.Btn_Test_SaveLevel = pill(content, "Btn_Test_SaveLevel", "btn_gray", "Save", "icon_test_save", {330, y}, {136, 76});
  ui.Btn_Test_Complete = pill(content, "Btn_Test_Complete", "btn_gray", "Win", "icon_test_complete", {466, y}, {128, 76});
  content->SetActive(false);  // shown by Init with the level test on
}

}  // namespace

void GameUI::RegisterTemplate() {
  // The template loads a skeleton for the fail animation, so the asset kind is registered before
  // it can be built.
  engine::SkeletonData::RegisterAssetKind();
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        using namespace art;
        WindowRoot(root, 0, "GameUI");
        auto* ui = root.AddComponent<GameUI>();
        // The level's backdrop draws under the board, which has a canvas of its own.
        auto* backdrop = Stretch(&root, "Backdrop");
        auto* backCanvas = backdrop->AddComponent<engine::Canvas>();
        // The order of -100 counts only with override sorting on; without it the canvas would sort
        // along with its parent.
        backCanvas->SetOverrideSorting(true);
        backCanvas->SetSortingLayerName("Default");
        backCanvas->SetSortingOrder(-100);
        Paint(backdrop, "", {0.16f, 0.27f, 0.45f, 1});
        Icon(backdrop, "Glow", "glow", {0, 80}, {1400, 1400}, {0.45f, 0.65f, 0.95f, 0.35f});
        // Both colours are set before the moves counter is built further down, because its icon
        // and number start out in color_moreStep.
        ui->color_LastStep = kRed;
        ui->color_moreStep = {0.3f, 0.75f, 0.4f, 1};

        using Brantle::GameUI::Notch::SafeAreaDock;
        auto* top = Node(&root, "Top", {0, 0}, {1080, 240});
        SafeAreaDock::Attach(*top, SafeAreaDock::Edge::Top, 240, 40);
        ui->Top = top;
        ui->Btn_Setting = IconButton(top, "Btn_Setting", "btn_blue", "icon_settings", {-440, 20}, 130);
        auto* title = Node(top, "LevelTitle", {0, 30}, {420, 120});
        Paint(title, "panel_dark", {1, 1, 1, 0.85f});
        ui->txtLevels.emplace_back(Label(title, "txtLevel", "Level 1", 60, kWhite, {0, 4}, {400, 100}));
        // The title is listed as a normal-level part, so RefreshUI can hide it on the special
        // levels.
        ui->normalLevelMode.emplace_back(title);
        // The hard-level tag sits on the title's upper edge, clear of the moves counter below it.
        auto* hard = Node(top, "HardRoot", {0, 92}, {200, 70});
        Paint(hard, "btn_red", kWhite);
        Label(hard, "Text", screendata::Text("level_hard"), 36, kWhite, {0, 3}, {190, 60});
        hard->SetActive(false);
        ui->HardRoot = hard;
        ui->CoinUI = EconomyTemplates::CoinCounter(top, "CoinUI", {360, 20});
        ui->Btn_Restart = IconButton(top, "Btn_Restart", "btn_orange", "icon_restart", {440, 20}, 130);
        auto* preview = Node(top, "Btn_GameContentPreview", {430, 20}, {150, 150});
        Paint(preview, "btn_purple", kWhite, true);
        ui->Btn_GameContentPreview = preview->AddComponent<engine::Button>();
        ui->Img_Preview = Icon(preview, "Img_Preview", "icon_star", {0, 14}, {90, 90});
        ui->Txt_UnlockLevel = Label(preview, "Txt_UnlockLevel", "", 32, kWhite, {0, -50}, {150, 44});
        preview->SetActive(false);

        // Under the level's title, in the top bar: the pipes below keep the whole band.
        auto* steps = Node(top, "StepRoot", {0, -85}, {300, 90});
        Paint(steps, "panel_dark", {1, 1, 1, 0.8f});
        ui->image_LeftStep = Icon(steps, "image_LeftStep", "circle", {-100, 0}, {64, 64}, ui->color_moreStep);
        Label(steps, "Caption", screendata::Text("hud_moves"), 36, kWhite, {10, 2}, {160, 70});
        ui->txt_LeftStepCount = Label(steps, "txt_LeftStepCount", "0", 44, ui->color_moreStep, {105, 2}, {80, 70});
        steps->SetActive(false);
        ui->StepRoot = steps;
        ui->_collection = magicpotion::BuildCollectionCounter(top);

        auto* teachRoot = Node(&root, "TeachRoot", {0, -520}, {900, 110});
        ui->TeachRoot = teachRoot;
        ui->txt_Teachtips = Label(teachRoot, "txt_Teachtips", "", 50, kWhite, {0, 0}, {900, 110});
        ui->txt_Teachtips->gameObject()->SetActive(false);

        auto* dead = Node(&root, "DeadTips", {0, -560}, {900, 120});
        Paint(dead, "btn_red", kWhite);
        Label(dead, "Text", screendata::Text("hud_no_moves"), 50, kWhite, {0, 4}, {880, 110});
        dead->SetActive(false);
        ui->deadTipsObjects.emplace_back(dead);
        // One object has two roles: SetLoseState switches it through deadTipsObjects, while UseTap
        // hides it and IsGameLoseState reads it through Image_bg_Dead. If they pointed at
        // different objects, the loss answer would no longer follow the tips.
        ui->Image_bg_Dead = dead;
        auto* deadRestart = Node(&root, "DeadTips_Restart", {0, -560}, {960, 120});
        Paint(deadRestart, "btn_red", kWhite);
        Label(deadRestart, "Text", screendata::Text("hud_no_moves_restart"), 44, kWhite, {0, 4}, {940, 110});
        deadRestart->SetActive(false);
        ui->deadTipsObjects_Restart.emplace_back(deadRestart);
        auto* guide = Node(&root, "TeachUseAddPipe", {300, -660}, {320, 70});
        Label(guide, "Text", screendata::Text("hud_try_add_pipe"), 36, kGold, {0, 0}, {320, 70});
        guide->SetActive(false);
        ui->_teachUseAddPipeGuideObj = guide;
        auto* bigPipeTeach = Node(&root, "_teachFingerController", {0, 0}, {10, 10});
        ui->_teachFingerController = BigPipeFinger(*bigPipeTeach);
        // The cat sits on the left end of the tips, clear of the board.
        auto* fail = Node(&root, "FailAnimation", {-370, -505}, {200, 200});
        fail->AddComponent<engine::SkeletonGraphic>()->SetSkeletonDataAsset(
            engine::Resources::Load<engine::SkeletonData>(kFailSkeletonPath));
        fail->transform()->SetLocalScale({0.45f, 0.45f, 1});
        fail->SetActive(false);
        ui->failAnimation = fail;

        auto* bottom = Node(&root, "Bottom", {0, 0}, {1080, 260});
        SafeAreaDock::Attach(*bottom, SafeAreaDock::Edge::Bottom, 260, 40);
        ui->Bottom = bottom;
        // The buttons are 210 wide and stand 300 apart, which leaves 90 between neighbours.
        ui->rollBack = PropButton(bottom, "Btn_PropRollback", "icon_PropRollback", -300, ui->prop_Lock);
        ui->tap = PropButton(bottom, "Btn_PropTap", "icon_PropFaucet", 0, ui->prop_Lock);
        ui->addPipe = PropButton(bottom, "Btn_PropAddBottle", "icon_PropAddBottle", 300, ui->prop_Lock);

        auto* tapRoot = Node(&root, "TapRoot", {0, 760}, {1000, 200});
        Paint(tapRoot, "panel_dark", {1, 1, 1, 0.9f});
        Label(tapRoot, "Text", screendata::Text("hud_tap_tips"), 44, kWhite, {-60, 0}, {820, 180});
        ui->Btn_CancelUseTap = IconButton(tapRoot, "Btn_CancelUseTap", "btn_red", "icon_close", {420, 0}, 120);
        tapRoot->SetActive(false);
        ui->TapRoot = tapRoot;

        specialhud::Build(root, *top, *ui);

        // Score tokens fly over everything but the mask.
        ui->poolRootTransform = Stretch(&root, "poolRoot")->transform();
        TestGroupTemplate(root, *ui);

        // Made after the other visible parts so that it lies over them. Its alpha of 0 keeps it
        // unseen; OnGameWin switches it on, and RefreshUI switches it off for the next attempt.
        auto* mask = Stretch(&root, "UIMask");
        Paint(mask, "", {0, 0, 0, 0}, true);
        mask->SetActive(false);
        ui->UIMask = mask;

        // ShowHud, BackToHome, LossFlow and RestartRefresh each pass one of these to PlayThen. For
        // all but LossFlow a callback goes with it, which carries the next step, such as the
        // teaching texts or the way home.
        ui->AppearPlayable = Director(&root, "AppearPlayable", 0.4);
        ui->DisappearPlayable = Director(&root, "DisappearPlayable", 0.3);
        ui->DeadPlayable = Director(&root, "DeadPlayable", 0.3);
        ui->RestartPlayable = Director(&root, "RestartPlayable", 0.4);
      },
      true);
}

}  // namespace Zelmo
