#pragma once
// The "pool" demo: builds the screen and drives two plays of one pooled burst.
#include <map>
#include <string>

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "runtime/effects/demo/EffectDemoKit.h"

namespace runtime::demo {

class PoolDemo : public engine::Component {
public:
  static PoolDemo* Build();

  engine::Ref<engine::GameObject> burstTemplate;
  engine::Ref<engine::GameObject> sparkTemplate;
  engine::Ref<engine::GameObject> effects;  // where the copies play
  engine::Ref<engine::Text> counters;
  engine::Ref<engine::Text> usage;
  engine::Ref<DemoNotes> notes;
  std::map<std::string, int> made;  // copies made, by kind

protected:
  void Start() override;
  void Update() override;

private:
  engine::Routine Run();
};

// On both templates: names each copy ("Spark #3"), brings a copy the pool
// hands out into the demo's canvas, and notes each spark the burst spawns.
class DemoPooledCopy : public engine::Component {
public:
  std::string kind;
  engine::Ref<PoolDemo> demo;
  int serial = 0;
  int uses = 0;

protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace runtime::demo
