/*
 * Runs the card collection page of the main screen, which is either locked or open. The template
 * builds both states under one root along with a shared bubble, and Refresh picks the one to show
 * by asking the card manager. Init ties the page to the main panel and subscribes Refresh to
 * UpdateCardUIInfo, so an unlock reaches the page without rebuilding it. The controller that fills
 * the open page is made on the first Refresh that finds the feature open.
 */
#include "screens/main/Bg_Card.h"

#include "collections/bubble/BubbleControl.h"
#include "collections/card/CardManager.h"
#include "collections/card/CardPanelController.h"
#include "collections/card/view/CardPanel.h"
#include "collections/card/view/CardViewUtil.h"
#include "core/message/MessageHandler.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "screens/main/CanvasPanel_Main.h"
#include "ui/art/Art.h"
#include "ui/framework/UI_CanvasSortingLayerOption.h"

namespace Zelmo {

using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;

void Bg_Card::Init(CanvasPanel_Main* main) {
  // Guards against a second call, which would subscribe Refresh twice.
  if (isInit) return;
  isInit = true;
  panelMain = main;
  // Drawn with the container, whatever order it took.
  if (canvasLayer && main) canvasLayer->mSrcCanvas_ = main->SourceCanvas;
  if (Bubble_Card) Bubble_Card->Init(ScriptsCode::UI::ENavigationType::Card);
  MessageHandler::Add(MessageType::UpdateCardUIInfo, this, &Bg_Card::Refresh);
  subscribed_ = true;
  // Sets the state now, since the message only reports later changes.
  Refresh();
}

void Bg_Card::OnDestroy() {
  // A page destroyed before Init never subscribed, so there is nothing to remove.
  if (subscribed_) MessageHandler::Remove(MessageType::UpdateCardUIInfo, this, &Bg_Card::Refresh);
}

void Bg_Card::Refresh() {
  Card::Logic::CardManager* cards = Card::View::Cards();
  // A missing manager counts as locked.
  const bool open = cards && cards->IsFunctionOpen();
  // The two lists get opposite values from the one flag, so the states cannot show together.
  // Entries may be empty and are skipped.
  for (auto& go : lockStates) {
    if (go) go->SetActive(!open);
  }
  for (auto& go : unlockStates) {
    if (go) go->SetActive(open);
  }
  if (bubble) {
    // The locked page has room beside its cards; the open one only beside its title.
    bubble->rectTransform()->SetAnchoredPosition(open ? engine::Vector2{-445, 830} : engine::Vector2{370, 560});
    const float scale = open ? 0.75f : 1.0f;
    bubble->transform()->SetLocalScale({scale, scale, 1});
  }
  // A locked page stops here and leaves the card panel untouched.
  if (!open) return;
  // Made once and kept for later refreshes. The manager cannot be null at this point, because open
  // is true only when it exists.
  if (!cardController) cardController = std::make_shared<Card::Logic::CardPanelController>(cards, cardPanel.get());
  cardController->RefreshPanel();
}

void Bg_Card::RegisterTemplate() {
  engine::Templates::Register(
      kTemplate,
      [](engine::GameObject& root) {
        using namespace art;
        root.rectTransform()->SetSizeDelta({1080, 1920});
        root.AddComponent<engine::Canvas>();
        root.AddComponent<engine::GraphicRaycaster>();
        auto* page = root.AddComponent<Bg_Card>();
        // Kept on the page so that Init can hand it the main panel's canvas.
        page->canvasLayer = root.AddComponent<ZelmoCoreEx::UI_CanvasSortingLayerOption>();
        // The picture reaches a little past the page's edges, where a stretched
        // picture's soft rim would show; the page's own rect clips it, so none
        // of it shows on the page beside.
        root.AddComponent<engine::RectMask2D>();
        // Against the page's 1080 by 1920 this leaves 20 units over on the left and right, 30 at
        // the top and bottom.
        Picture(&root, "Bg", Card::View::CardSprite("card_page_bg"), {0, 0}, {1120, 1980});

        auto* locked = Stretch(&root, "Locked");
        auto* title = Label(locked, "Title", "Card Collection", 80, kWhite, {0, 830}, {900, 120});
        title->gameObject()->AddComponent<engine::Outline>()->SetEffectColor({0.2f, 0.1f, 0.4f, 1});
        Picture(locked, "Glow", Card::View::CardSprite("card_glow"), {0, 220}, {700, 700}, {1, 1, 1, 0.35f});
        Picture(locked, "Back", Card::View::CardSprite("card_back_silver"), {-90, 230}, {300, 400})
            ->transform()
            ->SetLocalEulerAngles({0, 0, 10});
        // Made after the silver card, so it overlaps it; the tilts of 10 and -8 degrees spread the
        // pair like a fan.
        Picture(locked, "Slot", Card::View::CardSprite("card_back_gold"), {70, 250}, {300, 400})
            ->transform()
            ->SetLocalEulerAngles({0, 0, -8});
        Icon(locked, "Lock", "icon_lock", {0, 40}, {170, 170});
        auto* hint = Label(locked, "Hint", "Open your first card pack to start your collection!", 48, kWhite,
                           {0, -220}, {860, 150});
        hint->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
        hint->gameObject()->AddComponent<engine::Outline>()->SetEffectColor({0.2f, 0.1f, 0.4f, 0.9f});
        auto* more = Label(locked, "More", "Card packs come in the reward boxes of levels.", 38, {1, 1, 1, 0.8f},
                           {0, -350}, {860, 110});
        more->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
        page->lockStates.emplace_back(locked);

        auto* open = Stretch(&root, "Unlocked");
        // Built even while locked, so that the panel is ready when Refresh first needs a
        // controller.
        page->cardPanel = Card::View::CardPanel::Build(open);
        // The page starts out locked until Refresh has asked the manager.
        open->SetActive(false);
        page->unlockStates.emplace_back(open);

        // Above both states; Refresh places it for the state shown.
        if (auto* bubble = BubbleControl::Create(&root, {370, 560})) {
          bubble->gameObject()->set_name("Bubble_Card");
          page->Bubble_Card = bubble;
          page->bubble = bubble->gameObject();
        }
      },
      true);
}

}  // namespace Zelmo
