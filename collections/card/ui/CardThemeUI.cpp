/*
 * Shows one card theme at a time and slides to its neighbour when an arrow is tapped. Two pages
 * take turns: one is on view, while the other is marked free until a move fills it and brings it
 * in. The header, reward and progress text exist once and are rewritten with each fill. A move
 * locks the arrows, and an event at the end of the slide unlocks them. Tapping a card lifts a copy
 * into the check window and leaves its slot empty until that window calls back.
 */
#include "collections/card/ui/CardThemeUI.h"

#include "collections/card/CardManager.h"
#include "collections/card/ui/CardCheckUI.h"
#include "collections/card/view/CardItemView.h"
#include "collections/card/view/CardViewUtil.h"
#include "core/extensions/UIImageAutoSize.h"
#include "core/log/LogUtils.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/MethodTable.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/Text.h"
#include "ui/art/Art.h"
#include "ui/components/UIButton.h"
#include "ui/framework/UI_Manager.h"

namespace Zelmo {

using Card::Data::ECardShowType;
using Card::View::CardItemView;
using ZelmoCoreEx::UI_Manager;

namespace {

// Slots on a page, three by three; SlotPosition relies on this layout.
constexpr int kSlots = 9;

// Columns are 300 apart and rows 345 apart around the page's centre, filled row by row: slot 0 is
// at (-300, 345), slot 4 at (0, 0), slot 8 at (300, -345).
engine::Vector2 SlotPosition(int i) {
  return {(static_cast<float>(i % 3) - 1) * 300.f, (1 - static_cast<float>(i / 3)) * 345.f};
}

}  // namespace

// ---- a page ---------------------------------------------------------------------------

void CardThemePage::SetItem(const std::vector<Card::Data::CardItemDisplayData>& items) {
  // The click handlers outlive this call, so they hold a reference and test it before they use the
  // page.
  engine::Ref<CardThemePage> self(this);
  for (size_t i = 0; i < cardItems.size(); ++i) {
    CardItemView* view = cardItems[i].get();
    if (!view) continue;
    const bool shown = i < items.size();
    view->gameObject()->SetActive(shown);
    // A hidden slot is not given new data and may still carry the card of an earlier theme.
    if (!shown) continue;
    view->SetItem(items[i], [self](int cardId) {
      if (self) self->HandlerCardClick(cardId);
    });
  }
  if (items.size() > cardItems.size()) {
    engine::Debug::LogError(engine::Format("[CardThemePage] {0} cards for {1} slots; the rest are not shown",
                                           items.size(), cardItems.size()));
  }
  // Takes the page out of FreePage's reach. Move relies on this to find the old page afterwards.
  isFree = false;
}

void CardThemePage::HandlerCardClick(int cardId) {
  CardItemView* tapped = nullptr;
  for (const auto& view : cardItems) {
    // The active check matters because a slot hidden by SetItem can still hold a matching id from
    // an earlier theme.
    if (view && view->gameObject()->activeSelf() && view->CardId() == cardId) {
      tapped = view.get();
      break;
    }
  }
  if (!tapped) {
    // Reached when no visible slot holds the id; the message says that the selected CardItemView
    // is null.
    LogUtils::LogError("选中的CardItemView为空");
    return;
  }
  Card::Logic::CardManager* cards = Card::View::Cards();
  auto check = cards ? cards->GetCardItemDisplayData(cardId, ECardShowType::ShowCheck, false) : std::nullopt;
  if (!check) return;
  // A copy at the same place goes up; the slot it left shows empty meanwhile.
  engine::GameObject* copy = engine::Instantiate(*tapped->gameObject(), tapped->gameObject()->parent());
  auto* clone = copy ? copy->GetComponent<CardItemView>() : nullptr;
  if (!clone) return;
  clone->transform()->SetPosition(tapped->transform()->position());
  // The copy gets the data prepared for the check view and an empty click handler, so it does not
  // lead back into this method.
  clone->SetItem(*check, {});
  tapped->SetRedDot(false);
  // The slot's own data is changed along with the dot, so the two agree that the card has been
  // seen.
  if (tapped->data) tapped->data->IsNew = false;
  tapped->SetCardState(false);
  engine::Ref<CardItemView> slot(tapped);
  auto* window = UI_Manager::GetInstance()->CreateAndAddWindowByName<CardCheckUI>(CardCheckUI::NAME, "PopupUI",
                                                                                UI_Manager::UIAddType::eSuperposition);
  // With no window there is nobody to call back, so the copy is removed and the slot filled again
  // here.
  if (!window) {
    engine::GameObject::Destroy(copy);
    tapped->SetCardState(true);
    return;
  }
  window->InitWithData(clone, [slot] {
    if (slot) slot->SetCardState(true);
  });
}

// ---- the window -------------------------------------------------------------------------

void CardThemeUI::Init() {
  UI_WindowBase::Init();
  engine::Ref<CardThemeUI> self(this);
  if (Btn_Close) Btn_Close->onClick.Add([self] {
    if (self) self->Close(true);
  });
  if (Btn_Left) Btn_Left->onClick.Add([self] {
    if (self) self->Move(false);
  });
  if (Btn_Right) Btn_Right->onClick.Add([self] {
    if (self) self->Move(true);
  });
  OnShow();
}

void CardThemeUI::OnShow() {
  UI_WindowBase::OnShow();
  Card::Logic::CardManager* cards = Card::View::Cards();
  if (!cards) return;
  auto theme = cards->GetCardThemeDisplayData(_curThemeId, false);
  // Must be set before FillPage, which writes it into the progress text.
  _themeCount = cards->GetThemesCount();
  curPage = FreePage();
  if (!theme) return;
  FillPage(curPage.get(), *theme);
  // The other page waits, unfilled, until the first move.
  for (const auto& page : drawCardThemePage) {
    // The filled page is no longer free, so this hides just the spare one. Both pages are built at
    // the same place and would otherwise overlap.
    if (page && page->isFree) page->gameObject()->SetActive(false);
  }
}

void CardThemeUI::OnHide() { UI_WindowBase::OnHide(); }
void CardThemeUI::OnClose() { UI_WindowBase::OnClose(); }

CardThemePage* CardThemeUI::FreePage() const {
  for (const auto& page : drawCardThemePage) {
    if (page && page->isFree) return page.get();
  }
  return nullptr;
}

// Returns before touching the page if there is no card manager, so the page then stays free. The
// progress text uses _curThemeId and not the theme passed in, so a caller must update that id
// first.
void CardThemeUI::FillPage(CardThemePage* page, const Card::Data::CardThemeDisplayData& theme) {
  if (!page) {
    engine::Debug::LogError("page is null  ....");
    return;
  }
  Card::Logic::CardManager* cards = Card::View::Cards();
  if (!cards) return;
  page->SetItem(cards->GetCardItemsDisplayData(theme.CardItemIdList, ECardShowType::ShowNormal));
  Card::View::FillRewardSlots(theme.ThemeReward, img_Rewards, txt_RewardNum, NAME);
  for (auto& go : finishedThemeState) {
    if (go) go->SetActive(theme.IsFinishThisTheme);
  }
  // A theme without an icon skips this whole block: backgrounds, name and text colours stay as
  // they were, while cards, reward and progress are still updated.
  if (theme.ThemeIcon) {
    Card::View::SetSpriteSliced(Image_BigBG.get(), theme.BigBG);
    Card::View::SetSpriteSliced(Image_SmallBG.get(), theme.SmallBG);
    Card::View::SetSpriteSliced(Image_ThemeBg.get(), theme.ThemeBg);
    if (Image_ThemeIcon) {
      Image_ThemeIcon->SetSprite(theme.ThemeIcon);
      Image_ThemeIcon->SetNativeSize();
    }
    Card::View::SetSpriteSliced(Image_TextBg.get(), theme.TextBg);
    if (Txt_Theme) Txt_Theme->SetText(theme.ThemeDescription);
    Card::View::ApplyThemeColors(_txtShadow, _txtOutline, theme.ThemeId);
    Card::View::RefitAll(_imgesAutoSize);
  }
  if (Txt_ThemeProgress) Txt_ThemeProgress->SetText(engine::Format("{0}/{1}", _curThemeId, _themeCount));
  engine::Debug::Log(engine::Format("[CardThemeUI] theme {0} of {1}", _curThemeId, _themeCount));
  cards->ClearThemeRedDot(theme.ThemeId);
}

// The steps that can fail come first, before the arrows are locked, so an early return leaves them
// usable and the current theme unchanged.
void CardThemeUI::Move(bool isRightMove) {
  CardThemePage* next = FreePage();
  if (!next) {
    engine::Debug::LogError("page is null...");
    return;
  }
  Card::Logic::CardManager* cards = Card::View::Cards();
  auto theme = cards ? cards->GetNextCardThemeUIData(_curThemeId, isRightMove) : std::nullopt;
  if (!theme) {
    engine::Debug::LogError(engine::Format("popupData is null , curThemeType= {0}", _curThemeId));
    return;
  }
  SetArrowsEnabled(false);
  _curThemeId = theme->ThemeId;
  FillPage(next, *theme);
  CardThemePage* old = curPage.get();
  // The new page was marked as used by FillPage, so once this one is released it is the only free
  // page, and the FreePage call below returns it.
  if (old) old->isFree = true;
  curPage = next;
  // The old page stays where it is seen, the new one waits beside it; the
  // clip then slides their parent by one page.
  const engine::Vector3 place = next->transform()->localPosition();
  if (CardThemePage* free = FreePage()) free->transform()->SetLocalPosition({0, place.y, place.z});
  // Example for a right move: the old page is at 0, the new one at +pageOffsetPosition_X, and the
  // parent slides to -1100. The offset has to match the clips' 1100, or the new page stops off
  // centre. Both places are set again on each move because the clip restarts the parent from 0.
  next->transform()->SetLocalPosition({isRightMove ? pageOffsetPosition_X : -pageOffsetPosition_X, place.y, place.z});
  if (animation_Move) {
    // The previous clip is clamped at its last pose, so it is stopped before the next one starts.
    animation_Move->Stop();
    animation_Move->Play(isRightMove ? kMoveLeft : kMoveRight);
  } else {
    // Without an animation no end event will arrive, so the arrows are unlocked at once.
    SetArrowsEnabled(true);
  }
  for (const auto& page : drawCardThemePage) {
    // The spare page has been inactive since OnShow; both must be visible during the slide.
    if (page) page->gameObject()->SetActive(true);
  }
}

// Called by name from the event at the end of the kMoveLeft clip: going right through the themes
// slides the pages left.
void CardThemeUI::OnRightMoveEnd() { SetArrowsEnabled(true); }
void CardThemeUI::OnLeftMoveEnd() { SetArrowsEnabled(true); }

void CardThemeUI::SetArrowsEnabled(bool enabled) {
  if (Btn_Left) Btn_Left->SetInteractable(enabled);
  if (Btn_Right) Btn_Right->SetInteractable(enabled);
}

void CardThemeUI::ClearUIComponents() {
  drawCardThemePage.clear();
  animation_Move = {};
  finishedThemeState.clear();
  txt_RewardNum.clear();
  img_Rewards.clear();
  _imgesAutoSize.clear();
  curPage = {};
  Image_BigBG = {};
  Image_SmallBG = {};
  Image_ThemeBg = {};
  Image_ThemeIcon = {};
  Image_TextBg = {};
  Txt_Theme = {};
  Txt_ThemeProgress = {};
  Btn_Close = {};
  Btn_Left = {};
  Btn_Right = {};
}

// ---- template --------------------------------------------------------------------------

namespace {

// Moves the node named Pages from 0 to the given x in 0.35 seconds. The end event has the same
// time as the curve's last key, so the arrows come back when the slide is done. ClampForever holds
// the parent at its end offset, where the new page stands in the centre.
std::shared_ptr<engine::AnimationClip> MoveClip(const char* name, float to, const char* endEvent) {
  auto clip = std::make_shared<engine::AnimationClip>(name);
  clip->SetCurve("Pages", "m_LocalPosition.x", engine::AnimationCurve::EaseInOut(0, 0, 0.35f, to));
  engine::AnimationEvent end;
  end.time = 0.35f;
  end.functionName = endEvent;
  clip->AddEvent(end);
  clip->wrapMode = engine::WrapMode::ClampForever;
  return clip;
}

}  // namespace

void CardThemeUI::RegisterTemplate() {
  // The clips name their end handlers by string, so these names must match the ones passed to
  // MoveClip below.
  engine::MethodTable::Register<CardThemeUI>("OnRightMoveEnd", &CardThemeUI::OnRightMoveEnd);
  engine::MethodTable::Register<CardThemeUI>("OnLeftMoveEnd", &CardThemeUI::OnLeftMoveEnd);
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        using namespace art;
        WindowRoot(root, 0, "PopupUI");
        auto* ui = root.AddComponent<CardThemeUI>();
        // A little past the screen's edges, where a stretched picture's soft rim would show.
        ui->Image_BigBG = Picture(&root, "Image_BigBG", nullptr, {0, 0}, {1120, 1980}, kWhite, true);

        // The header: the theme's picture and name, its reward and whether it is done.
        ui->Image_SmallBG = Picture(&root, "Image_SmallBG", nullptr, {0, 610}, {1000, 440});
        ui->Image_ThemeBg = Picture(&root, "Image_ThemeBg", nullptr, {-225, 640}, {430, 270});
        ui->Image_ThemeIcon = Picture(&root, "Image_ThemeIcon", nullptr, {-225, 650}, {160, 160});
        ui->Image_TextBg = Picture(&root, "Image_TextBg", nullptr, {-225, 470}, {430, 80});
        ui->Txt_Theme = Card::View::ThemeText(ui->Image_TextBg->gameObject(), "Txt_Theme", 46, {0, 3}, {400, 70},
                                              ui->_txtShadow, ui->_txtOutline);
        Label(&root, "RewardCaption", "Theme reward", 40, kWhite, {235, 770}, {420, 60});
        Card::View::RewardRow(&root, 2, {235, 640}, 200, 120, 40, kWhite, ui->img_Rewards, ui->txt_RewardNum,
                              ui->_imgesAutoSize);
        auto* done = Node(&root, "Finished", {235, 490}, {300, 70});
        Paint(done, "btn_green", kWhite);
        Label(done, "Text", "Completed", 38, kWhite, {0, 3}, {280, 60});
        // Off until FillPage switches it by the theme's finished flag.
        done->SetActive(false);
        ui->finishedThemeState.emplace_back(done);
        ui->Btn_Close = CloseButton(&root, {455, 870});

        auto* number = Node(&root, "Number", {0, 340}, {220, 70});
        Paint(number, "panel_dark", {1, 1, 1, 0.85f});
        ui->Txt_ThemeProgress = Label(number, "Txt_ThemeProgress", "1/9", 42, kWhite, {0, 2}, {200, 60});

        // Two pages of nine slots; their parent slides one page per move.
        auto* pages = Node(&root, "Pages", {0, -230}, {1000, 1060});
        for (int p = 0; p < 2; ++p) {
          auto* pageGo = Node(pages, engine::Format("Page{0}", p + 1), {0, 0}, {1000, 1060});
          auto* page = pageGo->AddComponent<CardThemePage>();
          for (int i = 0; i < kSlots; ++i) {
            auto* card = engine::Templates::Instantiate(Card::View::CardItemView::kTemplate, pageGo);
            // A card that cannot be built is left out, which makes the page's list shorter;
            // SetItem then logs any cards that do not fit.
            if (!card) continue;
            card->set_name(engine::Format("Card{0}", i + 1));
            card->rectTransform()->SetAnchoredPosition(SlotPosition(i));
            page->cardItems.emplace_back(card->GetComponent<CardItemView>());
          }
          ui->drawCardThemePage.emplace_back(page);
        }
        auto* move = root.AddComponent<engine::Animation>();
        // The clips may run only from Move, which first puts both pages in place.
        move->playAutomatically = false;
        move->AddClip(MoveClip(kMoveLeft, -1100, "OnRightMoveEnd"), kMoveLeft);
        move->AddClip(MoveClip(kMoveRight, 1100, "OnLeftMoveEnd"), kMoveRight);
        ui->animation_Move = move;

        ui->Btn_Left = IconButton(&root, "Btn_Left", "btn_blue", "icon_arrow_left", {-470, -230}, 110);
        ui->Btn_Right = IconButton(&root, "Btn_Right", "btn_blue", "icon_arrow_right", {470, -230}, 110);
      },
      true);
}

}  // namespace Zelmo
