#pragma once
// The shared root object "PersistentNode" that hosts the persistent
// singletons; any object carrying this component is kept across scene loads.
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/Transform.h"

namespace Brantle {

class PersistentNode : public engine::Component {
public:
  // The node's transform, making the node first when none is alive.
  static engine::Transform* getNode();

protected:
  void Awake() override;

private:
  static inline engine::Ref<PersistentNode> _instance;
};

}  // namespace Brantle
