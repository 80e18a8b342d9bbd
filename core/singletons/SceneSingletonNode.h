#pragma once
// The per-scene object "SceneSingletonNode" that hosts the scene singletons.
// It is not kept across scene loads, so each scene gets its own.
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/Transform.h"

namespace Brantle {

class SceneSingletonNode : public engine::Component {
public:
  // The node's transform: an existing "SceneSingletonNode" object of the
  // loaded scenes when there is one, else a new one.
  static engine::Transform* getNode();

protected:
  void Awake() override;

private:
  static inline engine::Ref<SceneSingletonNode> _instance;
};

}  // namespace Brantle
