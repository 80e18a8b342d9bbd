/*
 * Fills the empty slots in the prop store's table of callbacks with ones that look up the board or
 * the game manager at the moment they are called, so they follow whichever board is current. Slots
 * that already hold a callback are left as they are.
 */
#include "screens/gameui/BoardPropLinks.h"

#include "economy/PropManager.h"
#include "game/state/GameManager.h"
#include "puzzle/board/PipeManager.h"

namespace Zelmo {

namespace {

ScriptsCode::Pipe::PipeManager* Board() {
  return dynamic_cast<ScriptsCode::Pipe::PipeManager*>(GameManager::FindBoard().get());
}

}  // namespace

void InstallMissingBoardPropLinks() {
  using ScriptsCode::Manager::PropManager;
  PropManager::Links links = PropManager::GetLinks();
  if (!links.CheckCanUseTool) links.CheckCanUseTool = [] {
    auto* board = Board();
    return board && board->CheckCanUseTool();
  };
  if (!links.TryCancelSelectedPipe) links.TryCancelSelectedPipe = [] {
    if (auto* board = Board()) board->TryCancelSelectedPipe();
  };
  if (!links.UpdateUsePropData) links.UpdateUsePropData = [](ScriptsCode::PropType type, int count) {
    auto* board = Board();
    // The cast below carries the plain number from one enum to the other, so a type outside 0 to 2
    // is dropped here.
    if (!board || static_cast<int>(type) < 0 || static_cast<int>(type) > 2) return;
    board->UpdateUsePropData(static_cast<ScriptsCode::Pipe::BoardPropType>(static_cast<int>(type)), count);
  };
  if (!links.IsMaxAddPipeCount) links.IsMaxAddPipeCount = [] {
    auto* board = Board();
    // With no board the limit counts as reached, so a caller sees no room for another pipe.
    return !board || board->IsMaxAddPipeCount();
  };
  if (!links.AddNewPiecePipe) links.AddNewPiecePipe = [](int volume) {
    if (auto* board = Board()) board->AddNewPiecePipe(volume);
  };
  if (!links.MoveStackCount) links.MoveStackCount = [] { return GameManager::Instance()->MoveStackCount(); };
  if (!links.CanPopMove) links.CanPopMove = [] { return GameManager::Instance()->CanPopMove(); };
  if (!links.PopMove) links.PopMove = [] { GameManager::Instance()->PopMove(); };
  PropManager::SetLinks(std::move(links));
}

}  // namespace Zelmo
