#pragma once
// Polled input for the frame: the primary pointer (mouse and touch are one
// pointer), the keys and the text typed. Backends (the SDL window, the test
// harness, script replays) queue raw events at any time; the frame's Input
// phase applies them in arrival order, so "went down this frame" holds for
// exactly one frame. Escape is the back key. Positions are screen pixels,
// origin at the bottom left.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Values follow ASCII where a key has one, so a typed letter maps directly.
enum class KeyCode {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127,
  UpArrow = 273,
  DownArrow = 274,
  RightArrow = 275,
  LeftArrow = 276,
  Home = 278,
  End = 279,
  F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

// "escape", "return", "a", "f5" ... (lower case); None for an unknown name.
KeyCode KeyCodeFromName(std::string_view name);

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Stationary;
};

// One raw pointer event, as the event system replays them.
struct PointerInput {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Move;
  Vector2 position;
  int button = 0;  // 0 primary, 1 secondary, 2 middle
};

class Input {
public:
  // Pointer ------------------------------------------------------------------
  static Vector3 mousePosition();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mouseScrollDelta();
  // The primary pointer as a touch (mouse is touch): one while it is held,
  // and on the frame it was released.
  static int touchCount();
  static Touch GetTouch(int index);
  // Pointer events applied this frame, in order.
  static const std::vector<PointerInput>& pointerEventsThisFrame();

  // Keys -----------------------------------------------------------------------
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKeyDown();
  // Escape went down this frame.
  static bool BackKeyDown() { return GetKeyDown(KeyCode::Escape); }
  // Text typed this frame (UTF-8), in order.
  static const std::string& inputString();

  // Text entry: an input field asks for it while focused; the window backend
  // listens to start and stop the platform's text input.
  static void SetTextInputActive(bool active);
  static bool textInputActive();
  static void SetTextInputListener(std::function<void(bool)> listener);

  // Feeding (backends and tests) -------------------------------------------------
  static void QueuePointerDown(Vector2 position, int button = 0);
  static void QueuePointerMove(Vector2 position);
  static void QueuePointerUp(Vector2 position, int button = 0);
  static void QueueScroll(Vector2 delta);
  static void QueueKeyDown(KeyCode key);
  static void QueueKeyUp(KeyCode key);
  static void QueueText(std::string utf8);
  // Drops everything queued and releases all keys and buttons (focus lost).
  static void ReleaseAll();

  // Applies what was queued since the last call. Once per frame: a second
  // call in the same frame does nothing, so every reader may call it first.
  static void ProcessFrame();
  // Adds the Input-phase frame hook (again after an App reset).
  static void Install();
  static void ResetForTests();
};

}  // namespace engine
