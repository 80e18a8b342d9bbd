/*
 * Both public overloads check for null and pass to Copy, which reads the source's live skin and
 * animation, rebuilds the target and then applies them to it.
 */
#include "core/extensions/RigExtension.h"

#include <string>

#include "engine/skeleton/SkeletonComponent.h"

void RigExtension::CopyDataFrom(engine::SkeletonGraphic* sg, const engine::SkeletonAnimation* sa) {
  if (sg && sa) Copy(*sg, *sa);
}

void RigExtension::CopyDataFrom(engine::SkeletonAnimation* sa, const engine::SkeletonGraphic* sg) {
  if (sa && sg) Copy(*sa, *sg);
}

void RigExtension::Copy(engine::SkeletonComponent& to, const engine::SkeletonComponent& from) {
  const engine::Skin* skin = from.skeleton() ? from.skeleton()->skin() : nullptr;
  std::string animation;
  if (from.state()) {
    if (const engine::TrackEntry* current = from.state()->GetCurrent(0); current && current->Animation()) {
      animation = current->Animation()->name();
    }
  }
  to.skeletonDataAsset = from.skeletonDataAsset;
  to.initialSkinName = skin ? skin->name() : std::string();
  // With nothing playing on track 0 the target keeps its own startingAnimation, whereas a missing
  // skin clears initialSkinName.
  if (!animation.empty()) to.startingAnimation = animation;
  // The fields above are set first so that Initialize starts from them.
  to.Initialize(true);
  if (!animation.empty() && to.state()) to.state()->SetAnimation(0, animation, true);
  if (skin && to.skeleton()) to.skeleton()->SetSkin(skin->name());
}
