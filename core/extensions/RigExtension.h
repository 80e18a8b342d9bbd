#pragma once
// Copies a skeleton between its world-space and canvas components: the data,
// the current skin and the animation playing on track 0 (looping).
namespace engine {
class SkeletonAnimation;
class SkeletonGraphic;
class SkeletonComponent;
}  // namespace engine

class RigExtension {
public:
  static void CopyDataFrom(engine::SkeletonGraphic* sg, const engine::SkeletonAnimation* sa);
  static void CopyDataFrom(engine::SkeletonAnimation* sa, const engine::SkeletonGraphic* sg);

private:
  static void Copy(engine::SkeletonComponent& to, const engine::SkeletonComponent& from);
};
