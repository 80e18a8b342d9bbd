#pragma once
// Our pipe and water-column artwork, written as skeleton data so that the
// frame layout always follows the timing rules: "p" + k on the tilts at
// 10 + 15 x (capacity - k), "s" + k on the fill at 15 x k, one stage every
// 15 frames at 30 frames a second. tools/pipeskel writes these files into
// the assets; the board reads them from there.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ScriptsCode::UI::PipeSkeletonAuthoring {

enum class PipeKind { Common, Small, Short, Special };
// The big pipes' looks: a round flask, a tall ringed column, a wide lidded jar.
enum class Vessel { Plain, Flask, Column, Jar };

struct PipeArt {
  PipeKind kind = PipeKind::Common;
  int capacity = 4;        // stages; the big pipe's largest fill
  float width = 150;       // the template's rectangle
  float height = 420;
  std::string file;        // resource path under the asset root, without ".json"
  Vessel vessel = Vessel::Plain;
};

// Every file the game ships: normal, small and short pipes, the three big
// pipe types and the column.
std::vector<PipeArt> ShippedPipes();
inline constexpr const char* ColumnFile = "Pipe/Skeleton/WaterLine";
inline constexpr int SpecialCapacity = 20;  // the largest big-pipe capacity the art holds
inline constexpr const char* DefaultSpecialFile = "Pipe/Skeleton/Pipe_Special_1";  // a board without templates

nlohmann::json BuildPipe(const PipeArt& art);
nlohmann::json BuildColumn();

}  // namespace ScriptsCode::UI::PipeSkeletonAuthoring
