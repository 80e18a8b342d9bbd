/*
 * Turns queued raw events into the pointer, key and text state of one frame. The Queue calls only
 * append; ProcessFrame clears the one-frame results, then applies the queue in order. Readers of
 * that state call it first, so they get the same answer whether or not the Input hook has run yet.
 * It works once per frame count and only inside a frame; between frames events wait and readers
 * see the last processed frame. All of this lives in one static State.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

#include "engine/core/StateReset.h"
#include "engine/core/Time.h"
#include "engine/object/App.h"

namespace engine {

namespace {

// One struct for all kinds of event: only the member that matches kind is filled, the others keep
// their defaults.
struct RawEvent {
  enum class Kind { Pointer, Scroll, KeyDown, KeyUp, Text };
  Kind kind;
  PointerInput pointer;
  Vector2 scroll;
  KeyCode key = KeyCode::None;
  std::string text;
};

struct State {
  std::vector<RawEvent> queue;
  // Frame counts start at 0, so -1 lets the first frame through.
  int processedFrame = -1;
  // Pointer.
  Vector2 position;
  // Where the pointer was when the last processed frame ended; GetTouch measures movement from
  // here.
  Vector2 previousPosition;
  // The three arrays are indexed by ButtonSlot. held lasts until the release, down and up last one
  // frame, and a press and release within one frame set both.
  bool held[3] = {false, false, false};
  bool down[3] = {false, false, false};
  bool up[3] = {false, false, false};
  Vector2 scroll;
  std::vector<PointerInput> pointerEvents;
  // Keys.
  std::unordered_set<int> keysHeld, keysDown, keysUp;
  std::string typed;
  bool textInput = false;
  std::function<void(bool)> textListener;
};

State& S() {
  static State s;
  return s;
}

const bool kResetRegistered = [] {
  StateReset::Add("Input", [] { Input::ResetForTests(); });
  return true;
}();

// Buttons outside the range share the nearest slot: 5 counts as 2, and -1 as 0.
int ButtonSlot(int button) { return std::clamp(button, 0, 2); }

}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
  std::string n;
  for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const std::pair<const char*, KeyCode> kNames[] = {
      {"escape", KeyCode::Escape},       {"esc", KeyCode::Escape},          {"back", KeyCode::Escape},
      {"return", KeyCode::Return},       {"enter", KeyCode::Return},        {"backspace", KeyCode::Backspace},
      {"tab", KeyCode::Tab},             {"space", KeyCode::Space},         {"delete", KeyCode::Delete},
      {"up", KeyCode::UpArrow},          {"down", KeyCode::DownArrow},      {"left", KeyCode::LeftArrow},
      {"right", KeyCode::RightArrow},    {"home", KeyCode::Home},           {"end", KeyCode::End},
  };
  for (auto& [text, key] : kNames) {
    if (n == text) return key;
  }
  // A digit maps the same way as a letter: "7" is 55, which is Alpha7.
  if (n.size() == 1 && std::isalnum(static_cast<unsigned char>(n[0]))) return static_cast<KeyCode>(n[0]);
  if (n.size() >= 2 && n[0] == 'f') {
    // atoi gives 0 when no digits follow, so "foo" fails the range check just as "f13" does; "f5"
    // gives F1 + 4, which is F5.
    int f = std::atoi(n.c_str() + 1);
    if (f >= 1 && f <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + f - 1);
  }
  return KeyCode::None;
}

Vector3 Input::mousePosition() {
  ProcessFrame();
  return {S().position.x, S().position.y, 0};
}
bool Input::GetMouseButton(int button) {
  ProcessFrame();
  return S().held[ButtonSlot(button)];
}
bool Input::GetMouseButtonDown(int button) {
  ProcessFrame();
  return S().down[ButtonSlot(button)];
}
bool Input::GetMouseButtonUp(int button) {
  ProcessFrame();
  return S().up[ButtonSlot(button)];
}
Vector2 Input::mouseScrollDelta() {
  ProcessFrame();
  return S().scroll;
}

// The up flag keeps the touch alive for its release frame, so that a caller can still see the
// Ended phase.
int Input::touchCount() {
  ProcessFrame();
  return (S().held[0] || S().up[0]) ? 1 : 0;
}

Touch Input::GetTouch(int index) {
  ProcessFrame();
  Touch t;
  // A default Touch has the phase Stationary, so callers need touchCount to tell an absent touch
  // from a resting one.
  if (index != 0 || touchCount() == 0) return t;
  auto& s = S();
  t.position = s.position;
  t.deltaPosition = s.position - s.previousPosition;
  // The order matters: Began wins over Ended when both flags are set in one frame, and both win
  // over Moved.
  if (s.down[0]) {
    t.phase = TouchPhase::Began;
  } else if (s.up[0]) {
    t.phase = TouchPhase::Ended;
  } else if (t.deltaPosition.x != 0 || t.deltaPosition.y != 0) {
    t.phase = TouchPhase::Moved;
  } else {
    t.phase = TouchPhase::Stationary;
  }
  return t;
}

const std::vector<PointerInput>& Input::pointerEventsThisFrame() {
  ProcessFrame();
  return S().pointerEvents;
}

bool Input::GetKey(KeyCode key) {
  ProcessFrame();
  return S().keysHeld.count(static_cast<int>(key)) > 0;
}
bool Input::GetKeyDown(KeyCode key) {
  ProcessFrame();
  return S().keysDown.count(static_cast<int>(key)) > 0;
}
bool Input::GetKeyUp(KeyCode key) {
  ProcessFrame();
  return S().keysUp.count(static_cast<int>(key)) > 0;
}
// A mouse press counts as well as a key.
bool Input::anyKeyDown() {
  ProcessFrame();
  return !S().keysDown.empty() || S().down[0] || S().down[1] || S().down[2];
}
const std::string& Input::inputString() {
  ProcessFrame();
  return S().typed;
}

void Input::SetTextInputActive(bool active) {
  auto& s = S();
  // The listener hears changes only, so an input field may ask again without restarting anything.
  if (s.textInput == active) return;
  // Stored before the call, so a listener that reads textInputActive sees the new value.
  s.textInput = active;
  if (s.textListener) s.textListener(active);
}
bool Input::textInputActive() { return S().textInput; }
void Input::SetTextInputListener(std::function<void(bool)> listener) { S().textListener = std::move(listener); }

void Input::QueuePointerDown(Vector2 position, int button) {
  S().queue.push_back({RawEvent::Kind::Pointer, {PointerInput::Kind::Down, position, button}, {}, KeyCode::None, {}});
}
void Input::QueuePointerMove(Vector2 position) {
  // The button is a filler here: ProcessFrame uses it only for presses and releases.
  S().queue.push_back({RawEvent::Kind::Pointer, {PointerInput::Kind::Move, position, 0}, {}, KeyCode::None, {}});
}
void Input::QueuePointerUp(Vector2 position, int button) {
  S().queue.push_back({RawEvent::Kind::Pointer, {PointerInput::Kind::Up, position, button}, {}, KeyCode::None, {}});
}
void Input::QueueScroll(Vector2 delta) { S().queue.push_back({RawEvent::Kind::Scroll, {}, delta, KeyCode::None, {}}); }
void Input::QueueKeyDown(KeyCode key) { S().queue.push_back({RawEvent::Kind::KeyDown, {}, {}, key, {}}); }
void Input::QueueKeyUp(KeyCode key) { S().queue.push_back({RawEvent::Kind::KeyUp, {}, {}, key, {}}); }
void Input::QueueText(std::string utf8) {
  S().queue.push_back({RawEvent::Kind::Text, {}, {}, KeyCode::None, std::move(utf8)});
}

// Queues releases instead of clearing the held flags, so the next processed frame reports them
// through the up flags and pointer events, as if the user had let go.
void Input::ReleaseAll() {
  auto& s = S();
  // Must come before the pushes, or the releases would be dropped with the rest.
  s.queue.clear();
  for (int b = 0; b < 3; ++b) {
    if (s.held[b]) s.queue.push_back({RawEvent::Kind::Pointer, {PointerInput::Kind::Up, s.position, b}, {}, KeyCode::None, {}});
  }
  for (int k : s.keysHeld) s.queue.push_back({RawEvent::Kind::KeyUp, {}, {}, static_cast<KeyCode>(k), {}});
}

void Input::ProcessFrame() {
  auto& s = S();
  // Outside a frame (set-up code, tests between steps) nothing is consumed:
  // the events belong to the next frame.
  if (!App::InFrame()) return;
  if (s.processedFrame == Time::frameCount()) return;
  s.processedFrame = Time::frameCount();
  // Taken before any event is applied, so a touch's delta spans the whole frame however many moves
  // arrive.
  s.previousPosition = s.position;
  for (int b = 0; b < 3; ++b) s.down[b] = s.up[b] = false;
  s.keysDown.clear();
  s.keysUp.clear();
  s.typed.clear();
  s.scroll = {};
  s.pointerEvents.clear();
  auto queue = std::move(s.queue);
  // A moved-from vector has no guaranteed content; this makes it surely empty for the next events.
  s.queue.clear();
  for (auto& e : queue) {
    switch (e.kind) {
      case RawEvent::Kind::Pointer: {
        int b = ButtonSlot(e.pointer.button);
        s.position = e.pointer.position;
        if (e.pointer.kind == PointerInput::Kind::Down) {
          // continue also skips the push below, so pointerEvents stays free of the repeat, though
          // the position has already been updated.
          if (s.held[b]) continue;  // a second press without a release is noise
          s.held[b] = true;
          s.down[b] = true;
        } else if (e.pointer.kind == PointerInput::Kind::Up) {
          // A release without a press is dropped too, such as the real one that arrives after
          // ReleaseAll has already let the button go.
          if (!s.held[b]) continue;
          s.held[b] = false;
          s.up[b] = true;
        }
        s.pointerEvents.push_back(e.pointer);
        break;
      }
      case RawEvent::Kind::Scroll:
        s.scroll += e.scroll;
        break;
      case RawEvent::Kind::KeyDown:
        // insert reports false for a key already held, so key repeat does not count as a new
        // press.
        if (s.keysHeld.insert(static_cast<int>(e.key)).second) s.keysDown.insert(static_cast<int>(e.key));
        break;
      case RawEvent::Kind::KeyUp:
        // erase returns 0 for a key that was not held, and then no release is reported.
        if (s.keysHeld.erase(static_cast<int>(e.key))) s.keysUp.insert(static_cast<int>(e.key));
        break;
      case RawEvent::Kind::Text:
        s.typed += e.text;
        break;
    }
  }
}

// Installing again replaces the old hook, so a second install never runs it twice.
void Input::Install() {
  static int hook = 0;
  App::RemoveFrameHook(hook);
  hook = App::AddFrameHook(FramePhase::Input, [] { ProcessFrame(); });
}

// The listener is moved out and back because the assignment would destroy it. processedFrame
// returns to -1, so even the current frame can be processed again.
void Input::ResetForTests() {
  auto listener = std::move(S().textListener);
  S() = State{};
  S().textListener = std::move(listener);
}

}  // namespace engine
