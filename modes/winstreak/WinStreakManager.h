#pragma once
// The win streak. Stand-in until the mode lands: closed.
namespace UI::Window::WinStreakUI {

class WinStreakManager {
public:
  void Initialize() {}
  bool IsWinStreakAvailable() const { return false; }
  bool CanShowWinStreakUI() const { return false; }
  void AddRate() {}
};

}  // namespace UI::Window::WinStreakUI
