#pragma once
// The "pfx" demo: a derived effect manager and the screen it shows a queue on.
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "runtime/effects/AbstractPfxManager.h"
#include "runtime/effects/demo/EffectDemoKit.h"

namespace runtime::demo {

// Templates by registered path, settings as JSON from the assets.
class DemoPfxManager : public Brantle::Particles::AbstractPfxManager {
protected:
  engine::GameObject* LoadTemplate(const std::string& path, engine::Transform* parent) override;
  std::shared_ptr<Brantle::Particles::TeskParticleConf> LoadInfoAsset(const std::string& path) override;
};

class PfxDemo : public engine::Component {
public:
  static PfxDemo* Build();

  engine::Ref<DemoPfxManager> manager;
  engine::Ref<engine::GameObject> stage;
  engine::Ref<engine::Text> queueText;
  engine::Ref<engine::Text> stateText;
  engine::Ref<DemoNotes> notes;
  std::vector<std::string> states{"waiting", "waiting", "waiting"};

protected:
  void Start() override;
  void Update() override;

private:
  engine::Routine Run();
  engine::Vector3 World(engine::Vector2 onStage) const;
};

}  // namespace runtime::demo
