/*
 * Looks up layout values by pipe count, in lists whose entries each name the counts they serve as
 * comma-separated text. The first entry that names the count wins, so list order matters when
 * groups overlap. A count without an entry is logged, and the caller then gets a fixed fallback or
 * a null pointer, depending on the method.
 */
#include "puzzle/model/PipeCommonConfigs.h"

#include "engine/core/Log.h"
#include "puzzle/level/RecordText.h"

namespace ScriptsCode::Pipe {

namespace tx = Data::text;

namespace {
// Entry n - 1, or (0, 0) when the list has none.
engine::Vector2 NthOrZero(const std::vector<engine::Vector2>& list, int n) {
  // n counts from 1, so 1 gives the first entry; 0, negative and too large values give (0, 0).
  if (n < 1 || n > static_cast<int>(list.size())) return {};
  return list[n - 1];
}
}  // namespace

engine::Vector2 ScrollScaleAndPositionConfig::GetTempPosition(int count) const { return NthOrZero(positionData, count); }

engine::Vector2 PipePositionConfig::GetPourOffset(int layerCount, bool toTheRight) const {
  return NthOrZero(toTheRight ? pourWaterOffsets_Right : pourWaterOffsets_Left, layerCount);
}

// Reads on after a match, so one bad part spoils the whole group: "4,5,x" is refused even for 4.
bool PipeCommonConfigs::GroupHasCount(std::string_view group, int count) {
  bool match = false;
  for (auto part : tx::Split(group, ',')) {
    auto value = tx::ParseInt(part);
    if (!value) {
      engine::Debug::LogError("[PipeCommonConfigs] pipeCountGroup is not a list of counts: \"" +
                              std::string(group) + "\"");
      return false;
    }
    if (*value == count) match = true;
  }
  return match;
}

namespace {
// The result points into the list itself, so it is valid only while that list stays unchanged.
template <class List>
auto FindGroup(const List& list, int count) -> decltype(&list.front()) {
  for (const auto& entry : list)
    if (PipeCommonConfigs::GroupHasCount(entry.pipeCountGroup, count)) return &entry;
  return nullptr;
}
void LogMiss(int count) { engine::Debug::LogError(tx::Format("没有配置 {0}  缩放数据，检查配置", count)); }
}  // namespace

float PipeCommonConfigs::GetPipeScale(int count) const {
  if (auto* e = FindGroup(PipeScaleConfigs, count)) return e->scale;
  LogMiss(count);
  return 0.48f;
}

float PipeCommonConfigs::GetPipeScale_3Row(int count) const {
  if (auto* e = FindGroup(LayoutConfig_Pipe_3.PipeScaleConfigs, count)) return e->scale;
  LogMiss(count);
  return 0.48f;
}

const PipeScaleConfig* PipeCommonConfigs::GetPipeScaleConfigByPipeCount(int count, bool is3RowPipes) const {
  auto* e = FindGroup(is3RowPipes ? LayoutConfig_Pipe_3.PipeScaleConfigs : PipeScaleConfigs, count);
  if (!e) LogMiss(count);
  return e;
}

std::string PipeCommonConfigs::GetPipePositionId(int count, GameMode mode) const {
  // Other modes skip the table, so an unlisted count logs nothing for them.
  if (mode != GameMode::Normal) return "1";
  if (auto* e = FindGroup(PipeScaleConfigs, count)) return e->pipePourPositonId;
  LogMiss(count);
  return "1";
}

float PipeCommonConfigs::GetPipeLayoutInterval_X(int count) const {
  if (auto* e = FindGroup(PipeLayoutConfigs.PipeLayoutInfos, count)) return e->IntervalX;
  LogMiss(count);
  return 20;
}

float PipeCommonConfigs::GetPipeLayoutInterval_X_3Row(int count) const {
  if (auto* e = FindGroup(LayoutConfig_Pipe_3.PipeLayoutConfigs.PipeLayoutInfos, count)) return e->IntervalX;
  LogMiss(count);
  return 20;
}

const PipePositionConfig* PipeCommonConfigs::GetPipePositionConfigs(int count, bool isShortPipe, GameMode mode) const {
  // The count leads to an id, and the id to an entry in the short or normal list. A count miss
  // still tries id "1"; an id without an entry gives null with no log here.
  const std::string id = GetPipePositionId(count, mode);
  for (const auto& e : isShortPipe ? ShortPipePositionConfigs : PipePositionConfigs)
    if (e.Id == id) return &e;
  return nullptr;
}

// A missing key gives nullopt, which stays distinct from a configured colour that is empty.
std::optional<std::string> PipeCommonConfigs::GetContainKeyColor(int keyId) const {
  for (const auto& e : PipeCurtainKeyConfigs)
    if (e.keyId == keyId) return e.keyColor;
  engine::Debug::LogError(tx::Format("没有 keyId== {0} 配置", keyId));
  return std::nullopt;
}

}  // namespace ScriptsCode::Pipe
