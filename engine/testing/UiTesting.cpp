#include "engine/testing/UiTesting.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/object/Scene.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/script/Runner.h"
#include "engine/script/Script.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/UiDemo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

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

bool ParseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

GameObject* FindTarget(std::string_view path) { return FindGameObject(path); }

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
  if (WindowLookup()) return WindowLookup()(name);
  GameObject* go = FindGameObject(name);
  return go && go->activeInHierarchy();
}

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
  if (Script::HasCommand("tap")) return;
  Script::RegisterCommand(
      "tap", {[](const ScriptLine& l) -> std::string { return l.args.size() == 1 ? "" : "tap needs PATH"; },
              [](const ScriptLine& l, ScriptContext& c) -> std::string {
                GameObject* target = FindTarget(l.args[0]);
                if (!target) return "tap: no active object \"" + l.args[0] + "\"";
                return testing::TapObject(target, [&c](int n) { c.StepFrames(n); });
              }});
  Script::RegisterCommand(
      "tap-if", {[](const ScriptLine& l) -> std::string { return l.args.size() == 1 ? "" : "tap-if needs PATH"; },
                 [](const ScriptLine& l, ScriptContext& c) -> std::string {
                   GameObject* target = FindTarget(l.args[0]);
                   auto centre = target ? testing::ScreenCenterOf(target) : std::nullopt;
                   // Absent or covered: nothing to do.
                   if (!centre || !CheckHit(target, *centre).empty()) return "";
                   testing::TapAt(*centre, [&c](int n) { c.StepFrames(n); });
                   return "";
                 }});
  Script::RegisterCommand(
      "drag", {[](const ScriptLine& l) -> std::string {
                 double v;
                 if (l.args.size() != 4) return "drag needs PATH DX DY SECONDS";
                 for (int i = 1; i < 4; ++i) {
                   if (!ParseNumber(l.args[i], v)) return "drag needs PATH DX DY SECONDS";
                 }
                 return std::stod(l.args[3]) >= 0 ? "" : "drag needs SECONDS >= 0";
               },
               [](const ScriptLine& l, ScriptContext& c) -> std::string {
                 GameObject* target = FindTarget(l.args[0]);
                 if (!target) return "drag: no active object \"" + l.args[0] + "\"";
                 Vector2 delta{static_cast<float>(std::stod(l.args[1])), static_cast<float>(std::stod(l.args[2]))};
                 return testing::DragObject(target, delta, std::stod(l.args[3]), c.frameStep(),
                                            [&c](int n) { c.StepFrames(n); });
               }});
  Script::RegisterCommand(
      "key", {[](const ScriptLine& l) -> std::string {
                if (l.args.size() != 1 || KeyCodeFromName(l.args[0]) == KeyCode::None) return "key needs a key name (escape)";
                return "";
              },
              [](const ScriptLine& l, ScriptContext& c) -> std::string {
                testing::PressKey(KeyCodeFromName(l.args[0]), [&c](int n) { c.StepFrames(n); });
                return "";
              }});
  Script::RegisterCommand(
      "screenshot", {[](const ScriptLine& l) -> std::string { return l.args.size() == 1 ? "" : "screenshot needs FILE"; },
                     [](const ScriptLine& l, ScriptContext&) -> std::string {
                       std::string why;
                       if (!Screenshot::Capture(l.args[0], &why)) return "screenshot " + l.args[0] + ": " + why;
                       return "";
                     }});
  Script::RegisterCommand(
      "expect-window", {[](const ScriptLine& l) -> std::string {
                          double s;
                          if (l.args.empty() || l.args.size() > 2) return "expect-window needs NAME [SECONDS]";
                          if (l.args.size() == 2 && (!ParseNumber(l.args[1], s) || s < 0)) {
                            return "expect-window needs NAME [SECONDS]";
                          }
                          return "";
                        },
                        [](const ScriptLine& l, ScriptContext& c) -> std::string {
                          double seconds = l.args.size() == 2 ? std::stod(l.args[1]) : 2.0;
                          const std::string& name = l.args[0];
                          if (c.RunUntil([&] { return WindowExists(name); }, seconds)) return "";
                          return "no window \"" + name + "\" within " + std::to_string(seconds).substr(0, 4) + " s";
                        }});
}

namespace testing {

std::optional<Vector2> ScreenCenterOf(const GameObject* object) {
  if (!object) return std::nullopt;
  CanvasUpdate::PerformUpdate();
  const RectTransform* rt = object->rectTransform();
  Camera* cam = nullptr;
  if (Canvas* canvas = object->GetComponentInParent<Canvas>()) cam = canvas->eventCamera();
  if (rt) {
    Rect r = rt->rect();
    Vector3 w = rt->TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
    return RectTransformUtility::WorldToScreenPoint(cam, w);
  }
  return RectTransformUtility::WorldToScreenPoint(cam ? cam : Camera::main(), object->transform()->position());
}


std::string TapObject(const GameObject* target, const StepFn& step) {
  auto centre = ScreenCenterOf(target);
  if (!centre) return "tap: no object";
  if (std::string err = CheckHit(target, *centre); !err.empty()) return "tap: " + err;
  TapAt(*centre, step);
  return "";
}

std::string DragObject(const GameObject* target, Vector2 delta, double seconds, double frameStep, const StepFn& step) {
  auto centre = ScreenCenterOf(target);
  if (!centre) return "drag: no object";
  if (std::string err = CheckHit(target, *centre); !err.empty()) return "drag: " + err;
  DragAt(*centre, delta, seconds, frameStep, step);
  return "";
}

void TapAt(Vector2 p, const StepFn& step) {
  Input::QueuePointerDown(p);
  step(1);
  Input::QueuePointerUp(p);
  step(1);
}

void DragAt(Vector2 from, Vector2 delta, double seconds, double frameStep, const StepFn& step) {
  int frames = std::max(1, static_cast<int>(std::lround(seconds / std::max(1e-6, frameStep))));
  Input::QueuePointerDown(from);
  step(1);
  for (int i = 1; i <= frames; ++i) {
    float t = static_cast<float>(i) / frames;
    Input::QueuePointerMove(from + delta * t);
    step(1);
  }
  Input::QueuePointerUp(from + delta);
  step(1);
}

void PressKey(KeyCode key, const StepFn& step) {
  Input::QueueKeyDown(key);
  step(1);
  Input::QueueKeyUp(key);
  step(1);
}

bool Tap(HeadlessApp& app, std::string_view path, std::string* error) {
  GameObject* target = app.Find(path);
  std::string err = target ? TapObject(target, [&app](int n) { app.Step(n); }) : "tap: no active object \"" + std::string(path) + "\"";
  if (error) *error = err;
  return err.empty();
}

bool Drag(HeadlessApp& app, std::string_view path, Vector2 delta, double seconds, std::string* error) {
  GameObject* target = app.Find(path);
  std::string err = target ? DragObject(target, delta, seconds, app.frameStep(), [&app](int n) { app.Step(n); })
                           : "drag: no active object \"" + std::string(path) + "\"";
  if (error) *error = err;
  return err.empty();
}

void TapAt(HeadlessApp& app, Vector2 p) { TapAt(p, [&app](int n) { app.Step(n); }); }
void DragAt(HeadlessApp& app, Vector2 from, Vector2 delta, double seconds) {
  DragAt(from, delta, seconds, app.frameStep(), [&app](int n) { app.Step(n); });
}
void PressKey(HeadlessApp& app, KeyCode key) { PressKey(key, [&app](int n) { app.Step(n); }); }

}  // namespace testing
}  // namespace engine
