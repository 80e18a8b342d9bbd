#pragma once
// Fixture screens of the framework pieces no game screen carries yet, for
// `demo NAME`: "tutor" (a three-step tutorial over a test window),
// "tutor-scene" (the same tutorial cut short by a scene load), "scrolls" (a
// loop list of 1,000 rows and a leaderboard) and "widgets" (check boxes,
// radio buttons, a toggle, an underlined text and a gray group).
namespace ZelmoCoreEx {

// Registers the four demos and what they need before the engine starts
// (the test window's template and its fallback registration).
void RegisterUiPeripheryDemos();

}  // namespace ZelmoCoreEx
