/*
 * Shows one card theme as a tile and opens that theme when tapped. RegisterTemplate builds the
 * tile's objects and hands them to the view's fields, and RefreshUI later fills them for one theme
 * id. That id is kept, because the tap and the red-dot message carry no theme of their own and
 * both read it back. The red dot is refreshed on each fill and again whenever UpdateCardUIRedTips
 * arrives, between Start and OnDestroy.
 */
#include "collections/card/view/SmallThemeItemView.h"

#include <cmath>

#include "collections/card/CardManager.h"
#include "collections/card/ui/CardThemeUI.h"
#include "collections/card/view/CardViewUtil.h"
#include "core/message/MessageHandler.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/art/Art.h"
#include "ui/framework/UI_Manager.h"

namespace Card::View {

using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;

void SmallThemeItemView::Awake() {
  if (_themeBtn) {
    // Clearing first leaves OnClick as the one handler, so a single tap cannot open the theme
    // window twice.
    _themeBtn->onClick.Clear();
    _themeBtn->onClick.Add(this, &SmallThemeItemView::OnClick);
  }
}

void SmallThemeItemView::Start() {
  MessageHandler::Add(MessageType::UpdateCardUIRedTips, this, &SmallThemeItemView::RefreshRedDot);
  subscribed_ = true;
}

void SmallThemeItemView::OnDestroy() {
  // A tile destroyed before its Start ran never subscribed, and the flag keeps it from removing a
  // handler it did not add.
  if (subscribed_) MessageHandler::Remove(MessageType::UpdateCardUIRedTips, this, &SmallThemeItemView::RefreshRedDot);
}

void SmallThemeItemView::RefreshUI(int themeId) {
  _themeId = themeId;
  Logic::CardManager* cards = Cards();
  _data = cards ? cards->GetCardThemeDisplayData(themeId, true) : std::nullopt;
  // With no data the widgets keep what they last showed.
  if (!_data) return;
  if (themeTxt) themeTxt->SetText(_data->ThemeDescription);
  ApplyThemeColors(_txtShadow, _txtOutline, themeId);
  if (smallThemeImg) {
    smallThemeImg->SetSprite(_data->ThemeIcon);
    smallThemeImg->SetNativeSize();
  }
  SetSpriteSliced(smallThemeBgImg.get(), _data->ThemeBg);  // the small tile form
  SetSpriteSliced(smallThemeTxtBgImg.get(), _data->TextBg);
  // A theme without cards counts as full.
  const float owned = _data->TotalCardCount > 0
                          ? static_cast<float>(_data->OwnedCardCount) / static_cast<float>(_data->TotalCardCount)
                          : 1.0f;
  // The exponent lifts small shares so that early progress is visible: 1 card of 10 is a share of
  // 0.1 but fills about 0.25 of the bar. 0 and 1 stay where they are, and the text beside the bar
  // gives the true counts.
  if (_progressBar) _progressBar->SetValueWithoutNotify(std::pow(owned, 0.6f));
  if (_progressTxt) _progressTxt->SetText(engine::Format("{0}/{1}", _data->OwnedCardCount, _data->TotalCardCount));
  if (stateGroup.size() > 0 && stateGroup[0]) stateGroup[0]->SetActive(_data->IsFinishThisTheme);
  if (stateGroup.size() > 1 && stateGroup[1]) stateGroup[1]->SetActive(!_data->IsFinishThisTheme);
  RefreshRedDot();
}

void SmallThemeItemView::RefreshRedDot() {
  Logic::CardManager* cards = Cards();
  // Without a card manager the dot is switched off rather than left as it was.
  if (_redDot) _redDot->SetActive(cards && cards->IsThemeHasRedDot(_themeId));
}

void SmallThemeItemView::OnClick() {
  auto* theme = ZelmoCoreEx::UI_Manager::GetInstance()->CreateAndAddWindowByName<Zelmo::CardThemeUI>(
      Zelmo::CardThemeUI::NAME, "PopupUI", ZelmoCoreEx::UI_Manager::UIAddType::eSuperposition);
  // The window is created first and learns its theme afterwards, so the id passed here decides
  // what it shows.
  if (theme) theme->InitWithData(_themeId);
}

void SmallThemeItemView::RegisterTemplate() {
  engine::Templates::Register(
      kTemplate,
      [](engine::GameObject& root) {
        using namespace Zelmo::art;
        root.rectTransform()->SetSizeDelta({310, 310});
        auto* view = root.AddComponent<SmallThemeItemView>();
        view->smallThemeBgImg = Picture(&root, "Bg", nullptr, {0, 0}, {310, 310}, kWhite, true);
        view->_themeBtn = root.AddComponent<engine::Button>();
        view->smallThemeImg = Picture(&root, "Icon", nullptr, {0, 50}, {160, 160});
        view->smallThemeTxtBgImg = Picture(&root, "TextBg", nullptr, {0, -62}, {286, 62});
        view->themeTxt = ThemeText(view->smallThemeTxtBgImg->gameObject(), "Name", 36, {0, 2}, {270, 54},
                                   view->_txtShadow, view->_txtOutline);
        // ProgressBar returns the slider and hands back its count label through the last argument.
        engine::Text* count = nullptr;
        view->_progressBar = ProgressBar(&root, "Progress", {0, -118}, {250, 40}, &count);
        view->_progressTxt = count;
        auto* done = Node(&root, "Finished", {0, 118}, {200, 56});
        Paint(done, "btn_green", kWhite);
        Label(done, "Text", "Complete", 32, kWhite, {0, 3}, {190, 50});
        done->SetActive(false);
        // The order of these two entries matters: RefreshUI switches index 0 on for a finished
        // theme and index 1 for an unfinished one.
        view->stateGroup.emplace_back(done);
        // An empty node: an unfinished theme has no badge, but the slot keeps index 1 filled.
        view->stateGroup.emplace_back(Node(&root, "Unfinished", {0, 0}, {10, 10}));
        view->_redDot = RedDot(&root, {130, 130}, 46);
      },
      true);
}

}  // namespace Card::View
