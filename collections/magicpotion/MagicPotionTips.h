/*
 * Gives the rules window its name, animation name and log prefix, the points where it differs from
 * the base that runs it.
 */
#pragma once
// The potion game's rules window.
#include <string>

#include "ui/popup/TipWindowBase.h"

namespace Zelmo {

class MagicPotionTips : public TipWindowBase {
public:
  static constexpr const char* NAME = "MagicPotionTips";
  MagicPotionTips() { _aniName = "MagicPotionTip"; }
  std::string GetWindowName() override { return NAME; }

protected:
  std::string LogPrefix() const override { return "[ MagicPotionTips:]"; }
};

}  // namespace Zelmo
