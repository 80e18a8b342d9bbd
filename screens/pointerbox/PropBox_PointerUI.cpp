/*
 * Implements the reward window around the pointer game and builds its layout in code.
 * RegisterTemplate registers the widget tree and a setter that copies the parameter in; that has
 * to happen before Init, which hands param to the pointer panel. Init then settles whether the
 * window has a pointer, closes the gap if not, connects the buttons and starts the show sequence.
 * Claiming plays the disappearing animation, calls closeAction with isWatchedAd and closes.
 */
#include "screens/pointerbox/PropBox_PointerUI.h"

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/ScreenData.h"
#include "screens/pointerbox/PointerCells.h"
#include "screens/pointerbox/PointerComponent.h"
#include "screens/pointerbox/PointerPanelControl.h"
#include "services/ads/AdManager.h"
#include "ui/art/Art.h"

namespace Zelmo {

void PropBox_PointerUI::Init() {
  UI_WindowBase::Init();
  if (pointerPanelControl) pointerPanelControl->Init(param);
  // Has to follow the panel's Init, which decides IsSetUp, and precede OnShow so that the window
  // appears in its final shape.
  if (!pointerPanelControl || !pointerPanelControl->IsSetUp()) CloseUpWithoutPointer();
  engine::Ref<PropBox_PointerUI> self(this);
  if (Btn_AD) Btn_AD->onClick.Add([self] {
    if (self && self->pointerPanelControl) self->pointerPanelControl->OnRewardBtnClick();
  });
  if (Btn_GetReward) Btn_GetReward->onClick.Add([self] {
    if (self) self->OnClickGetBtn();
  });
  OnShow();
}

void PropBox_PointerUI::CloseUpWithoutPointer() {
  // The hint asks the player to stop an arrow that is not there.
  for (auto& go : AB_1) {
    if (go) go->SetActive(false);
  }
  // A height of 0 means there is nothing to close up, or that it was done before.
  if (pointerStripHeight <= 0) return;
  if (card) {
    const engine::Vector2 size = card->sizeDelta();
    const engine::Vector2 at = card->anchoredPosition();
    // The card loses height and moves up by half of it, so with a centred pivot its top edge stays
    // put: for a strip of 330 a height of 1000 becomes 670 and y rises by 165.
    card->SetSizeDelta({size.x, size.y - pointerStripHeight});
    card->SetAnchoredPosition({at.x, at.y + pointerStripHeight / 2});
    // What sits on the card (its title) stays where it was.
    for (size_t i = 0; i < card->childCount(); ++i) {
      auto* child = dynamic_cast<engine::RectTransform*>(card->GetChild(i));
      if (!child) continue;
      // Moving the card up by 165 carried its children along; the same amount is taken off here,
      // so a title at 450 goes to 285.
      const engine::Vector2 p = child->anchoredPosition();
      child->SetAnchoredPosition({p.x, p.y - pointerStripHeight / 2});
    }
  }
  if (buttonRow) {
    const engine::Vector2 at = buttonRow->anchoredPosition();
    // The card's bottom edge rose by the full strip, so the buttons follow by 330, not by half.
    buttonRow->SetAnchoredPosition({at.x, at.y + pointerStripHeight});
  }
  // Makes a second call leave the card and buttons where they are.
  pointerStripHeight = 0;
}

void PropBox_PointerUI::ClearUIComponents() {
  OpenBoxRigAnim = {};
  BtnRoot = {};
  Btn_AD = {};
  Btn_GetReward = {};
  DisappearPlayable = {};
  pointerPanelControl = {};
  card = {};
  buttonRow = {};
}

void PropBox_PointerUI::OnShow() {
  UI_WindowBase::OnShow();
  RunShowSequence();
}

bool PropBox_PointerUI::ShowAdButton() {
  // A panel that was never set up keeps no multiple to pay out.
  const bool setUp = pointerPanelControl && pointerPanelControl->IsSetUp();
  // The two lists belong to layout variants 1 and 2, so at most one of them shows; without a
  // set-up panel both are hidden.
  for (auto& go : AB_1) {
    if (go) go->SetActive(setUp && param.ui_gameend_box_type == 1);
  }
  for (auto& go : AB_2) {
    if (go) go->SetActive(setUp && param.ui_gameend_box_type == 2);
  }
  // Readiness is asked again, because it can change after Init.
  return Brantle::AdManager::Instance()->HasRewardAd() && setUp;
}

void PropBox_PointerUI::OnClickGetBtn() {
  engine::Ref<PropBox_PointerUI> self(this);
  PlayDisappear(engine::Action<>([self] {
    if (!self) return;
    // The caller is told before the window closes, with the flag as it stands after the animation.
    self->param.closeAction.Invoke(self->isWatchedAd);
    self->Close(true);
  }));
}

void PropBox_PointerUI::OnClose() {
  UI_WindowBase::OnClose();
  // The swing must not go on reporting cells to a window that is closing.
  if (pointerPanelControl) pointerPanelControl->ClosePage();
}

void PropBox_PointerUI::ShowLog(const std::string& text) { engine::Debug::Log("[ PropBoxUI:]" + text); }

// ---- template ------------------------------------------------------------------------------

namespace {

// The cells as the designers laid them out, with the multiples of
// gameResultPointerData written on them (a test keeps the two together).
constexpr int kCellMultiples[] = {2, 3, 5, 3, 2};
constexpr float kCellWidth = 170;
constexpr float kSwingPeriod = 1.6f;
constexpr float kPointerStripHeight = 330;

engine::Color CellColour(int multiple) {
  switch (multiple) {
    case 5: return {1.0f, 0.72f, 0.55f, 1};
    case 3: return {0.62f, 0.88f, 0.68f, 1};
    default: return {0.7f, 0.82f, 1.0f, 1};
  }
}

}  // namespace

void PropBox_PointerUI::RegisterTemplate() {
  // The swing clip calls PointerIndex by name, so the method must be registered before a window
  // built here plays it.
  Brantle::GameUI::PointerComponent::RegisterMethods();
  engine::Templates::Register(
      kWindowName,
      [](engine::GameObject& root) {
        using namespace art;
        WindowCanvas(root, "TopUI");
        auto* ui = root.AddComponent<PropBox_PointerUI>();
        // Has to come first: the lines below use BtnRoot, Btn_AD and Btn_GetReward without a
        // check.
        const Layout layout = BuildLayout(root, *ui, {940, 1000}, -60, 210, -440);
        engine::GameObject* card = layout.card;
        ui->card = card->rectTransform();
        ui->buttonRow = ui->BtnRoot->rectTransform();
        // From under the slots to above the buttons: the hint, the cells and the arrow.
        ui->pointerStripHeight = kPointerStripHeight;

        auto* hint = Label(card, "AB_1_Hint", screendata::Text("pointer_hint"), 40, kWhite, {0, 80}, {860, 60});
        ui->AB_1.emplace_back(hint->gameObject());

        // Cells, panel and pointer component share this object, so PointerPanelControl hides the
        // whole row when it deactivates the pointer's object.
        auto* pointerRoot = Node(card, "PointerPanel", {0, -110}, {900, 220});
        auto* panel = pointerRoot->AddComponent<PointerPanelControl>();
        // Window and panel refer to each other: the window forwards presses, the panel updates
        // slots and buttons.
        panel->PropBoxUI = ui;
        ui->pointerPanelControl = panel;
        const std::vector<int> multiples(std::begin(kCellMultiples), std::end(kCellMultiples));
        std::vector<engine::Color> colours;
        for (int m : multiples) colours.push_back(CellColour(m));
        pointercells::BuildRow(*panel, pointerRoot, multiples, kCellWidth, colours);
        const int cells = static_cast<int>(multiples.size());
        // The pointer rides above the cells; its clip moves it and reports each cell it enters.
        panel->pointerComponent = Brantle::GameUI::PointerComponent::Build(pointerRoot, cells, kCellWidth, kSwingPeriod);

        auto* box = Node(pointerRoot, "PointerBox", {0, 0}, {10, 10});
        panel->boxSkeleton = box->AddComponent<engine::SkeletonGraphic>();
        panel->boxSkeleton->SetSkeletonDataAsset(engine::Resources::Load<engine::SkeletonData>("Spine/RewardBox"));
        box->SetActive(false);
        panel->boxObject = box;

        // The advertisement button: a video mark and, by layout variant, a
        // caption or the multiple on offer.
        engine::GameObject* adButton = ui->Btn_AD->gameObject();
        Icon(adButton, "Video", "icon_video", {-120, 4}, {84, 84});
        if (layout.adCaption) {
          layout.adCaption->SetText(screendata::Text("pointer_ad"));
          layout.adCaption->rectTransform()->SetAnchoredPosition({40, 0});
          // Caption and multiple occupy the same spot on the button; being in AB_1 and AB_2 keeps
          // them from showing together.
          ui->AB_1.emplace_back(layout.adCaption->gameObject());
        }
        auto* multiple = Label(adButton, "rewardCountAB", "x2", 64, kWhite, {40, 2}, {220, 100});
        panel->rewardCountAB = multiple;
        // Hidden until ShowAdButton picks the variant.
        multiple->gameObject()->SetActive(false);
        ui->AB_2.emplace_back(multiple->gameObject());
        if (auto* claimText = ui->Btn_GetReward->gameObject()->Find("Text")) {
          if (auto* t = claimText->GetComponent<engine::Text>()) t->SetText(screendata::Text("pointer_claim"));
        }
        Label(card, "Title", screendata::Text("pointer_title"), 56, kWhite, {0, 450}, {860, 80});
      },
      true);
  ScriptsCode::Manager::WindowParamSetter<PropBox_PointerUIParameter>::Set(
      [](engine::GameObject* go, const PropBox_PointerUIParameter& parameter) {
        if (auto* box = go->GetComponent<PropBox_PointerUI>()) box->InitWithData(parameter);
      });
}

}  // namespace Zelmo
