/*
 * Gives the shared tip window base the name, _aniName value and log prefix that belong to the
 * tower climb's rules window.
 */
#pragma once
// The tower climb's rules window.
#include <string>

#include "ui/popup/TipWindowBase.h"

namespace Zelmo {

class TowerClimbTip : public TipWindowBase {
public:
  static constexpr const char* NAME = "TowerClimbTip";
  TowerClimbTip() { _aniName = "WorldTreeTip"; }
  std::string GetWindowName() override { return NAME; }

protected:
  std::string LogPrefix() const override { return "[ TowerClimbTip:]"; }
};

}  // namespace Zelmo
