/*
 * Turns a level's scroll text into runs of covered pipes and hands those pipes back from the end
 * of each run. Init splits the text at '|' and each entry looks its pipes up on the board, so the
 * board must already hold them. Releasing and redrawing are separate steps: UpdateData changes the
 * rule state, and TryUpdateScrollState only tells the view, where there is one.
 */
#include "puzzle/model/PipeScrollControl.h"

#include "engine/core/Log.h"
#include "puzzle/level/RecordText.h"
#include "puzzle/model/BoardModel.h"
#include "puzzle/model/PipeModel.h"

namespace ScriptsCode::Pipe {

namespace tx = Data::text;

bool PipeScrollItemData::Init(std::string_view data, BoardModel& board) {
  auto v = tx::ParseInts(data, '_', 3);
  if (!v) {
    engine::Debug::LogError("卷轴数据 配置错误 data= " + std::string(data));
    return false;
  }
  row = tx::ZeroBased((*v)[0]);
  startIndex = tx::ZeroBased((*v)[1]);
  pipeCount = (*v)[2];
  scrollPipeControls = board.GetScrollPipes(row, startIndex, pipeCount);
  if (scrollPipeControls.empty()) {
    engine::Debug::LogError("[PipeScrollControl] scroll covers no pipe, skipped: " + std::string(data));
    return false;
  }
  return true;
}

// The list is sorted by index, so a run over indexes 2, 3 and 4 releases 4 first.
PipeModel* PipeScrollItemData::UpdateData() {
  if (scrollPipeControls.empty()) return nullptr;
  PipeModel* released = scrollPipeControls.back();
  released->scrollType = 0;
  scrollPipeControls.pop_back();
  return released;
}

void PipeScrollControl::Init(std::string_view data, BoardModel& board) {
  PipeScrollItemDatas.clear();
  for (auto entry : tx::Split(data, '|')) {
    auto item = std::make_shared<PipeScrollItemData>();
    if (!item->Init(entry, board)) continue;
    PipeScrollItemDatas.push_back(std::move(item));
  }
  if (auto* view = board.view())
    for (auto& item : PipeScrollItemDatas) view->OnScrollCreated(*item);
}

void PipeScrollControl::TryUpdateScrollState(BoardModel& board) {
  if (auto* view = board.view())
    for (auto& item : PipeScrollItemDatas) view->OnScrollMoved(*item);
}

}  // namespace ScriptsCode::Pipe
