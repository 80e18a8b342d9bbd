/*
 * Ties each demo name to a function that builds its screen; the functions are handed over here,
 * not called.
 */
#include "runtime/effects/demo/EffectDemos.h"

#include "engine/testing/DemoRegistry.h"
#include "runtime/effects/demo/PfxDemo.h"
#include "runtime/effects/demo/PoolDemo.h"

namespace runtime::demo {

void RegisterEffectDemos() {
  engine::testing::RegisterDemo("pool", [] { PoolDemo::Build(); });
  engine::testing::RegisterDemo("pfx", [] { PfxDemo::Build(); });
}

}  // namespace runtime::demo
