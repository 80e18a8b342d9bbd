#pragma once
// The effect fixture screens of the replay command `demo NAME`:
//   pool  a pooled burst whose events spawn pooled sparks; it stops, goes
//         back to the framework pool and plays again as the same copy
//   pfx   a derived effect manager showing a queue of three requests on one
//         effect (the looping middle one skipped) with a threshold move
namespace runtime::demo {

// Registers both names; call it before a script is parsed.
void RegisterEffectDemos();

}  // namespace runtime::demo
