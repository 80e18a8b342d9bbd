#pragma once
// Our blocker artwork as skeleton data: the cloth's fall, the package, the
// colour label with a skin per colour, the short pipe's breaking base, the
// link base and the scroll. tools/pipeskel writes these files into the
// assets; BoardAssets checks them at load. Every rig is drawn in pipe units
// (the pipe template is 150 x 420 with its pivot at the top centre) and the
// board scales it with the pipes.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace ScriptsCode::UI::BlockerSkeletonAuthoring {

// Files, resource paths under the asset root without ".json".
inline constexpr const char* ClothFile = "Pipe/Skeleton/Pipe_Cloth";
inline constexpr const char* PackageFile = "Pipe/Skeleton/Pipe_Package";
inline constexpr const char* LabelFile = "Pipe/Skeleton/Pipe_Label";
inline constexpr const char* ShortPipeBaseFile = "Pipe/Skeleton/ShortPipe_Base";
inline constexpr const char* LinkFile = "Pipe/Skeleton/Pipe_Link";
inline constexpr const char* ScrollFile = "Pipe/Skeleton/Pipe_Scroll";

// The link and scroll rigs hold animations for runs of 1 to kMaxRun pipes,
// drawn kRunSpacing apart (the board's gap between pipe centres in pipe
// units, near enough for every layout; the layout's x scale makes up the rest).
inline constexpr int kMaxRun = 3;
inline constexpr float kRunSpacing = 206;
// How far the scroll's paper reaches past a covered pipe's centre.
inline constexpr float kScrollMargin = 85;
// The short pipe's base: exactly the board's base height at scale 1.
inline constexpr float kShortPipeBaseWidth = 150;
inline constexpr float kShortPipeBaseHeight = 60;

nlohmann::json BuildCloth();
nlohmann::json BuildPackage();
// One skin "skin_" + id per label colour: entry c - 1 is colour id c (the
// palette without its hidden colour).
nlohmann::json BuildLabel(const std::vector<engine::Color>& labelColors);
nlohmann::json BuildShortPipeBase();
nlohmann::json BuildLink();
nlohmann::json BuildScroll();

struct BlockerArt {
  std::string file;
  nlohmann::json doc;
};
// Every blocker file the game ships.
std::vector<BlockerArt> ShippedBlockers(const std::vector<engine::Color>& labelColors);

}  // namespace ScriptsCode::UI::BlockerSkeletonAuthoring
