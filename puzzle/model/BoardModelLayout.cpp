// Board layout: rows, the placement formula, the add-pipe relayout.
#include <algorithm>

#include "engine/core/Log.h"
#include "puzzle/level/RecordText.h"
#include "puzzle/model/BoardModel.h"

namespace ScriptsCode::Pipe {

namespace tx = Data::text;
using engine::Vector3;

// This asks the level's record, not the rows as they stand now, so adding a pipe does not change
// the answer. Without a record or its row data it is false.
bool BoardModel::Is3RowBoard() const {
  return commomLevelData && commomLevelData->rowDatas && commomLevelData->rowDatas->size() == 3;
}

float BoardModel::HandleScale(int n) const {
  return Is3RowBoard() ? pipeCommonConfigs.GetPipeScale_3Row(n) : pipeCommonConfigs.GetPipeScale(n);
}

// allCount, the whole board's pipes, picks the horizontal gap, while rowCount is what the row is
// centred by.
Vector3 BoardModel::GetNormalPipePos_Row_2(int allCount, int rowCount, int index, PipeModel& pipe, int row,
                                           float scale, int totalRow) {
  const auto& c = pipeCommonConfigs;
  return GetPipePosition(pipe, rowCount, totalRow, c.GetPipeLayoutInterval_X(allCount), c.GetPipeLayoutInterval_Y(),
                         scale, row, index, c.GetPipeLayoutBoundaryValue_2());
}

Vector3 BoardModel::GetNormalPipePos_Row_3(int allCount, int rowCount, int index, PipeModel& pipe, int row,
                                           float scale) {
  const auto& c = pipeCommonConfigs;
  Vector3 position = GetPipePosition(pipe, rowCount, 3, c.GetPipeLayoutInterval_X_3Row(allCount),
                                     c.GetPipeLayoutInterval_Y_3Row(), scale, row, index,
                                     c.GetPipeLayoutBoundaryValue_3());
  if (host().gameMode() == GameMode::SpecialLevel_LimitedTime) {
    // Row 0 moves by +d and both other rows by -d, which changes only the gap between the first
    // row and the second.
    const float d = c.GetPipeLayoutBoundaryValue_3Row_LimitedTimeLevel();
    position.y += row == 0 ? d : -d;
  }
  return position;
}

// The result is relative to the board's centre with y upwards: x is the pipe's middle and y its
// top edge. With 150 x 420 pipes at scale 1 on a 1000 x 1500 board, two rows and a vertical gap of
// 60 make a block 900 high, so the rows' tops stand at 450 and -30.
Vector3 BoardModel::GetPipePosition(PipeModel& pipe, int totalCount, int totalRows, float IntervalX, float IntervalY,
                                    float pipeScale, int row, int indexInRow, float boundaryValue) {
  engine::Vector2 size = pipe.rectSize;
  if (pipe.IsShortPipe()) {  // short pipes stand in the rows of the tall ones
    const PipeModel* normal = GetNormalPipeControl();
    size = normal ? normal->rectSize : templates.normal;
  }
  // Row and index are stored before the size checks, so the pipe has them even when the zero
  // position is returned.
  pipe.PipeRow = row;
  pipe.PipeIndex_Row = indexInRow;
  if (size.x <= 0 || size.y <= 0 || PlayAreaSize.x <= 0 || PlayAreaSize.y <= 0) {
    engine::Debug::LogError("PipeRect or parentRect is null!");
    return {};
  }
  if (totalCount <= 0 || totalRows <= 0) {
    engine::Debug::LogError("totalCount and totalRows must be greater than 0!");
    return {};
  }
  const float w = size.x * pipeScale;
  const float h = size.y * pipeScale;
  const float W = PlayAreaSize.x;
  const float H = PlayAreaSize.y;

  float rowWidth = totalCount * w + (totalCount - 1) * IntervalX;
  if (totalCount > 1 && rowWidth > W - 2 * boundaryValue) {
    // The gap shrinks until the row fits between the margins, but not below 0. Five pipes 150 wide
    // with a gap of 100 need 1150; with W 1000 and a margin of 20 only 960 is free, so the gap
    // becomes (960 - 750) / 4 = 52.5 and the first pipe stands at -405.
    IntervalX = std::max(0.f, (W - 2 * boundaryValue - totalCount * w) / (totalCount - 1));
    engine::Debug::LogWarning(tx::Format("间距不够 适配间距是 {0}", IntervalX));
    rowWidth = totalCount * w + (totalCount - 1) * IntervalX;
  }
  float x = -rowWidth / 2 + w / 2 + indexInRow * (w + IntervalX);
  // At gap 0 a row can still be too wide, so x is clamped to keep each pipe's sides within the
  // board.
  if (x < w / 2 - W / 2) x = w / 2 - W / 2;
  if (x > W / 2 - w / 2) x = W / 2 - w / 2;

  const float blockHeight = totalRows * h + (totalRows - 1) * IntervalY;
  const float y = H / 2 - (H - blockHeight) / 2 - row * (h + IntervalY);
  // This only warns; the position is returned unchanged.
  if (y > H / 2 || y - h < -H / 2) {
    engine::Debug::LogWarning(
        tx::Format("Row {0}, Index {1}: Y position ({2}) may cause bottle to exceed bounds. ", row, indexInRow, y) +
        tx::Format("Top boundary: {0}, Bottom boundary: {1}", H / 2, -H / 2));
  }
  return {x, y, 0};
}

float BoardModel::RowBoardDrop() const {
  if (Pipes.empty()) return 0;
  float top = Pipes.front()->localPosition.y;
  for (const auto& p : Pipes) top = std::max(top, p->localPosition.y);
  // A highest top of 450 at scale 1 gives 450 + 260 - 680 = 30 to lower, while a top of 400 gives
  // -20, which becomes 0. The first pipe's scale stands for the whole board.
  return std::max(0.f, top + PourRise * Pipes.front()->scale - RowBoardRoomTop);
}

BoardModel::BoardFit BoardModel::BigPipeBoardFit() const {
  if (!specialPipe) return {};
  const float top = specialPipe->localPosition.y + BigPipeAnimalRoom;
  float bottom = top;
  // localPosition.y is the top edge, so the scaled height is taken off to reach the pipe's foot.
  for (const auto& p : Pipes) bottom = std::min(bottom, p->localPosition.y - p->rectSize.y * p->scale);
  const float roomBottom = host().gameMode() == GameMode::SpecialLevel_Gold ? BigPipeRoomBottom_Skip : BigPipeRoomBottom;
  const float room = RowBoardRoomTop - roomBottom;
  const float height = top - bottom;
  // The room is 680 + 660 = 1340, or 1217 in the coin mode. A board from 800 down to -400 is 1200
  // high, so it keeps its scale and drops by 120.
  if (height <= room) return {std::max(0.f, top - RowBoardRoomTop), 1};
  const float scale = room / height;
  // The drop may be negative here, which raises the board. From 800 to -800 the height is 1600,
  // the scale 0.8375 and the drop 670 - 680 = -10, so the ends land exactly on 680 and -660.
  return {scale * top - RowBoardRoomTop, scale};
}

// Gives the first normal pipe in board order, or null; the callers here then fall back to the
// template's size.
PipeModel* BoardModel::GetNormalPipeControl() const {
  for (const auto& p : Pipes)
    if (p->PipeType == EPipeType::Normal) return p.get();
  return nullptr;
}

// The caller subtracts this from a tall pipe's y to bring the short pipe's foot level with the
// tall ones. At scale 1, heights of 420 and 150 give 270, and a base of 60 under the pipe leaves
// 210.
float BoardModel::GetShortPipePositionOffset(PipeModel& shortPipe, bool isHaveWater) {
  const PipeModel* reference = GetNormalPipeControl();
  const float s = reference ? reference->scale : GetPipeScale();
  const float referenceHeight = reference ? reference->rectSize.y : templates.normal.y;
  float offset = s * referenceHeight - s * shortPipe.rectSize.y;
  if (isHaveWater) {
    if (shortPipe.shortPipeBaseHeightCache == 0) shortPipe.shortPipeBaseHeightCache = templates.shortPipeBaseHeight * s;
    offset -= shortPipe.shortPipeBaseHeightCache;
  }
  return offset;
}

Vector3 BoardModel::RowPosition(PipeModel& pipe, int allCount, int rowCount, int index, int row, float scale) {
  if (Is3RowBoard()) return GetNormalPipePos_Row_3(allCount, rowCount, index, pipe, row, scale);
  const int totalRow = rowPipeData ? rowPipeData->GetTotalRowCount() : 1;
  return GetNormalPipePos_Row_2(allCount, rowCount, index, pipe, row, scale, totalRow);
}

// Runs with the new pipe already on the board, so a count of 6 means five pipes in a single row
// plus the new one. They are dealt again as 3 and 3, and the new pipe ends at row 1, index 2.
// False leaves the rows untouched, and the caller must add the pipe itself.
bool BoardModel::TryResetPipeLayout(PipeModel& newPipe) {
  if (!rowPipeData || rowPipeData->GetTotalRowCount() != 1 || PipeCount() != 6) return false;
  // The list is copied because ClearData comes before the pipes are dealt again.
  std::vector<PipeModel*> dealt = rowPipeData->pipes_Row.begin()->second;
  dealt.push_back(&newPipe);
  rowPipeData->ClearData();
  for (int i = 0; i < static_cast<int>(dealt.size()); ++i) {
    const int row = i < 3 ? 0 : 1;
    dealt[i]->PipeRow = row;
    dealt[i]->PipeIndex_Row = i < 3 ? i : i - 3;
    rowPipeData->AddPipe(row, dealt[i]);
  }
  return true;
}

void BoardModel::ResetPipesLayoutByRow(int row) {
  const int count = PipeCount();
  const float scale = HandleScale(count);
  // The scale goes to all pipes, but only the given row is placed, so after a change in the pipe
  // count this must run for every row.
  for (auto& p : Pipes) p->scale = scale;
  if (!rowPipeData) return;
  const auto* list = rowPipeData->GetPipes(row);
  if (!list) return;
  const int rowCount = static_cast<int>(list->size());
  for (int k = 0; k < rowCount; ++k) {
    PipeModel& pipe = *(*list)[k];
    Vector3 position = RowPosition(pipe, count, rowCount, k, pipe.PipeRow, scale);
    // A short pipe whose base is not broken is raised by the base's height.
    if (pipe.IsShortPipe()) position.y -= GetShortPipePositionOffset(pipe, !pipe.shortPipeBaseBroken);
    pipe.localPosition = position;
    pipe.position_Origion = position;
    if (view_) view_->OnPipePlaced(pipe);
  }
}

PipeModel* BoardModel::AddNewPiecePipe(int addVolume) {
  if (!hasStandardPipe_ || specialPipe || IsBigPipeMode(host().gameMode())) {
    engine::Debug::LogWarning("[BoardModel] no pipe can be added to this board");
    return nullptr;
  }
  if (!rowPipeData) rowPipeData.emplace();
  // The pipe is made before anything is measured, because the count, its id, the scale and the
  // check for six pipes all include it.
  PipeModel& pipe = NewPipe(EPipeType::Normal);
  const int count = PipeCount();
  pipe.SetId(count - 1);
  const float scale = HandleScale(count);
  pipe.scale = scale;

  Vector3 position;
  if (Is3RowBoard()) {
    const int row = std::max(0, rowPipeData->GetRow_CountLeast());
    rowPipeData->AddPipe(row, &pipe);
    const int rowCount = static_cast<int>(rowPipeData->pipes_Row[row].size());
    position = GetNormalPipePos_Row_3(count, rowCount, rowCount - 1, pipe, row, scale);
  } else {
    // Row 1 is where TryResetPipeLayout puts the new pipe; when it refuses, the row is chosen
    // below.
    int row = 1;
    if (!TryResetPipeLayout(pipe)) {
      row = rowPipeData->GetTotalRowCount() == 0 ? 0 : std::max(0, rowPipeData->GetRow_CountLeast());
      rowPipeData->AddPipe(row, &pipe);
    }
    const int rowCount = static_cast<int>(rowPipeData->pipes_Row[row].size());
    position = GetNormalPipePos_Row_2(count, rowCount, rowCount - 1, pipe, row, scale,
                                      rowPipeData->GetTotalRowCount());
  }
  pipe.InitNormalPipe(pipe.ID, position.xy(), nullptr, addVolume);
  const int noMarks[4] = {0, 0, 0, 0};
  pipe.InitMarkData(noMarks, false);
  pipe.SetCloth(0);
  pipe.status = PipeStatusEnum::Normal;

  std::vector<int> rows;
  for (const auto& [row, list] : rowPipeData->pipes_Row) rows.push_back(row);
  // One more pipe can change the scale and the gaps, so all rows are placed again, which also
  // replaces the new pipe's first position.
  for (int row : rows) ResetPipesLayoutByRow(row);
  pipeRowAndIndexDic.clear();
  // Everything here is 1-based: id 5 at row 1, index 2 is stored as position 6 -> (2, 3).
  for (const auto& p : Pipes) pipeRowAndIndexDic[p->ID + 1] = {p->PipeRow + 1, p->PipeIndex_Row + 1};

  // The blocker controls are told only after the pipes' places and the position table have been
  // renewed.
  if (pipeLinkControl) pipeLinkControl->TryUpdateLinkState(*this);
  if (pipeCurtainControl) pipeCurtainControl->TryUpdateLinkState(*this);
  if (pipeScrollControl) pipeScrollControl->TryUpdateScrollState(*this);
  if (view_) view_->OnPipeAdded(pipe);
  OnBoardChanged();
  return &pipe;
}

const PipeScaleConfig* BoardModel::GetPipeScaleConfigByPipeCount() const {
  return pipeCommonConfigs.GetPipeScaleConfigByPipeCount(PipeCount(), Is3RowBoard());
}

const PipePositionConfig* BoardModel::GetPipePositionConfig(bool isShortPipe) const {
  return pipeCommonConfigs.GetPipePositionConfigs(PipeCount(), isShortPipe, host().gameMode());
}

}  // namespace ScriptsCode::Pipe
