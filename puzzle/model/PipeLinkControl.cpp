/*
 * Turns a level's link text into records of linked pipes and reports them to the view, if the
 * board has one. Init replaces the earlier records; TryUpdateLinkState only tells the view to move
 * the drawings. The records hold plain pointers to the board's pipes.
 */
#include "puzzle/model/PipeLinkControl.h"

#include "engine/core/Log.h"
#include "puzzle/level/RecordText.h"
#include "puzzle/model/BoardModel.h"
#include "puzzle/model/PipeModel.h"

namespace ScriptsCode::UI {

namespace tx = Data::text;

bool PipeLinkItemData::Init(std::string_view data, Pipe::BoardModel& board) {
  auto v = tx::ParseInts(data, '_', 3);
  if (!v) {
    engine::Debug::LogError("连接底座数据 配置错误 data= " + std::string(data));
    return false;
  }
  // Kept 1-based and passed on that way, unlike a curtain's row and start.
  row = (*v)[0];
  startIndex = (*v)[1];
  pipeCount = (*v)[2];
  linkPipeControls = board.GetLinkPipes(row, startIndex, pipeCount);
  if (linkPipeControls.empty()) {
    engine::Debug::LogError("[PipeLinkControl] link covers no pipe, skipped: " + std::string(data));
    return false;
  }
  return true;
}

bool PipeLinkItemData::Contains(int pipeId) const {
  for (auto* p : linkPipeControls)
    if (p->GetId() == pipeId) return true;
  return false;
}

void PipeLinkControl::Init(std::string_view data, Pipe::BoardModel& board) {
  pipeLinkItemDatas.clear();
  for (auto entry : tx::Split(data, ',')) {
    auto item = std::make_shared<PipeLinkItemData>();
    // A bad entry drops only itself; the links around it still load.
    if (!item->Init(entry, board)) continue;
    pipeLinkItemDatas.push_back(std::move(item));
  }
  if (auto* view = board.view())
    for (auto& item : pipeLinkItemDatas) view->OnLinkCreated(*item);
}

void PipeLinkControl::TryUpdateLinkState(Pipe::BoardModel& board) {
  if (auto* view = board.view())
    for (auto& item : pipeLinkItemDatas) view->OnLinkMoved(*item);
}

}  // namespace ScriptsCode::UI
