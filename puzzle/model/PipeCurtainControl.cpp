/*
 * Turns a level's curtain text into curtain records and key records, then hands each key to the
 * pipe it lies on. Init adds to both lists together, so entry i of one belongs to entry i of the
 * other. Covering happens during parsing, while the view and the key pipes are told only once the
 * whole text has been read. The records hold plain pointers to the board's pipes, so those pipes
 * must outlive them.
 */
#include "puzzle/model/PipeCurtainControl.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "puzzle/level/RecordText.h"
#include "puzzle/model/BoardModel.h"
#include "puzzle/model/PipeModel.h"

namespace ScriptsCode::UI {

namespace tx = Data::text;

bool PipeCurtainItemData::Init(std::string_view data, Pipe::BoardModel& board) {
  auto v = tx::ParseInts(data, '_', 3);
  if (!v) {
    engine::Debug::LogError("帘子数据 配置错误 data= " + std::string(data));
    return false;
  }
  // "2_1_3" becomes row 1, startIndex 0 and pipeCount 3; the count is not shifted.
  row = tx::ZeroBased((*v)[0]);
  startIndex = tx::ZeroBased((*v)[1]);
  pipeCount = (*v)[2];
  curtainPipeControls = board.GetCurtainPipes(row, startIndex, pipeCount);
  if (curtainPipeControls.empty()) {
    engine::Debug::LogError("[PipeCurtainControl] curtain covers no pipe, skipped: " + std::string(data));
    return false;
  }
  return true;
}

// The item's Init has already covered the pipes, so a curtain rejected after that must pass
// through here.
void PipeCurtainControl::Uncover(PipeCurtainItemData& item) {
  for (auto* pipe : item.curtainPipeControls) pipe->curtainType = 0;
}

void PipeCurtainControl::Init(std::string_view data, Pipe::BoardModel& board) {
  pipeCurtianItemDatas.clear();
  pipeCurtainKeyDatas.clear();
  for (auto entry : tx::Split(data, '|')) {
    auto parts = tx::Split(entry, ',');
    if (parts.size() != 2) {
      engine::Debug::LogError("帘子数据 配置错误 data= " + std::string(data));
      // Curtains accepted before the bad entry have covered their pipes too; clearing the list
      // alone would leave those pipes locked with no record to free them.
      for (auto& item : pipeCurtianItemDatas) Uncover(*item);
      pipeCurtianItemDatas.clear();
      pipeCurtainKeyDatas.clear();
      return;
    }
    auto item = std::make_shared<PipeCurtainItemData>();
    if (!item->Init(parts[0], board)) continue;

    Pipe::PipeCurtainKeyData key;
    if (!key.Init(parts[1])) {
      engine::Debug::LogError("帘子数据 配置错误 data= " + std::string(parts[1]));
      Uncover(*item);
      continue;
    }
    auto* keyPipe = board.GetPipeByPipeRowAndIndex(key.row, key.pipeIndex);
    const bool underOwnCurtain =
        keyPipe && std::find(item->curtainPipeControls.begin(), item->curtainPipeControls.end(), keyPipe) !=
                       item->curtainPipeControls.end();
    if (!keyPipe || key.waterLayer < 1 || underOwnCurtain) {
      engine::Debug::LogError("[PipeCurtainControl] curtain key cannot be placed, curtain dropped: " +
                              std::string(entry));
      Uncover(*item);
      continue;
    }
    item->keyId = key.keyId;
    pipeCurtianItemDatas.push_back(std::move(item));
    pipeCurtainKeyDatas.push_back(key);
  }
  LoadAndInitCurtain(board);
}

void PipeCurtainControl::LoadAndInitCurtain(Pipe::BoardModel& board) {
  if (auto* view = board.view())
    for (auto& item : pipeCurtianItemDatas) view->OnCurtainCreated(*item);
  // Keys go to their pipes even on a board without a view, and after the view has heard of the
  // curtains.
  for (const auto& key : pipeCurtainKeyDatas)
    if (auto* pipe = board.GetPipeByPipeRowAndIndex(key.row, key.pipeIndex)) pipe->SetCurtainKey(key);
}

void PipeCurtainControl::TryUpdateLinkState(Pipe::BoardModel& board) {
  if (auto* view = board.view())
    for (auto& item : pipeCurtianItemDatas) view->OnCurtainMoved(*item);
}

}  // namespace ScriptsCode::UI
