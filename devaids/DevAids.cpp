#include "devaids/DevAids.h"

#include "devaids/GameTestUI.h"
#include "game/state/DebugManager.h"
#include "ui/framework/UI_Manager.h"

namespace Zelmo::devaids {

void Install() {
  DebugManager::MarkDevelopmentAidsInstalled();
  GameTestUI::RegisterTemplate();
  // Listed here rather than in the shipped registration, which release
  // builds read too: they cannot make this window.
  ZelmoCoreEx::UI_Manager::RegisterFallbackWindow(GameTestUI::NAME, GameTestUI::NAME, "PopupUI");
}

}  // namespace Zelmo::devaids
