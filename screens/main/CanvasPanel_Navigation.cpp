/*
 * Builds the window of the bottom bar and keeps the red dots and guides of its tabs. Registration
 * first adds templates for the tab item, the selection marker and the lines, then the window
 * itself, whose bar receives the tab config and the names of those templates. Init hooks two
 * messages that refresh dots and schedules a first refresh shortly after; OnDestroy unhooks the
 * same two. Tabs are reached by type through the bar, and when the bar or the tab is missing the
 * dot and guide updates for it are skipped.
 */
#include "screens/main/CanvasPanel_Navigation.h"

#include "collections/bubble/BubbleControl.h"
#include "collections/card/CardManager.h"
#include "collections/profile/ProfileManager.h"
#include "collections/rank/RankManager.h"
#include "core/message/MessageHandler.h"
#include "economy/shop/ShopManager.h"
#include "engine/anim/Tween.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/routine/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "screens/ScreenData.h"
#include "screens/main/BottomNavigation.h"
#include "screens/journey/JourneyTemplates.h"
#include "screens/main/NavItemExtend.h"
#include "ui/art/Art.h"
#include "ui/components/SafeAreaDock.h"
#include "ui/framework/UI_Manager.h"

namespace Zelmo {

using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;
using ScriptsCode::UI::ENavigationType;

namespace {

constexpr const char* kNavItemPrefab = "UI/MainPanel/NavItem";
constexpr const char* kNavSelectPrefab = "UI/MainPanel/NavSelect";
constexpr const char* kNavLineRootPrefab = "UI/MainPanel/NavLineRoot";
constexpr const char* kNavLinePrefab = "UI/MainPanel/NavLine";

// The enum's number as text. The bar's GetNavItem and its event handlers use the same form, so a
// change here must be made there too.
std::string IdOf(ENavigationType type) { return std::to_string(static_cast<int>(type)); }

// The tabs that exist, in the bar's order (Shop, Rank, Home, Journey, Card):
// the leaderboard and journey are later features that slot in theirs.
std::shared_ptr<ZelmoUITemplate::NavigationConfig> HomeBarConfig() {
  auto config = std::make_shared<ZelmoUITemplate::NavigationConfig>();
  auto item = [&](ENavigationType type, const char* name, engine::SpritePtr icon) {
    auto data = std::make_shared<ZelmoUITemplate::NavItemData>();
    data->itemId = IdOf(type);
    data->itemName = name;
    // Both states share one sprite; the item template tells them apart, drawing it at 96 with a
    // bluish tint when normal and at 120 when selected.
    data->normalIcon = icon;
    data->selectedIcon = icon;
    config->navItems.push_back(data);
  };
  // The container's template lists its pages in this same order, so a tab added or moved here
  // needs the same change there.
  item(ENavigationType::Shop, "Shop", art::Sprite("icon_shop"));
  item(ENavigationType::Rank, "Rank", art::AtlasSprite(UI::Window::Profile::ProfileManager::kHeadAtlas, "icon_rank"));
  item(ENavigationType::Home, "Home", art::Sprite("icon_home"));
  item(ENavigationType::Journey, "Journey", art::AtlasSprite(JourneyTemplates::kAtlas, "icon_journey_tab"));
  item(ENavigationType::Card, "Cards", art::AtlasSprite(Card::Logic::CardManager::kCardAtlas, "icon_card_tab"));
  config->needSpawnSelect = true;
  config->playSelectMoveAni = true;
  return config;
}

void RegisterBarParts() {
  engine::Templates::Register(
      kNavItemPrefab,
      [](engine::GameObject& root) {
        // Five tabs of 216 fill the bar's width of 1080 exactly. A sixth would need 1296, so the
        // width has to shrink if tabs are added.
        root.rectTransform()->SetSizeDelta({216, 200});
        // Clear but touchable over the whole cell, so a tap beside the icon still reaches the tab.
        art::Paint(&root, "", {1, 1, 1, 0}, true);
        auto* item = root.AddComponent<NavItemExtend>();
        item->normalObj = art::Icon(&root, "Normal", "icon_home", {0, 20}, {96, 96}, {0.8f, 0.86f, 1, 1});
        item->selectedObj = art::Icon(&root, "Selected", "icon_home", {0, 34}, {120, 120});
        item->image_NormalIcon = item->normalObj;
        item->image_SelectIcon = item->selectedObj;
        item->nameText = art::Label(&root, "Name", "", 36, art::kWhite, {0, -62}, {216, 50});
        auto* lock = art::Icon(&root, "Lock", "icon_lock", {60, 60}, {56, 56});
        item->lockIcon = lock->gameObject();
        auto* dot = art::Icon(&root, "RedTips", "dot", {70, 80}, {36, 36}, art::kRed);
        // Starts hidden; UpdateRedTips on the item switches it once the tab's rule has been asked.
        dot->gameObject()->SetActive(false);
        item->redTips.emplace_back(dot->gameObject());
      },
      true);
  engine::Templates::Register(
      kNavSelectPrefab,
      [](engine::GameObject& root) {
        root.rectTransform()->SetSizeDelta({230, 190});
        // The marker follows the selected tab; the bar's row does not place it.
        root.AddComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
        art::Paint(&root, "btn_blue", art::kWhite);
      },
      true);
  engine::Templates::Register(
      kNavLineRootPrefab,
      [](engine::GameObject& root) {
        root.rectTransform()->SetSizeDelta({0, 0});
        root.AddComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
      },
      true);
  engine::Templates::Register(
      kNavLinePrefab,
      [](engine::GameObject& root) {
        root.rectTransform()->SetSizeDelta({4, 120});
        art::Paint(&root, "", {1, 1, 1, 0.3f});
      },
      true);
}

}  // namespace

void CanvasPanel_Navigation::GotoItem(ENavigationType navigationType, bool isDefaultSelect) {
  if (bottomNavigation) bottomNavigation->SelectNavItem(IdOf(navigationType), isDefaultSelect);
}

NavItemExtend* CanvasPanel_Navigation::GetNavItem(ENavigationType navType) const {
  return bottomNavigation ? bottomNavigation->GetNavItem(static_cast<int>(navType)) : nullptr;
}

bool CanvasPanel_Navigation::IsRedTipsShown(ENavigationType navType) {
  auto* game = GameManager::Instance();
  // An open leaderboard is red until its panel is first seen; a closed one
  // carries the reward bubble's dot. The shop's is red while a free step waits
  // or the bubble does; an open collection is red while some card is new, a
  // closed one carries the bubble's dot.
  switch (navType) {
    case ENavigationType::Shop:
      return ScriptsCode::Manager::ShopManager::Instance()->IsShowRedDot() ||
             BubbleControl::IsWaitingOn(ENavigationType::Shop);
    case ENavigationType::Rank:
      // An open leaderboard answers alone, without asking the bubble; a closed one or a missing
      // manager falls through to the bubble. Card below follows the same pattern.
      if (game->RankManager && game->RankManager->IsUnlock()) return game->RankManager->IsHaveRedTips();
      return BubbleControl::IsWaitingOn(ENavigationType::Rank);
    case ENavigationType::Card:
      if (game->CardManager && game->CardManager->IsFunctionOpen()) return game->CardManager->HasAnyCardRedDot();
      return BubbleControl::IsWaitingOn(ENavigationType::Card);
    default:
      return false;
  }
}

void CanvasPanel_Navigation::UpdateRedTips(ENavigationType navType) {
  NavItemExtend* item = GetNavItem(navType);
  if (!item) return;
  // Tabs without a rule are left untouched. IsRedTipsShown answers false for them, and passing
  // that on could hide a dot shown by other means.
  switch (navType) {
    case ENavigationType::Shop:
    case ENavigationType::Rank:
    case ENavigationType::Card:
      item->UpdateRedTips(IsRedTipsShown(navType));
      break;
    default:
      break;
  }
}

void CanvasPanel_Navigation::UpdateCardRedTips() { UpdateRedTips(ENavigationType::Card); }

void CanvasPanel_Navigation::ShowGuide(ENavigationType navType) {
  NavItemExtend* item = GetNavItem(navType);
  if (!item) return;
  engine::GameObject* guide = ZelmoCoreEx::UI_Manager::GetInstance()->CreateAndAddWindowObject(
      "GuideUI", "PopupUI", ZelmoCoreEx::UI_Manager::UIAddType::eSuperposition, "");
  // The light circles the tab: laid out first, so its position is the drawn one.
  engine::Canvas::ForceUpdateCanvases();
  // The hook is optional: with none installed the window still opens but is given no centre or
  // radius.
  if (guide && InitGuideHook) InitGuideHook(*guide, item->transform()->position(), _guideRadius, _softness);
}

void CanvasPanel_Navigation::HideGuide(ENavigationType navType) {
  NavItemExtend* item = GetNavItem(navType);
  if (!item) return;
  if (GuideBg) {
    // The backdrop moves from the window's root to the tab and stays there; as first sibling it
    // lies behind the tab's icons and label.
    GuideBg->transform()->SetParent(item->transform(), false);
    GuideBg->transform()->SetAsFirstSibling();
    GuideBg->SetActive(false);
  }
  item->HideTeachHand();
}

void CanvasPanel_Navigation::TryShowJourneyGuide() {
  // The touch cover and the teaching hand go on together; OnClickGoToJourney takes both off before
  // it switches the tab.
  if (TouchBlock) TouchBlock->SetActive(true);
  if (NavItemExtend* item = GetNavItem(ENavigationType::Journey)) item->PlayTeachHand();
}

void CanvasPanel_Navigation::OnClickGoToJourney() {
  if (TouchBlock) TouchBlock->SetActive(false);
  if (NavItemExtend* item = GetNavItem(ENavigationType::Journey)) item->HideTeachHand();
  GotoItem(ENavigationType::Journey, false);
}

void CanvasPanel_Navigation::Init() {
  UI_WindowBase::Init();
  // The template leaves the cover active, so it has to be put away before the tabs can be used.
  if (TouchBlock) TouchBlock->SetActive(false);
  MessageHandler::Add(MessageType::UpdateMainUIRedTips, this, &CanvasPanel_Navigation::UpdateRedTips);
  MessageHandler::Add(MessageType::UpdateCardUIRedTips, this, &CanvasPanel_Navigation::UpdateCardRedTips);
  // The callbacks below can run later than this call, so they hold a Ref and test it, where a bare
  // this could point to a destroyed window.
  engine::Ref<CanvasPanel_Navigation> self(this);
  if (Btn_GoToJourney) Btn_GoToJourney->onClick.Add([self] {
    if (self) self->OnClickGoToJourney();
  });
  // UpdateRedTips skips a tab that does not exist yet and does not try again, so the first pass
  // comes 0.1 seconds after Init and not inside it. Later changes arrive through the two messages.
  engine::TweenManager::DelayedCall(0.1f, [self] {
    if (!self) return;
    self->UpdateRedTips(ENavigationType::Shop);
    self->UpdateRedTips(ENavigationType::Rank);
    self->UpdateRedTips(ENavigationType::Card);
  })->SetLink(gameObject());
}

// Drops the references and leaves the objects alone. The methods above test these fields, so a
// late call finds no bar or tab and returns.
void CanvasPanel_Navigation::ClearUIComponents() {
  bottomNavigation = {};
  GuideBg = {};
  TouchBlock = {};
  Btn_GoToJourney = {};
}

void CanvasPanel_Navigation::OnDestroy() {
  // These must mirror the two Add calls in Init; a handler left behind would be called on a
  // destroyed window.
  MessageHandler::Remove(MessageType::UpdateMainUIRedTips, this, &CanvasPanel_Navigation::UpdateRedTips);
  MessageHandler::Remove(MessageType::UpdateCardUIRedTips, this, &CanvasPanel_Navigation::UpdateCardRedTips);
  UI_WindowBase::OnDestroy();
}

void CanvasPanel_Navigation::RegisterTemplate() {
  // The bar below is given these parts by name only, so they are registered together with the
  // window that uses them.
  RegisterBarParts();
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        art::WindowRoot(root, 0, "Nav");
        auto* ui = root.AddComponent<CanvasPanel_Navigation>();
        // The guide's light takes in a whole tab (radius and edge as parts of the screen's width).
        ui->_guideRadius = 0.11f;
        // On a screen 1080 wide the radius of 0.11 is about 119, a circle some 238 across around a
        // tab of 216, and this edge is about 22.
        ui->_softness = 0.02f;
        auto* bar = art::Node(&root, "BottomBar", {0, 0}, {1080, 230});
        Brantle::GameUI::Notch::SafeAreaDock::Attach(*bar, Brantle::GameUI::Notch::SafeAreaDock::Edge::Bottom, 230);
        art::Paint(bar, "", art::kDeepSky, true);
        auto* items = art::Node(bar, "NavItems", {0, 0}, {1080, 230});
        // The tabs share the bar evenly, however many there are.
        auto* row = items->AddComponent<engine::HorizontalLayoutGroup>();
        row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
        // The row places the tabs but does not resize them, so the size set in the item template
        // holds.
        row->childControlWidth = row->childControlHeight = false;
        row->childForceExpandWidth = true;
        row->childForceExpandHeight = false;
        auto* nav = bar->AddComponent<BottomNavigation>();
        nav->navigationConfig = HomeBarConfig();
        nav->navItemsContainer = items->transform();
        nav->navItemPrefab = kNavItemPrefab;
        nav->selectedPrefab = kNavSelectPrefab;
        nav->lineRootPrefab = kNavLineRootPrefab;
        nav->linePrefab = kNavLinePrefab;
        // Has to be an id from the config above. The container already holds the home page, so
        // starting on this tab loads no other page.
        nav->defaultSelectedId = IdOf(ENavigationType::Home);
        // One tab's width, equal to the item template's 216; the page container sets the same
        // field to 1080, a page's width.
        nav->dragMoveCoefficient = 216;
        ui->bottomNavigation = nav;
        auto* guide = art::Node(&root, "GuideBg", {0, 0}, {240, 240});
        guide->SetActive(false);
        ui->GuideBg = guide;
        // Added last, so it lies over the bar and takes the touches meant for the tabs while it is
        // active.
        auto* block = art::Stretch(&root, "TouchBlock");
        art::Paint(block, "", {0, 0, 0, 0}, true);
        ui->TouchBlock = block;
      },
      true);
}

}  // namespace Zelmo
