#pragma once
// What the board reads from the assets, parsed once and shared by every
// board, pipe and column: the timing, colour, layout and skeleton-set
// configurations and the skeleton data. Skeleton data is checked when it
// is first loaded: a missing animation or event would leave a pipe busy for
// the rest of a level, so every gap is reported at load.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonData.h"
#include "puzzle/config/ColorList.h"
#include "puzzle/config/PipeAnimationConfigs.h"
#include "puzzle/config/PipeConfigs.h"
#include "puzzle/model/PipeCommonConfigs.h"

namespace engine {
class AnimationClip;
}

namespace ScriptsCode::Pipe {

enum class PipeRigKind { Common, Small, Short, Special };

// The blockers' rigs (BlockerSkeletonAuthoring writes them).
enum class BlockerRig { Cloth, Package, Label, ShortPipeBase, Link, Scroll, Curtain, CurtainBg, CurtainKey, Cheer, SmallAnimal, Coin, PotionKey, ScoreToken };

class BoardAssets {
public:
  PipeAnimationConfigs animation;
  ColorList colors;
  PipeCommonConfigs layout;
  PipeConfigs pipes;

  // The shared instance, loaded on first use.
  static BoardAssets& Get();
  // Forget everything loaded (tests that swap assets).
  static void Reset();

  // Skeleton data by resource path, loaded once and checked; null (logged) when missing or broken.
  std::shared_ptr<const engine::SkeletonData> Skeleton(const std::string& path, PipeRigKind kind, int capacity);
  std::shared_ptr<const engine::SkeletonData> PipeSkeleton(PipeRigKind kind);
  // A big pipe's skeleton by its template's path (empty: the board's own big
  // pipe); checked for the big pipe's largest capacity.
  std::shared_ptr<const engine::SkeletonData> SpecialSkeleton(const std::string& path);
  // The small pipes' skeleton of a big-pipe board (empty: the pipe set's).
  std::shared_ptr<const engine::SkeletonData> SmallSkeleton(const std::string& path);
  std::shared_ptr<const engine::SkeletonData> ColumnSkeleton();

  // A blocker's rig, loaded once and checked against every name the board
  // plays on it: runs of the lengths the shipped level files use and a
  // label skin per colour.
  std::shared_ptr<const engine::SkeletonData> BlockerSkeleton(BlockerRig rig);
  // The coin level's animal by its resource path, loaded once; null (logged)
  // when missing, broken or without the "loop" and "vin1" it plays.
  std::shared_ptr<const engine::SkeletonData> GoldPigSkeleton(const std::string& path);
  static const char* BlockerFile(BlockerRig rig);
  // The colours a label can take: ids 1 to the palette's count - 1, in order.
  std::vector<engine::Color> LabelColors() const;

  // The names a pipe's or a column's skeleton data lacks, as "animation" or "animation:event".
  static std::vector<std::string> MissingPipeContent(const engine::SkeletonData& data, PipeRigKind kind, int capacity);
  static std::vector<std::string> MissingColumnContent(const engine::SkeletonData& data);
  // The names a blocker's rig lacks ("animation", "skin skin_5"): link and
  // scroll runs of each length in runLengths, label skins for colour ids 1
  // to colorCount - 1 (the last colour is the hidden one).
  // Curtains: both states per run length and a skin per key colour (the
  // opening's "curtainUnlock_" event too); the key: an animation per key colour.
  static std::vector<std::string> MissingBlockerContent(const engine::SkeletonData& data, BlockerRig rig,
                                                        const std::vector<int>& runLengths, int colorCount,
                                                        const std::vector<std::string>& keyColors = {});
  // The key colours the layout names (PipeCurtainKeyConfigs), in order.
  std::vector<std::string> KeyColorNames() const;
  // The names a clip lacks: "clip:event" for each event it must carry.
  static std::vector<std::string> MissingClipEvents(const engine::AnimationClip& clip,
                                                    const std::vector<std::string>& events);
  // The link (scroll, curtain) lengths the shipped normal level files use,
  // read once: a new level file with a longer run is caught when its rig
  // loads. Curtains always include 1 and 2.
  const std::vector<int>& ShippedRunLengths(BlockerRig rig);

private:
  void Load();
  std::shared_ptr<const engine::SkeletonData> LoadChecked(const std::string& path,
                                                          const std::function<std::vector<std::string>(const engine::SkeletonData&)>& check);
  std::map<std::string, std::shared_ptr<const engine::SkeletonData>> skeletons_;
  std::optional<std::vector<int>> linkRuns_, scrollRuns_, curtainRuns_;
};

}  // namespace ScriptsCode::Pipe
