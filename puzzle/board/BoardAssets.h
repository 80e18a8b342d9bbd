#pragma once
// What the board reads from the assets, parsed once and shared by every
// board, pipe and column: the timing, colour, layout and skeleton-set
// configurations and the skeleton data. Skeleton data is checked when it
// is first loaded: a missing animation or event would leave a pipe busy for
// the rest of a level, so every gap is reported at load.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonData.h"
#include "puzzle/config/ColorList.h"
#include "puzzle/config/PipeAnimationConfigs.h"
#include "puzzle/config/PipeConfigs.h"
#include "puzzle/model/PipeCommonConfigs.h"

namespace ScriptsCode::Pipe {

enum class PipeRigKind { Common, Small, Short, Special };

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
  std::shared_ptr<const engine::SkeletonData> SpecialSkeleton(int specialPipeType);
  std::shared_ptr<const engine::SkeletonData> ColumnSkeleton();

  // The names a pipe's or a column's skeleton data lacks, as "animation" or "animation:event".
  static std::vector<std::string> MissingPipeContent(const engine::SkeletonData& data, PipeRigKind kind, int capacity);
  static std::vector<std::string> MissingColumnContent(const engine::SkeletonData& data);

private:
  void Load();
  std::map<std::string, std::shared_ptr<const engine::SkeletonData>> skeletons_;
};

}  // namespace ScriptsCode::Pipe
