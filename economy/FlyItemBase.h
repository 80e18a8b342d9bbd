#pragma once
// One flying icon: shows the look of its item kind (a looping skeleton for
// coins, a trail for other items, a duration text for unlimited lives) and
// asks for a landing burst when it arrives.
#include <string>
#include <vector>

#include "economy/FlyItemData.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"

namespace engine {
class GameObject;
class ParticleSystem;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace Zelmo {

class FlyItemBase : public engine::Component {
public:
  // One root per item kind, indexed by the PropType value.
  std::vector<engine::Ref<engine::GameObject>> itemRoots;
  engine::Ref<engine::SkeletonGraphic> rig;
  std::string startRigName;
  engine::Ref<engine::ParticleSystem> particle;
  ScriptsCode::PropType propType = ScriptsCode::PropType::None;
  engine::Ref<engine::Text> txt_UnlimitedPower;

  virtual void Init(const FlyItemData& data);
  void PlayEndParticle(bool isPlaySound, int siblingIndex);
};

// The component placed on icon templates.
class FlyItem : public FlyItemBase {};

}  // namespace Zelmo
