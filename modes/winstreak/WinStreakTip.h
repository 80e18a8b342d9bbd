/*
 * A tip window that supplies just its animation name, window name and log prefix; the rest of its
 * behaviour comes from TipWindowBase.
 */
#pragma once
// The win streak's rules window.
#include <string>

#include "ui/popup/TipWindowBase.h"

namespace Zelmo {

class WinStreakTip : public TipWindowBase {
public:
  static constexpr const char* NAME = "WinStreakTip";
  WinStreakTip() { _aniName = "WinStreakTip"; }
  std::string GetWindowName() override { return NAME; }

protected:
  std::string LogPrefix() const override { return "[ WinStreakTip:]"; }
};

}  // namespace Zelmo
