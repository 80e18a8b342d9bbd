/*
 * Shows one completion reward in a popup and calls back when it closes. InitWithData stores the
 * record and the callback, and has to run before Init, because Init ends in OnShow and OnShow
 * reads the record. OnShow turns on the theme half or the collection half, fills its pictures and
 * reward slots, then plays the matching sound and the entrance. RegisterTemplate builds the node
 * tree and sets the references the other methods use.
 */
#include "collections/card/ui/CardComplete.h"

#include "collections/card/view/CardViewUtil.h"
#include "core/extensions/UIImageAutoSize.h"
#include "core/log/LogUtils.h"
#include "economy/RewardFeedback.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/text/Format.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/Text.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "ui/art/Art.h"

namespace Zelmo {

void CardComplete::InitWithData(std::shared_ptr<Card::Logic::CardCompleteRewardInfo> data,
                                std::function<void()> closeAction) {
  _data = std::move(data);
  _closeAction = std::move(closeAction);
}

void CardComplete::Init() {
  UI_WindowBase::Init();
  // The handler keeps a Ref and tests it on the click, which a bare this would not allow.
  engine::Ref<CardComplete> self(this);
  if (Btn_Claim) Btn_Claim->onClick.Add([self] {
    if (self) self->Close(true);
  });
  OnShow();
}

void CardComplete::OnShow() {
  UI_WindowBase::OnShow();
  // Without a record the method stops before either half is switched, so no slot is filled and
  // neither sound nor entrance plays.
  if (!_data) {
    LogUtils::LogError("CardCompleteRewardInfo为空");
    return;
  }
  const bool theme = _data->isThemeReward;
  // Both halves are set on every show, since they lie in the same panel area and exactly one may
  // be visible.
  if (SmallThemeItem) SmallThemeItem->SetActive(theme);
  if (BigRewardItem) BigRewardItem->SetActive(!theme);
  if (theme) {
    Card::View::SetSpriteSliced(bg_theme.get(), _data->ThemeBg);
    if (icon_theme) {
      icon_theme->SetSprite(_data->ThemeIcon);
      // The native size comes from the current sprite, so this has to follow SetSprite.
      icon_theme->SetNativeSize();
    }
    Card::View::SetSpriteSliced(Txtbg_theme.get(), _data->TextBg);
    if (Txt_Theme) Txt_Theme->SetText(_data->ThemeDescription);
  }
  // An absent Reward counts as an empty list. The static gives the reference below something that
  // outlives the expression, and the reward list itself is not copied.
  static const std::vector<ScriptsCode::PropData> none;
  const auto& rewards = _data->Reward ? *_data->Reward : none;
  if (theme) {
    Card::View::FillRewardSlots(rewards, _imgThemeRewards, _txtThemeRewards, NAME);
  } else {
    Card::View::FillRewardSlots(rewards, _imgBigRewards, _txtBigRewards, NAME);
  }
  // Runs after FillRewardSlots so the fit works on the new reward pictures, not on those from the
  // template.
  Card::View::RefitAll(_imgAutoSizes);
  const auto& sounds = RewardFeedback::Sounds();
  RewardFeedback::PlaySound(theme ? sounds.Sound_CardThemeReward : sounds.Sound_CardFinnalReward);
  if (AppearPlayables1) {
    // Stopping and rewinding first makes a repeated show start the entrance from 0 instead of
    // going on from where it stood.
    AppearPlayables1->Stop();
    AppearPlayables1->SetTime(0);
    AppearPlayables1->Play();
  }
}

void CardComplete::OnHide() { UI_WindowBase::OnHide(); }

void CardComplete::OnClose() {
  UI_WindowBase::OnClose();
  // Tied to OnClose and not to the Claim button, so other ways of closing report back too.
  if (_closeAction) _closeAction();
}

// Drops the references to the window's parts. The record and the close action stay, and OnClose
// still needs the latter.
void CardComplete::ClearUIComponents() {
  _imgBigRewards.clear();
  _txtBigRewards.clear();
  _imgThemeRewards.clear();
  _txtThemeRewards.clear();
  _imgAutoSizes.clear();
  SmallThemeItem = {};
  bg_theme = {};
  icon_theme = {};
  Txtbg_theme = {};
  Txt_Theme = {};
  BigRewardItem = {};
  Btn_Claim = {};
  AppearPlayables1 = {};
}

void CardComplete::RegisterTemplate() {
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        using namespace art;
        WindowRoot(root, 0.8f, "PopupUI");
        auto* ui = root.AddComponent<CardComplete>();
        auto* panel = Node(&root, "Panel", {0, 40}, {900, 1180});
        Paint(panel, "panel_dark", kWhite, true);
        auto* ribbon = Node(panel, "Ribbon", {0, 560}, {640, 130});
        Paint(ribbon, "btn_orange", kWhite);
        Label(ribbon, "Title", "Well done!", 60, kWhite, {0, 6}, {600, 120});

        // A finished theme: its picture, emblem and name, then its rewards.
        auto* theme = Stretch(panel, "SmallThemeItem");
        ui->SmallThemeItem = theme;
        Label(theme, "Caption", "Theme complete!", 52, kGold, {0, 420}, {800, 80});
        ui->bg_theme = Picture(theme, "bg_theme", nullptr, {0, 150}, {680, 420});
        ui->icon_theme = Picture(theme, "icon_theme", nullptr, {0, 190}, {160, 160});
        ui->Txtbg_theme = Picture(theme, "Txtbg_theme", nullptr, {0, -20}, {520, 96});
        // ThemeText takes these two lists as arguments; this window has no later use for them, so
        // they are locals.
        std::vector<engine::Ref<engine::Shadow>> shadows;
        std::vector<engine::Ref<engine::Outline>> outlines;
        ui->Txt_Theme = Card::View::ThemeText(ui->Txtbg_theme->gameObject(), "Txt_Theme", 48, {0, 4}, {480, 80}, shadows,
                                              outlines);
        Label(theme, "RewardCaption", "Rewards", 44, kWhite, {0, -140}, {600, 60});
        Card::View::RewardRow(theme, 3, {0, -280}, 230, 130, 44, kWhite, ui->_imgThemeRewards, ui->_txtThemeRewards,
                              ui->_imgAutoSizes);

        // The whole collection: the album, then the big rewards.
        auto* big = Stretch(panel, "BigRewardItem");
        ui->BigRewardItem = big;
        Label(big, "Caption", "Every card collected!", 56, kGold, {0, 420}, {820, 90});
        Picture(big, "Glow", Card::View::CardSprite("card_glow"), {0, 170}, {520, 520});
        Picture(big, "Album", Card::View::CardSprite("card_album"), {0, 170}, {300, 300});
        Label(big, "RewardCaption", "Rewards", 44, kWhite, {0, -140}, {600, 60});
        Card::View::RewardRow(big, 3, {0, -280}, 230, 130, 44, kWhite, ui->_imgBigRewards, ui->_txtBigRewards,
                              ui->_imgAutoSizes);
        // The template starts with the theme half on. OnShow sets both halves again from the
        // record.
        big->SetActive(false);

        ui->Btn_Claim = PillButton(panel, "Btn_Claim", "btn_green", "Claim", {0, -480}, {420, 140}, nullptr, 56);

        // The entrance pops the panel: the director sits on it, its track binds the panel itself.
        auto* appear = panel->AddComponent<engine::PlayableDirector>();
        // OnShow starts the director itself, after the content is filled.
        appear->playOnAwake = false;
        appear->playableAsset = std::make_shared<engine::TimelineAsset>("AppearPlayables1");
        appear->playableAsset->SetDuration(0.45);
        auto* pop = appear->playableAsset->AddTrack<engine::CurveTrack>("Pop");
        // The panel grows from 0.6 to 1.06 at 0.3 s and settles at 1 at 0.45 s. The last key
        // matches SetDuration(0.45); a shorter duration would end the entrance before the panel is
        // back at full size. The y curve has the same keys, which keeps the proportions.
        pop->SetCurve("m_LocalScale.x", engine::AnimationCurve({{0, 0.6f}, {0.3f, 1.06f}, {0.45f, 1}}));
        pop->SetCurve("m_LocalScale.y", engine::AnimationCurve({{0, 0.6f}, {0.3f, 1.06f}, {0.45f, 1}}));
        ui->AppearPlayables1 = appear;
      },
      true);
}

}  // namespace Zelmo
