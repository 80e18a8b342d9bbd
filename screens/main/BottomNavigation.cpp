#include "screens/main/BottomNavigation.h"

#include <charconv>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "runtime/assets/GameResourceManager.h"
#include "screens/main/Bg_Card.h"
#include "screens/main/Bg_Home.h"
#include "screens/main/CanvasPanel_Main.h"
#include "screens/main/CanvasPanel_Navigation.h"
#include "screens/main/NavItemExtend.h"
#include "services/analytics/LogServer.h"
#include "ui/framework/UI_Manager.h"

namespace Zelmo {

using ScriptsCode::UI::ENavigationType;
using ZelmoCoreEx::UI_Manager;

namespace {

int ParseId(const std::string& id) {
  int value = 0;
  std::from_chars(id.data(), id.data() + id.size(), value);
  return value;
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
      // The shop page is a later feature: its asset does not exist yet.
      return;
    case ENavigationType::Rank:
      ScriptsCode::LogServer::TraceButtonClick("rank");
      return;
    case ENavigationType::Journey:
      ScriptsCode::LogServer::TraceButtonClick("journey");
      return;
    case ENavigationType::Card: {
      ScriptsCode::LogServer::TraceButtonClick("card");
      if (main->Bg_Card) return;
      // A page asset without its component stays as loaded; the next selection loads it again.
      engine::GameObject* page = GameResourceManager::I()->Load<engine::GameObject>(
          Bg_Card::kTemplate, main->CardRoot ? main->CardRoot.get() : nullptr);
      auto* card = page ? page->GetComponent<Bg_Card>() : nullptr;
      if (!card) break;
      page->rectTransform()->StretchToParent();
      card->Init(main);
      main->Bg_Card = card;
      break;
    }
    case ENavigationType::Home:
      if (!main->Bg_Home || !main->Bg_Home->IsInit) return;
      break;
    default:
      break;
  }
  // The journey page would stop its fast scrolling here; it does not exist yet.
}

void BottomNavigation::OnOnNavItemClicked(std::string itemId) {
  if (!OpenContainer()) return;
  if (static_cast<ENavigationType>(ParseId(itemId)) != ENavigationType::Card) return;
  if (auto* nav = UI_Manager::GetInstance()->GetWindow<CanvasPanel_Navigation>(CanvasPanel_Navigation::NAME)) {
    nav->HideGuide(ENavigationType::Card);
  }
}

}  // namespace Zelmo
