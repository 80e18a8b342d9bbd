/*
 * Builds the collection panel and keeps it current. Build creates the fixed parts and an empty
 * root for the theme tiles; RefreshUI stores a copy of the display data, fills those parts and
 * creates or reuses the tiles. Between refreshes Update rewrites just the countdown, from the
 * stored reset time. The two buttons open their windows on top through the window manager.
 */
#include "collections/card/view/CardPanel.h"

#include <cmath>

#include "collections/card/CardManager.h"
#include "collections/card/ui/CardExchangeUI.h"
#include "collections/card/ui/CardRedeem.h"
#include "collections/card/view/CardViewUtil.h"
#include "collections/card/view/SmallThemeItemView.h"
#include "core/time/DateTimeExtension.h"
#include "core/util/GameUtil.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "services/analytics/LogServer.h"
#include "ui/art/Art.h"
#include "ui/framework/UI_Manager.h"

namespace Card::View {

using ZelmoCoreEx::UI_Manager;

void CardPanel::Awake() {
  if (_btnDustExchange) _btnDustExchange->onClick.Add(this, &CardPanel::OnClickDustExchange);
  if (_btnCardExchange) _btnCardExchange->onClick.Add(this, &CardPanel::OnClickCardExchange);
}

// The panel created the tiles, so it destroys them too; an entry that is already gone is skipped.
void CardPanel::OnDestroy() {
  for (auto& tile : _smallThemeItemViews) {
    if (tile) engine::GameObject::Destroy(tile->gameObject());
  }
  _smallThemeItemViews.clear();
}

void CardPanel::OnClickDustExchange() {
  ScriptsCode::LogServer::TraceButtonClick("cardRedeem");
  UI_Manager::GetInstance()->CreateAndAddWindowObject(Zelmo::CardRedeem::NAME, "PopupUI",
                                                      UI_Manager::UIAddType::eSuperposition, "");
  // The manager updates its red-dot state first, since RefreshRedDot only reads that state. The
  // other order would show the old one.
  if (Logic::CardManager* cards = Cards()) cards->UpdateExchangeRedDot();
  RefreshRedDot();
}

void CardPanel::OnClickCardExchange() {
  // If the network check returns true, no window is opened.
  if (ScriptsCode::Common::GameUtil::TryShowNoNetworkTips()) return;
  UI_Manager::GetInstance()->CreateAndAddWindowObject(Zelmo::CardExchangeUI::NAME, "PopupUI",
                                                      UI_Manager::UIAddType::eSuperposition, "");
}

void CardPanel::RefreshRedDot() {
  Logic::CardManager* cards = Cards();
  if (_redDot) _redDot->SetActive(cards && cards->IsShowExchangeRedDot());
}

void CardPanel::RefreshUI(const Data::CardDisplayData& data) {
  _data = data;
  RefreshRedDot();
  FillRewardSlots(data.FinnalRewards, _imgReward, _txtReward, "CardPanel");
  if (_finnalRewardFlag) _finnalRewardFlag->SetActive(data.IsFinishAllTheme);
  // Refitting comes after the reward slots are filled, so that it works with the new icons.
  RefitAll(_imgesAutoSize);

  const auto& ids = data.CardThemeIdList;
  // With as many tiles as themes, each tile is refilled in place. Any other count destroys them
  // all and builds new ones.
  if (_smallThemeItemViews.size() == ids.size()) {
    for (size_t i = 0; i < ids.size(); ++i) {
      if (_smallThemeItemViews[i]) _smallThemeItemViews[i]->RefreshUI(ids[i]);
    }
  } else {
    for (auto& tile : _smallThemeItemViews) {
      if (tile) engine::GameObject::Destroy(tile->gameObject());
    }
    _smallThemeItemViews.clear();
    for (int id : ids) {
      engine::GameObject* go =
          engine::Templates::Instantiate(_themeItemTemplate, _themeRoot ? _themeRoot->gameObject() : gameObject());
      auto* tile = go ? go->GetComponent<SmallThemeItemView>() : nullptr;
      // A tile that can't be made is skipped. The list is then shorter than the ids, so the next
      // refresh with the same ids takes the rebuilding path again.
      if (!tile) continue;
      go->set_name(engine::Format("Theme{0}", id));
      // The position comes from the number of tiles made so far, so a skipped theme leaves no gap
      // in the grid.
      const int i = static_cast<int>(_smallThemeItemViews.size());
      // Three columns 335 units apart, centred on the root, with rows going down by 330. Tile 4
      // has column 1 and row 1, which puts it at (0, -330).
      go->rectTransform()->SetAnchoredPosition({(static_cast<float>(i % 3) - 1) * 335.f, -static_cast<float>(i / 3) * 330.f});
      tile->RefreshUI(id);
      _smallThemeItemViews.emplace_back(tile);
    }
  }
  // A total of 0 counts as complete, which also avoids dividing by zero.
  const float owned = data.TotalCardCount > 0
                          ? static_cast<float>(data.OwnedCardCount) / static_cast<float>(data.TotalCardCount)
                          : 1.0f;
  // The power of 0.7 makes early progress look larger: 25 of 100 cards give about 0.38 instead of
  // 0.25, while 0 and 1 stay put. The text below shows the true counts.
  if (_progressBar) _progressBar->SetValueWithoutNotify(std::pow(owned, 0.7f));
  if (_txtProgress) _txtProgress->SetText(engine::Format("{0}/{1}", data.OwnedCardCount, data.TotalCardCount));
  // Written at once, so the countdown does not wait for the next tick in Update.
  RefreshCountDown();
}

void CardPanel::RefreshCountDown() {
  // Update may tick before the first RefreshUI, when there is no reset time to show yet.
  if (!_data || !_txtCountDown) return;
  _txtCountDown->SetText(
      ScriptsCode::Extension::DateTimeExtension::GetCountTimeTextStr(_data->ResetTime, {}, false, "finished"));
}

CardPanel* CardPanel::Build(engine::GameObject* parent) {
  using namespace Zelmo::art;
  auto* root = Stretch(parent, "CardPanel");
  auto* panel = root->AddComponent<CardPanel>();
  auto* title = Label(root, "Title", "Card Collection", 80, kWhite, {0, 830}, {900, 120});
  title->gameObject()->AddComponent<engine::Outline>()->SetEffectColor({0.2f, 0.1f, 0.4f, 1});

  auto* countdown = Node(root, "CountDown", {0, 725}, {560, 80});
  Paint(countdown, "panel_dark", {1, 1, 1, 0.9f});
  Label(countdown, "Caption", "Season ends in", 34, {1, 1, 1, 0.8f}, {-110, 2}, {300, 60});
  panel->_txtCountDown = Label(countdown, "Time", "", 40, kGold, {150, 2}, {220, 60});

  auto* progress = Node(root, "Progress", {0, 560}, {1000, 220});
  Paint(progress, "panel_dark", {1, 1, 1, 0.92f});
  Label(progress, "Caption", "Cards collected", 38, kWhite, {-210, 55}, {520, 60});
  engine::Text* count = nullptr;
  panel->_progressBar = ProgressBar(progress, "Bar", {-210, -20}, {520, 56}, &count);
  panel->_txtProgress = count;
  Label(progress, "RewardCaption", "Collect them all", 34, {1, 1, 1, 0.8f}, {300, 80}, {360, 50});
  // The row has two slots; FillRewardSlots logs any further rewards and leaves them out.
  RewardRow(progress, 2, {300, -10}, 170, 96, 36, kWhite, panel->_imgReward, panel->_txtReward, panel->_imgesAutoSize);
  // The flag shares the reward row's position and is added after it, so it covers the rewards once
  // all themes are finished.
  auto* done = Node(progress, "FinalRewardFlag", {300, -10}, {330, 80});
  Paint(done, "btn_green", kWhite);
  Label(done, "Text", "Collected!", 40, kWhite, {0, 3}, {310, 70});
  done->SetActive(false);
  panel->_finnalRewardFlag = done;

  engine::Text* redeem = nullptr;
  panel->_btnDustExchange = PillButton(root, "Btn_Redeem", "btn_purple", "Redeem", {-230, 385}, {420, 130}, &redeem, 50);
  // The caption moves right to make room for the icon on the button's left; the swap button below
  // does the same.
  redeem->rectTransform()->SetAnchoredPosition({36, 4});
  Picture(panel->_btnDustExchange->gameObject(), "Dust", CardSprite("icon_dust"), {-130, 4}, {84, 84});
  panel->_redDot = RedDot(panel->_btnDustExchange->gameObject(), {185, 50}, 46);
  engine::Text* swap = nullptr;
  panel->_btnCardExchange = PillButton(root, "Btn_Swap", "btn_blue", "Swap", {230, 385}, {420, 130}, &swap, 50);
  swap->rectTransform()->SetAnchoredPosition({36, 4});
  Picture(panel->_btnCardExchange->gameObject(), "Swap", CardSprite("icon_card_swap"), {-130, 4}, {84, 84});

  panel->_themeRoot = Node(root, "Themes", {0, 100}, {1000, 10})->transform();
  return panel;
}

// Rewrites the countdown about once a second instead of every frame. The counter restarts from 0,
// so a step that ends at 1.03 drops the extra 0.03.
void CardPanel::Update() {
  _timeCounter += engine::Time::deltaTime();
  if (_timeCounter < 1) return;
  _timeCounter = 0;
  RefreshCountDown();
}

}  // namespace Card::View
