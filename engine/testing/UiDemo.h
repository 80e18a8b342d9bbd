#pragma once
// A demo screen of the UI toolkit (buttons, texts with effects, an image
// filled to 40 %, a scroll list and a masked list, a toggle and a slider),
// drawn with our own atlas. The replay command "ui-demo" shows it, so a
// headless run can screenshot the toolkit without any game screen.
#include "engine/object/GameObject.h"

namespace engine {

// Builds the demo under a new root object "UiDemo" and returns it.
GameObject* BuildUiDemo();
// Adds the "ui-demo" replay command.
void RegisterUiDemoCommand();

}  // namespace engine
