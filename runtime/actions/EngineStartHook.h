#pragma once
// The framework managers' engine-start hooks: each runs once per app run,
// after the first scene has loaded and woken, before its first frame.
namespace ZelmoCoreEx {

// Adds hook to the engine's after-first-scene hooks once per process, however often it is asked.
void AddEngineStartHookOnce(void (*hook)());

}  // namespace ZelmoCoreEx
