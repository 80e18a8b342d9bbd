/*
 * Turns script lines and test calls into queued pointer, key and text input, and checks what a
 * player would see. The gestures take a step function, so the same code runs under a script's
 * context and under a HeadlessApp. They queue an event, step a frame so that the game takes it in,
 * and only then queue the next, so a press and its release fall in different frames. TapObject and
 * DragObject first require that the object is the topmost hit at its centre. Commands and checks
 * return an empty string for success and the reason otherwise.
 */
#include "engine/testing/UiTesting.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/object/Scene.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/script/Runner.h"
#include "engine/script/Script.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/DemoRegistry.h"
#include "engine/testing/Film.h"
#include "engine/testing/UiDemo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/TextGenerator.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

// Built on first use, so it can be set during static initialisation elsewhere. It stays empty
// until SetWindowLookup is called, and WindowExists tests for that.
std::function<bool(const std::string&)>& WindowLookup() {
  static std::function<bool(const std::string&)> lookup;
  return lookup;
}

void InstallUiHooks() {
  Input::Install();
  EventSystem::Install();
  CanvasUpdate::Install();
  SceneRenderer::Install();
}

// A drag may go well past the screen's edges, never to where pixels stop adding up.
constexpr double kMaxDragPixels = 100000;

// Yields nothing for a word that is not a number or lies beyond the limit; the drag command's
// argument check turns that into its usage message.
std::optional<double> DragPixels(const std::string& word) {
  return script::ParseReal(word, -kMaxDragPixels, kMaxDragPixels);
}

GameObject* FindTarget(std::string_view path) { return FindGameObject(path); }

// Empty when the topmost object at the point is target or lies below it in the hierarchy, because
// a button is often hit through its caption or icon. A hit on a parent of target counts as a miss.
std::string CheckHit(const GameObject* target, Vector2 at) {
  GameObject* hit = EventSystem::current().RaycastTop(at);
  if (hit && (hit == target || hit->IsChildOf(target))) return "";
  // Built by appending: GCC 12 at -O3 misreads "literal" + temporary as an overlapping copy.
  std::string message = "\"";
  message.append(target->Path()).append("\" is not the topmost hit at (");
  message.append(std::to_string(std::lround(at.x))).append(", ").append(std::to_string(std::lround(at.y)));
  message.append("); ");
  if (hit) {
    message.append("\"").append(hit->Path()).append("\" is");
  } else {
    message.append("nothing is");
  }
  return message;
}

}  // namespace

void SetWindowLookup(std::function<bool(const std::string&)> lookup) { WindowLookup() = std::move(lookup); }

bool WindowExists(const std::string& name) {
  // An installed lookup has the last word: when it says no, the search by object name is not
  // tried.
  if (WindowLookup()) return WindowLookup()(name);
  GameObject* go = FindGameObject(name);
  return go && go->activeInHierarchy();
}

// May be called repeatedly. The hooks are handed to the runner once per process and also installed
// at once, so they are in place on return; the commands are registered outside that flag because
// they have guards of their own.
void RegisterUiEngine() {
  static bool registered = false;
  if (!registered) {
    registered = true;
    Runner::AddInstaller(&InstallUiHooks);
    InstallUiHooks();
  }
  RegisterUiScriptCommands();
}

