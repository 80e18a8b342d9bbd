#pragma once
// Writes level records as one-line JSON in a fixed key order, with numbers
// formatted by integer arithmetic, so the same record is always the same
// text. Keys that are absent (empty optionals) are left out; levelId and
// ids are always written.
#include <string>

#include "puzzle/level/LevelData.h"

namespace levelgen {

// Keys: levelId, index (when not 0), ids, markIds, forceMarkOn (when true),
// rowDatas, clothIds, BaseIds, PackageIds, shortPipeData, curtainData,
// linkData, scrollData, labelData, then startColorId, allColorValue and
// difficultyLevel when any of them is not its default.
std::string WriteRecord(const Data::NewLevelData& record);

// Keys: levelId, ids, specialColorId, specialPipeType, startValue, maxValue,
// smallPipeScale, specialPosition, normalPositions (AddPositions when present).
std::string WriteRecord(const Data::DailyChallengeLevelData& record);

// A float with at most two decimals and at least one ("0.6", "-225.0").
std::string FixedNumber(float value);

}  // namespace levelgen
