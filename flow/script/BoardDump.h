#pragma once
// The board as a replay sees it: one JSON object with the game's own names,
// keys always in this order (absent keys are simply skipped):
//   mode, level, SelectedPipe (ID or null), specialPipe (ID or null),
//   LeftStep (the moves-left number the board last sent the HUD, null
//   before the first; only while the step counter is shown),
//   waitCheckLostStates (the waits that hold the lose check: names of
//   EWaitCheckLostState), Pipes (board order; on big-pipe boards the special
//   pipe is last), linkItems (each link's base still on the board: the
//   pipes it lists and whether it is breaking), scrollItems (each scroll
//   row: the pipes it still covers and whether a step has begun).
// Each pipe:
//   ID, PipeType, maxVolume, status, PipeRow, PipeIndex_Row,
//   Container (top first, {colorId, stage, IsMark}), MarkData, tempMarkData,
//   ClothType, BaseType, PackageType, LinkType, LabelType, curtainType,
//   scrollType, labelData ({row, index, colorId} or null),
//   curtainKeyControls ([{keyId, waterLayer}]),
//   shortPipeData, shortPipeBaseCount, shortPipeBaseBroken (short pipes: the
//   base's colour queue, the colours it still shows, whether it broke),
//   specialColorId (the big special pipe),
//   target (ID or null), pourCount, pipeDataState, allPouringPipes (IDs),
//   localPosition and position_Origion (its place now and its home, {x, y}),
//   rect (its tap area, the glass as drawn, in board pixels: {x, y, width,
//   height}, the lower left corner from the board's centre, y up; null
//   without a view), views (what its blocker views show: cloth, base,
//   baseIcon, package, label, shortPipeBase for short pipes, and unlocking
//   while a freed cover or its link's base still plays its release; null
//   without a view). Positions are rounded to hundredths.
// No board: mode and level with an empty pipe list. A dump mid-pour shows
// the pour as it stands; it never waits for the board to settle.
#include "engine/text/Json.h"

namespace pourwell::replay {

engine::json::OrderedJson DumpBoard();

// Keeps the last moves-left number the board sends to the HUD; installed
// for every boot of the engine.
void WatchLeftStep();

}  // namespace pourwell::replay
