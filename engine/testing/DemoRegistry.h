#pragma once
// Demo screens a replay can open by name: `demo NAME` shows fixture content
// (a clip animation, a pool, an effect) in the running app, so a headless
// run can screenshot a piece that no game screen carries yet. Demos are
// registered before the script is parsed: an unknown NAME is a bad line.
#include <functional>
#include <string>

namespace engine::testing {

// Registers a demo screen for the `demo NAME` script command; `show` builds it in the running app.
void RegisterDemo(const std::string& name, std::function<void()> show);
bool HasDemo(const std::string& name);
void RegisterDemoCommand();  // registers the `demo NAME` script command (idempotent)

}  // namespace engine::testing