void RegisterUiScriptCommands() {
  RegisterUiDemoCommand();
  testing::RegisterDemoCommand();
  testing::RegisterFilmCommands();
  // "tap" stands for all the commands below: once it is known, the whole block is taken as
  // registered. A command added after this line is covered by the same guard.
  if (Script::HasCommand("tap")) return;
  Script::RegisterCommand(
      "tap", {[](const ScriptLine& l) -> std::string { return l.args.size() == 1 ? "" : "tap needs PATH"; },
              [](const ScriptLine& l, ScriptContext& c) -> std::string {
                GameObject* target = FindTarget(l.args[0]);
                if (!target) return "tap: no active object \"" + l.args[0] + "\"";
                // Capturing the context by reference works because the step function is used only
                // while this call runs.
                return testing::TapObject(target, [&c](int n) { c.StepFrames(n); });
              }});
  Script::RegisterCommand(
      "tap-if", {[](const ScriptLine& l) -> std::string { return l.args.size() == 1 ? "" : "tap-if needs PATH"; },
                 [](const ScriptLine& l, ScriptContext& c) -> std::string {
                   GameObject* target = FindTarget(l.args[0]);
                   // Absent or covered: nothing to do.
                   if (!target || !testing::TapProblem(target).empty()) return "";
                   // The centre has a value here, since TapProblem returns a message when there is
                   // none.
                   testing::TapAt(*testing::ScreenCenterOf(target), [&c](int n) { c.StepFrames(n); });
                   return "";
                 }});
  // A tap where the object is, whatever lies on top: what a player's finger
  // does on a spotlight that passes taps on to what it lights.
  Script::RegisterCommand(
      "tap-through",
      {[](const ScriptLine& l) -> std::string { return l.args.size() == 1 ? "" : "tap-through needs PATH"; },
       [](const ScriptLine& l, ScriptContext& c) -> std::string {
         GameObject* target = FindTarget(l.args[0]);
         if (!target) return "tap-through: no active object \"" + l.args[0] + "\"";
         const auto at = testing::ScreenCenterOf(target);
         if (!at) return "tap-through: \"" + l.args[0] + "\" has no place on the screen";
         // Goes straight to TapAt without the hit test that tap makes, so the line succeeds
         // whichever object receives the events.
         testing::TapAt(*at, [&c](int n) { c.StepFrames(n); });
         return "";
       }});
  // Whether a player could see it: present and active in the hierarchy.
  for (bool wantShown : {true, false}) {
    const std::string name = wantShown ? "expect-shown" : "expect-hidden";
    Script::RegisterCommand(
        name, {[name](const ScriptLine& l) -> std::string { return l.args.size() == 1 ? "" : name + " needs PATH"; },
               [name, wantShown](const ScriptLine& l, ScriptContext&) -> std::string {
                 // The lookup finds active objects only, so a missing object and an inactive one
                 // both count as hidden. Being covered by something else or lying off the screen
                 // makes no difference.
                 const bool shown = FindTarget(l.args[0]) != nullptr;
                 if (shown == wantShown) return "";
                 return name + ": \"" + l.args[0] + "\" is " + (shown ? "shown" : "not shown");
               }});
  }
  // What a player reads on a label: the rest of the line, blanks kept.
  Script::RegisterCommand(
      "expect-text",
      {[](const ScriptLine& l) -> std::string { return l.args.empty() ? "expect-text needs PATH TEXT" : ""; },
       [](const ScriptLine& l, ScriptContext&) -> std::string {
         GameObject* target = FindTarget(l.args[0]);
         if (!target) return "expect-text: no active object \"" + l.args[0] + "\"";
         // Looks at the object itself and not at its children, so a caption has to be named by its
         // own path, such as Play/Text for a demo button.
         const auto* label = target->GetComponent<Text>();
         if (!label) return "expect-text: \"" + l.args[0] + "\" has no text";
         const std::string want = l.TextAfter(1);
         if (label->text() == want) return "";
         return "expect-text: \"" + l.args[0] + "\" reads \"" + label->text() + "\", not \"" + want + "\"";
       }});
  Script::RegisterCommand(
      "drag", {[](const ScriptLine& l) -> std::string {
                 if (l.args.size() != 4 || !DragPixels(l.args[1]) || !DragPixels(l.args[2]) ||
                     !script::ParseSeconds(l.args[3]))
                   return "drag needs PATH DX DY SECONDS (pixels within 100000, 0 to 86400 s)";
                 return "";
               },
               [](const ScriptLine& l, ScriptContext& c) -> std::string {
                 GameObject* target = FindTarget(l.args[0]);
                 if (!target) return "drag: no active object \"" + l.args[0] + "\"";
                 // These dereferences, and the one for the seconds, rely on the argument check
                 // above having accepted the same words.
                 Vector2 delta{static_cast<float>(*DragPixels(l.args[1])), static_cast<float>(*DragPixels(l.args[2]))};
                 return testing::DragObject(target, delta, *script::ParseSeconds(l.args[3]), c.frameStep(),
                                            [&c](int n) { c.StepFrames(n); });
               }});
  Script::RegisterCommand(
      "key", {[](const ScriptLine& l) -> std::string {
                // KeyCode::None is also the answer for an unknown name, so a misspelt key is
                // caught here and not when it is pressed.
                if (l.args.size() != 1 || KeyCodeFromName(l.args[0]) == KeyCode::None) return "key needs a key name (escape)";
                return "";
              },
              [](const ScriptLine& l, ScriptContext& c) -> std::string {
                testing::PressKey(KeyCodeFromName(l.args[0]), [&c](int n) { c.StepFrames(n); });
                return "";
              }});
  Script::RegisterCommand(
      "screenshot", {[](const ScriptLine& l) -> std::string { return l.args.size() == 1 ? "" : "screenshot needs FILE"; },
                     [](const ScriptLine& l, ScriptContext& c) -> std::string {
                       // A file that cannot be written is the line's fault, as dump-board's is.
                       std::string why;
                       // The capture is tried only if the folders could be made. Either step
                       // leaves its reason in why.
                       if (!script::MakeParentFolders(l.args[0], why) || !Screenshot::Capture(l.args[0], &why))
                         return c.BadLine("screenshot: cannot write " + l.args[0] + ": " + why);
                       return "";
                     }});
  Script::RegisterCommand(
      "expect-window", {[](const ScriptLine& l) -> std::string {
                          const bool bad = l.args.empty() || l.args.size() > 2 ||
                                           (l.args.size() == 2 && !script::ParseSeconds(l.args[1]));
                          if (bad) return "expect-window needs NAME [SECONDS] (0 to 86400)";
                          return "";
                        },
                        [](const ScriptLine& l, ScriptContext& c) -> std::string {
                          // Two seconds of waiting when the line names none.
                          const double seconds = l.args.size() == 2 ? *script::ParseSeconds(l.args[1]) : 2.0;
                          const std::string& name = l.args[0];
                          // The condition is asked again as frames pass, so a window that opens
                          // late still counts. The lambda's references last for this call only.
                          if (c.RunUntil([&] { return WindowExists(name); }, seconds)) return "";
                          return "no window \"" + name + "\" within " + std::to_string(seconds).substr(0, 4) + " s";
                        }});
  Script::RegisterCommand(
      "type", {[](const ScriptLine& l) -> std::string { return l.args.empty() ? "type needs PATH TEXT" : ""; },
               [](const ScriptLine& l, ScriptContext& c) -> std::string {
                 GameObject* target = FindTarget(l.args[0]);
                 if (!target) return "type: no active object \"" + l.args[0] + "\"";
                 return testing::TypeInto(target, l.TextAfter(1), [&c](int n) { c.StepFrames(n); });
               }});
}

