#include "screens/main/CanvasPanel_Main.h"

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/ui/Canvas.h"
#include "game/state/GameManager.h"
#include "screens/main/Bg_Card.h"
#include "screens/main/Bg_Home.h"
#include "screens/main/Bg_Rank.h"
#include "screens/main/CanvasPanel_Navigation.h"
#include "screens/main/ShopPanel.h"
#include "screens/navigation/UIDragManager.h"
#include "ui/art/Art.h"
#include "ui/framework/UI_Manager.h"

namespace Zelmo {

void CanvasPanel_Main::RefreshCoinCounters() {
  if (Bg_Home) Bg_Home->RefreshCoinDisplay();
  if (Bg_Shop) Bg_Shop->SetCoinCount();
}

void CanvasPanel_Main::Init() {
  NavigationPageBase::Init();
  // The bar made this container, which was listed after it: the bar takes
  // the next order so it stays drawn over its pages.
  if (auto* nav = ZelmoCoreEx::UI_Manager::GetInstance()->FindWindowObject(CanvasPanel_Navigation::NAME)) {
    if (auto* canvas = nav->GetComponent<engine::Canvas>()) canvas->SetSortingOrder(ZelmoCoreEx::UI_Manager::TakeSortingOrder());
  }
  GameManager* game = GameManager::Instance();
  game->SetFrame_60();
  game->UpdateGameState(GameStatus::OffLevel);
  if (Bg_Home) Bg_Home->Init(this);
}

void CanvasPanel_Main::RegisterTemplate() {
  Zelmo::Bg_Home::RegisterTemplate();
  Zelmo::Bg_Card::RegisterTemplate();
  Zelmo::ShopPanel::RegisterTemplate();
  Zelmo::Bg_Rank::RegisterTemplate();
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        art::WindowRoot(root, 0, "CommonUI");
        auto* ui = root.AddComponent<CanvasPanel_Main>();
        ui->SourceCanvas = root.GetComponent<engine::Canvas>();
        // Drags anywhere on the pages reach the drag manager behind them.
        art::Paint(art::Stretch(&root, "DragArea"), "", {0, 0, 0, 0}, true);
        auto* drag = root.AddComponent<ZelmoUITemplate::UIDragManager>();
        ui->dragManager = drag;
        ui->useDragMoveMode = true;
        ui->dragMoveCoefficient = 1080;
        ui->isLimitBothEnds = true;
        ui->dragLimitBothEnds = 120;
        auto* pages = art::Stretch(&root, "Pages");
        ui->pageContainer = pages->transform();
        // The pages in the tabs' order (Shop, Rank, Home, Journey, Card); the
        // ones loaded on their tab's first selection fill their slots then.
        auto* shop = art::Stretch(pages, "ShopRoot");
        ui->ShopRoot = shop->transform();
        ui->pageOrderList.emplace_back(shop->transform());
        auto* rank = art::Stretch(pages, "RankRoot");
        ui->RankRoot = rank->transform();
        ui->pageOrderList.emplace_back(rank->transform());
        auto* home = engine::Templates::Instantiate(Zelmo::Bg_Home::kTemplate, pages);
        if (home) {
          home->rectTransform()->StretchToParent();
          ui->Bg_Home = home->GetComponent<Zelmo::Bg_Home>();
          ui->pageOrderList.emplace_back(home->transform());
        }
        auto* journey = art::Stretch(pages, "JourneyRoot");
        ui->JourneyRoot = journey->transform();
        ui->pageOrderList.emplace_back(journey->transform());
        auto* card = art::Stretch(pages, "CardRoot");
        ui->CardRoot = card->transform();
        ui->pageOrderList.emplace_back(card->transform());
      },
      true);
}

}  // namespace Zelmo
