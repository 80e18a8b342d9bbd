/*
 * Dresses an icon for its flight and triggers the landing burst. Init runs on each spawn, pooled
 * icons included, so it must set the look anew every time.
 */
#include "economy/FlyItemBase.h"

#include "core/rig/RigUtil.h"
#include "engine/core/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/Text.h"
#include "economy/FlyEffects.h"

namespace Zelmo {

using ScriptsCode::PropType;

// A kind without a root leaves the roots as they were.
void FlyItemBase::Init(const FlyItemData& data) {
  propType = data.propType;
  const int index = static_cast<int>(propType);
  if (index >= 0 && index < static_cast<int>(itemRoots.size())) {
    for (int i = 0; i < static_cast<int>(itemRoots.size()); ++i) {
      if (itemRoots[i]) itemRoots[i]->SetActive(i == index);
    }
  }
  if (propType == PropType::Gold) {
    if (rig) {
      ScriptsCode::UI::RigUtil::InitRig(rig.get(), true);
      if (engine::TrackEntry* entry = ScriptsCode::UI::RigUtil::PlayRig(rig.get(), 0, startRigName, true)) {
        // A random speed from 0.8 to 1.2 keeps the coins from spinning in step.
        entry->SetTimeScale(engine::Random::Range(0.8f, 1.2f));
      }
      // Applies the first pose now, without advancing time.
      rig->Update(0);
    }
  } else if (particle) {
    particle->gameObject()->SetActive(true);
    particle->Play();
  }
  if (propType == PropType::UnlimitPower && txt_UnlimitedPower) {
    txt_UnlimitedPower->SetText(
        data.count == 0 ? std::string() : ScriptsCode::Manager::FlyEffects::GetUnlimiteTimeText(data.count));
  }
}

void FlyItemBase::PlayEndParticle(bool isPlaySound, int siblingIndex) {
  // Picks the larger burst, with vibration. The icon must still be at its landing place under the
  // target.
  ScriptsCode::Manager::FlyEffects::PlayFlyEndParticle(transform()->parent(), transform()->position(),
                                                                     false, isPlaySound, siblingIndex, true);
}

}  // namespace Zelmo
