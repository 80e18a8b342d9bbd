#pragma once
// Switches its listed objects on each time it is enabled. On() switches them
// off (its name is the designers'; nothing in the game calls it).
#include <vector>

#include "engine/object/GameObject.h"

namespace ZelmoCoreEx {

class GameObjectVisibleLink : public engine::Component {
public:
  std::vector<engine::Ref<engine::GameObject>> mLinkedObjectList_;

  void On();

protected:
  void OnEnable() override;

private:
  void SetAll(bool active);
};

}  // namespace ZelmoCoreEx
