#pragma once
// Puts input, the UI and rendering into the frame loop, adds the replay
// commands that drive them, and gives tests the same taps, drags and keys.
//   tap PATH                 press at the object's centre on one frame, release
//                            on the next; fails when the topmost hit there is
//                            neither the object nor one of its descendants
//   tap-if PATH              the same when an object at PATH can be tapped (active,
//                            topmost at its centre); else nothing
//   drag PATH DX DY SECONDS  press at its centre, move by (DX, DY) screen
//                            pixels over SECONDS, release
//   key NAME                 a key (escape, return, ...) down on one frame, up on the next
//   type PATH TEXT           taps the input field at PATH, clears it with Backspace and
//                            types TEXT (the rest of the line, blanks kept; one pair of
//                            quotes around it is dropped); the field keeps the focus
//   screenshot FILE          a PNG of the screen now; missing folders are made, and a
//                            file that cannot be written is a bad line (exit 2)
//   expect-window NAME [SECONDS]  wait up to SECONDS (default 2) for the window
//   ui-demo                  shows the toolkit's demo screen (UiDemo.h)
//   demo NAME                shows a registered demo screen (DemoRegistry.h)
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"

namespace engine {

// Registers the frame hooks as Runner installers (so they come back after
// test resets) and installs them now; adds the script commands. Safe to call
// more than once.
void RegisterUiEngine();
void RegisterUiScriptCommands();
// How expect-window finds a window (the window manager may plug in its own).
// The default: an active object of that name.
void SetWindowLookup(std::function<bool(const std::string&)> lookup);
bool WindowExists(const std::string& name);

namespace testing {

class HeadlessApp;

// Where an object's rect centre is on screen (through its canvas's camera).
std::optional<Vector2> ScreenCenterOf(const GameObject* object);

// Empty when a tap at the object's centre would reach it (it is on screen
// and nothing covers it there); else why not.
std::string TapProblem(const GameObject* target);

// The pointer actions, with the frame stepping passed in (a test app or a
// script context). Each returns an error text, empty on success.
using StepFn = std::function<void(int frames)>;
std::string TapObject(const GameObject* target, const StepFn& step);
std::string DragObject(const GameObject* target, Vector2 delta, double seconds, double frameStep, const StepFn& step);
void TapAt(Vector2 screenPoint, const StepFn& step);
void DragAt(Vector2 from, Vector2 delta, double seconds, double frameStep, const StepFn& step);
void PressKey(KeyCode key, const StepFn& step);
// Focuses the object's InputField by a tap, clears it and types text.
std::string TypeInto(const GameObject* target, const std::string& text, const StepFn& step);

// The harness forms: objects by path (or name), stepping the app.
bool Tap(HeadlessApp& app, std::string_view path, std::string* error = nullptr);
bool Drag(HeadlessApp& app, std::string_view path, Vector2 delta, double seconds, std::string* error = nullptr);
void TapAt(HeadlessApp& app, Vector2 screenPoint);
void DragAt(HeadlessApp& app, Vector2 from, Vector2 delta, double seconds);
void PressKey(HeadlessApp& app, KeyCode key);

}  // namespace testing
}  // namespace engine
