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
inline constexpr const char* CurtainFile = "Pipe/Skeleton/Pipe_Curtain";
inline constexpr const char* CurtainBgFile = "Pipe/Skeleton/Pipe_CurtainBg";
inline constexpr const char* CurtainKeyFile = "Pipe/Skeleton/Pipe_CurtainKey";
inline constexpr const char* CheerFile = "Pipe/Skeleton/Pipe_Cheer";
inline constexpr const char* SmallAnimalFile = "Pipe/Skeleton/Pipe_SmallAnimal";
// The coin level's animal (its settings name it): a golden piggy bank.
inline constexpr const char* GoldPigFile = "Pipe/Skeleton/Pipe_GoldPig";
inline constexpr const char* CoinFile = "Pipe/Skeleton/Pipe_Coin";
inline constexpr const char* ScoreTokenFile = "Pipe/Skeleton/Pipe_LimitedTimeScore";
inline constexpr const char* PotionKeyFile = "Pipe/Skeleton/Pipe_PotionKey";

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

// A key colour: its name (a skin of the curtain, an animation of the key)
// and how it is drawn.
struct KeyColor {
  const char* name;
  engine::Color color;
};
// The key colours our artwork draws (the layout's curtain key colours name them).
const std::vector<KeyColor>& KeyColors();
// The curtain over runs of 1 to kMaxRun pipes, its origin the middle of the
// run at half the pipes' height: "normalState_" + N and "unlockState_" + N,
// a skin per key colour, the opening's "curtainUnlock_1" event.
nlohmann::json BuildCurtain();
// The glow behind an opening curtain (the same names, no skins).
nlohmann::json BuildCurtainBg();
// The key: one animation per key colour; its first frame is the key at rest.
nlohmann::json BuildCurtainKey();
// Confetti and a flash from a pipe's neck: "Loop".
nlohmann::json BuildCheer();
// The duck on the big pipe: "loop", "pour", "vin", "vin1", "vin_loop".
nlohmann::json BuildSmallAnimal();
// A coin between two layers: "show" spins it once and glints.
nlohmann::json BuildCoin();
// A potion key: a small golden key with a violet drop, "idle" at rest.
nlohmann::json BuildPotionKey();
// Curtain point where a key lands, in the curtain's own units.
inline constexpr float kCurtainLockY = 0;

struct BlockerArt {
  std::string file;
  nlohmann::json doc;
};
// Every blocker file the game ships.
std::vector<BlockerArt> ShippedBlockers(const std::vector<engine::Color>& labelColors);

}  // namespace ScriptsCode::UI::BlockerSkeletonAuthoring
