/*
 * Shared helpers for the special levels: booking a win, picking a result's picture and closing the
 * HUD. FinishAsWon first settles whether this very call books the win, through the board when
 * there is one and through the game manager otherwise, and only then opens the result.
 */
#include "modes/goldlevel/SpecialLevelWin.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "game/state/GameManager.h"
#include "puzzle/board/IGameBoard.h"
#include "ui/framework/UI_Manager.h"
#include "ui/framework/UI_WindowBase.h"

namespace specialwin {

bool FinishAsWon(const char* who) {
  auto* game = GameManager::Instance();
  bool booked = false;
  if (game->GameState != GameStatus::Won) {
    // The board's latch books the win, so a pour landing later books nothing.
    if (IGameBoard* board = GameManager::FindBoard().get()) {
      booked = board->ForceWin();
    } else {
      game->UpdateData_OnGameWin();
      booked = true;
    }
  }
  // Still false in two cases: the state was Won on entry, or the board's ForceWin refused.
  if (!booked) {
    engine::Debug::LogWarning(std::string("[") + who + "] the level is won already; nothing more is booked");
    return false;
  }
  game->ShowLevelResultUI_OnGameWin(nullptr);
  return true;
}

void ShowEvaluation(engine::Image* image, const std::vector<engine::SpritePtr>& useProp,
                    const std::vector<engine::SpritePtr>& unUseProp) {
  if (!image) return;
  GameBoardRef board = GameManager::FindBoard();
  // Without a board the level counts as played without props.
  const auto& icons = board && board.get()->IsUseProp_CurLevel() ? useProp : unUseProp;
  if (icons.empty()) return;
  // The list size is the upper bound, so an empty list must have returned before this.
  image->SetSprite(icons[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(icons.size())))]);
  image->SetNativeSize();
}

void CloseLevelHud() {
  if (auto* hud = ZelmoCoreEx::UI_Manager::GetInstance()->GetWindow<ZelmoCoreEx::UI_WindowBase>("GameUI")) {
    hud->Close(true);
  }
}

}  // namespace specialwin
