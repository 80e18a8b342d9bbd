/*
 * Turns tab events from the bottom bar into page loads in the container window. CreatePage opens
 * that window, Awake hooks the bar's select and click events, and a selected tab's page is loaded
 * into its slot and kept in the container's field. The window is looked up by name on each event,
 * so no pointer to it is held here, and an event that finds no window does nothing.
 */
#include "screens/main/BottomNavigation.h"

#include <charconv>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "runtime/assets/GameResourceManager.h"
#include "screens/main/Bg_Card.h"
#include "screens/main/Bg_Home.h"
#include "screens/main/Bg_Journey.h"
#include "screens/main/Bg_Rank.h"
#include "screens/main/CanvasPanel_Main.h"
#include "screens/main/CanvasPanel_Navigation.h"
#include "screens/main/NavItemExtend.h"
#include "screens/main/ShopPanel.h"
#include "services/analytics/LogServer.h"
#include "ui/framework/UI_Manager.h"

namespace Zelmo {

using ScriptsCode::UI::ENavigationType;
using ZelmoCoreEx::UI_Manager;

namespace {

// Ids are ENavigationType numbers written as decimal text. Text that does not start with a number,
// or a number too large for int, gives 0 and does not throw.
int ParseId(const std::string& id) {
  int value = 0;
  std::from_chars(id.data(), id.data() + id.size(), value);
  return value;
}

// A page's asset loaded into its slot and set up with the container. An
// object without the page component stays as loaded and is not kept: the
// next selection loads it again.
template <class Page>
Page* LoadPage(CanvasPanel_Main* main, const char* path, engine::Transform* slot) {
  engine::GameObject* go = GameResourceManager::I()->Load<engine::GameObject>(path, slot);
  auto* page = go ? go->GetComponent<Page>() : nullptr;
  if (!page) return nullptr;
  // Fitted to the slot before the page's own setup runs.
  go->rectTransform()->StretchToParent();
  page->Init(main);
  return page;
}

CanvasPanel_Main* OpenContainer() {
  return UI_Manager::GetInstance()->GetWindow<CanvasPanel_Main>(CanvasPanel_Main::NAME);
}

}  // namespace

ZelmoUITemplate::NavigationPageBase* BottomNavigation::CreatePage() {
  return UI_Manager::GetInstance()->CreateAndAddWindowByName<CanvasPanel_Main>(CanvasPanel_Main::NAME, "CommonUI",
                                                                                UI_Manager::UIAddType::eSuperposition);
}

NavItemExtend* BottomNavigation::GetNavItem(int navType) const {
  // The bar finds its items by the number as text, so 2 is looked up as "2". The cast gives null
  // for an item of another class, so callers check the result.
  return dynamic_cast<NavItemExtend*>(BottomNavigationRoot::GetNavItem(std::to_string(navType)));
}

void BottomNavigation::Awake() {
  OnNavItemSelected.Add(this, &BottomNavigation::OnNavItemSelectedAction);
  OnNavItemClicked.Add(this, &BottomNavigation::OnOnNavItemClicked);
}

void BottomNavigation::OnDestroy() {
  OnNavItemSelected.Remove(this, &BottomNavigation::OnNavItemSelectedAction);
  OnNavItemClicked.Remove(this, &BottomNavigation::OnOnNavItemClicked);
  BottomNavigationRoot::OnDestroy();
}

void BottomNavigation::OnNavItemSelectedAction(std::string itemId) {
  CanvasPanel_Main* main = OpenContainer();
  if (!main) return;
  switch (static_cast<ENavigationType>(ParseId(itemId))) {
    case ENavigationType::Shop:
      ScriptsCode::LogServer::TraceButtonClick("shop");
      // The click is logged before this check, so choosing a loaded tab again is still counted
      // though nothing is loaded.
      if (main->Bg_Shop) return;
      main->Bg_Shop = LoadPage<ShopPanel>(main, ShopPanel::kTemplate, main->ShopRoot.get());
      break;
    case ENavigationType::Rank:
      ScriptsCode::LogServer::TraceButtonClick("rank");
      if (main->Bg_Rank) return;
      main->Bg_Rank = LoadPage<Bg_Rank>(main, Bg_Rank::kTemplate, main->RankRoot.get());
      break;
    case ENavigationType::Journey:
      ScriptsCode::LogServer::TraceButtonClick("journey");
      if (main->Bg_Journey) return;
      main->Bg_Journey = LoadPage<Bg_Journey>(main, Bg_Journey::kTemplate, main->JourneyRoot.get());
      break;
    case ENavigationType::Card:
      ScriptsCode::LogServer::TraceButtonClick("card");
      if (main->Bg_Card) return;
      main->Bg_Card = LoadPage<Bg_Card>(main, Bg_Card::kTemplate, main->CardRoot.get());
      break;
    case ENavigationType::Home:
      // Home is made by the container's template, so it has nothing to load; until its IsInit is
      // set, the selection ends here.
      if (!main->Bg_Home || !main->Bg_Home->IsInit) return;
      break;
    default:
      break;
  }
  // Reached after a load attempt, on Home and on an unknown id. It stops a journey list that is
  // still moving, and on the Journey tab's first load it also runs on the page just made.
  if (main->Bg_Journey) main->Bg_Journey->CleanData();
}

void BottomNavigation::OnOnNavItemClicked(std::string itemId) {
  if (!OpenContainer()) return;
  // A click on another tab ends here; loading pages is left to the selection event.
  if (static_cast<ENavigationType>(ParseId(itemId)) != ENavigationType::Card) return;
  if (auto* nav = UI_Manager::GetInstance()->GetWindow<CanvasPanel_Navigation>(CanvasPanel_Navigation::NAME)) {
    nav->HideGuide(ENavigationType::Card);
  }
}

}  // namespace Zelmo