namespace testing {

std::optional<Vector2> ScreenCenterOf(const GameObject* object) {
  if (!object) return std::nullopt;
  // Brings the layout up to date first; without it an object created or moved since the last frame
  // would be measured at its old place.
  CanvasUpdate::PerformUpdate();
  const RectTransform* rt = object->rectTransform();
  // Stays null for an object under no canvas, or under one without an event camera.
  Camera* cam = nullptr;
  if (Canvas* canvas = object->GetComponentInParent<Canvas>()) cam = canvas->eventCamera();
  if (rt) {
    Rect r = rt->rect();
    // Takes the middle of the rect, not the pivot. A 100 x 40 rect with its pivot at the top
    // centre has x -50 and y -40, so its middle is {0, -20} in local space.
    Vector3 w = rt->TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
    return RectTransformUtility::WorldToScreenPoint(cam, w);
  }
  // Without a RectTransform there is no rect to centre on, so the object's position is used, seen
  // through the main camera if no canvas supplies one.
  return RectTransformUtility::WorldToScreenPoint(cam ? cam : Camera::main(), object->transform()->position());
}


// Empty when a tap at the centre would reach target. tap-if uses it as a plain question, TapObject
// as its error.
std::string TapProblem(const GameObject* target) {
  auto centre = ScreenCenterOf(target);
  if (!centre) return "no object";
  return CheckHit(target, *centre);
}

std::string TapObject(const GameObject* target, const StepFn& step) {
  if (std::string err = TapProblem(target); !err.empty()) return "tap: " + err;
  // No frame passes since the check, so this is the point that was just tested, and TapProblem has
  // ruled out a missing one.
  TapAt(*ScreenCenterOf(target), step);
  return "";
}

std::string DragObject(const GameObject* target, Vector2 delta, double seconds, double frameStep, const StepFn& step) {
  auto centre = ScreenCenterOf(target);
  if (!centre) return "drag: no object";
  // Only the starting point is tested. What lies along the path or under the release point does
  // not matter.
  if (std::string err = CheckHit(target, *centre); !err.empty()) return "drag: " + err;
  DragAt(*centre, delta, seconds, frameStep, step);
  return "";
}

std::string TypeInto(const GameObject* target, const std::string& text, const StepFn& step) {
  // Unlike TapObject and DragObject, this uses target at once, so it must not be null.
  auto* field = target->GetComponent<InputField>();
  if (!field) return "type: \"" + target->Path() + "\" has no input field";
  // Focus it by a tap, clear what it holds key by key, then type.
  if (!field->isFocused()) {
    // TapObject's messages start with "tap: ", five characters, which are cut so that the text
    // carries a single prefix.
    if (std::string err = TapObject(target, step); !err.empty()) return "type: " + err.substr(5);
  }
  if (!field->isFocused()) return "type: \"" + target->Path() + "\" took no focus (read-only or not interactable)";
  // One backspace per code point, not per byte: "né" is three bytes but takes two presses. The
  // count also bounds the loop if the field does not shrink, and the test for empty ends it early
  // if it shrinks faster.
  for (size_t left = DecodeUtf8(field->text()).size(); left > 0 && !field->text().empty(); --left)
    PressKey(KeyCode::Backspace, step);
  // The whole text is queued for a single frame. An empty text skips this, which leaves the field
  // merely cleared.
  if (!text.empty()) {
    Input::QueueText(text);
    step(1);
  }
  return "";
}

void TapAt(Vector2 p, const StepFn& step) {
  Input::QueuePointerDown(p);
  // Lets the game see the press before the release is queued; without this step both would wait
  // for the same frame.
  step(1);
  Input::QueuePointerUp(p);
  step(1);
}

void DragAt(Vector2 from, Vector2 delta, double seconds, double frameStep, const StepFn& step) {
  // At least one move is made even for 0 seconds, and the inner maximum prevents a division by
  // zero. Half a second at 1/60 gives 30 moves, 32 frames with the press and the release.
  int frames = std::max(1, static_cast<int>(std::lround(seconds / std::max(1e-6, frameStep))));
  Input::QueuePointerDown(from);
  step(1);
  for (int i = 1; i <= frames; ++i) {
    // i runs up to frames, so t ends at 1 and the last move already lies on the release point.
    float t = static_cast<float>(i) / frames;
    Input::QueuePointerMove(from + delta * t);
    step(1);
  }
  Input::QueuePointerUp(from + delta);
  step(1);
}

// Takes two frames, one for the press and one for the release, so clearing a field of ten
// characters costs twenty.
void PressKey(KeyCode key, const StepFn& step) {
  Input::QueueKeyDown(key);
  step(1);
  Input::QueueKeyUp(key);
  step(1);
}

bool Tap(HeadlessApp& app, std::string_view path, std::string* error) {
  GameObject* target = app.Find(path);
  std::string err = target ? TapObject(target, [&app](int n) { app.Step(n); }) : "tap: no active object \"" + std::string(path) + "\"";
  // Written on success too, so a message left from an earlier call is cleared.
  if (error) *error = err;
  return err.empty();
}

bool Drag(HeadlessApp& app, std::string_view path, Vector2 delta, double seconds, std::string* error) {
  GameObject* target = app.Find(path);
  // Passes the app's own frame step, so that seconds means game time at the rate at which the app
  // is stepped.
  std::string err = target ? DragObject(target, delta, seconds, app.frameStep(), [&app](int n) { app.Step(n); })
                           : "drag: no active object \"" + std::string(path) + "\"";
  if (error) *error = err;
  return err.empty();
}

// These overloads only supply the app's Step as the step function. They make no hit test, so the
// events go to whatever lies at the point.
void TapAt(HeadlessApp& app, Vector2 p) { TapAt(p, [&app](int n) { app.Step(n); }); }
void DragAt(HeadlessApp& app, Vector2 from, Vector2 delta, double seconds) {
  DragAt(from, delta, seconds, app.frameStep(), [&app](int n) { app.Step(n); });
}
void PressKey(HeadlessApp& app, KeyCode key) { PressKey(key, [&app](int n) { app.Step(n); }); }

}  // namespace testing
}  // namespace engine
