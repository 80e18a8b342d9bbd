#pragma once
// The window of the bottom bar: the main screen's entry. It makes the page
// container (through its bar), keeps the tabs' red dots and hosts the tab guides.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/framework/EUIPanelName.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Zelmo {

class BottomNavigation;
class NavItemExtend;

class CanvasPanel_Navigation : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "CanvasPanel_Navigation";

  engine::Ref<BottomNavigation> bottomNavigation;
  engine::Ref<engine::GameObject> GuideBg;
  engine::Ref<engine::GameObject> TouchBlock;
  engine::Ref<engine::Button> Btn_GoToJourney;
  float _guideRadius = 0.05f;
  float _softness = 0;

  // Hands the spotlight window its centre (world space), radius and
  // softness; the tutorials, which own that window, install it.
  static inline std::function<void(engine::GameObject& guideWindow, engine::Vector3 center, float radius,
                                   float softness)>
      InitGuideHook;

  void GotoItem(ScriptsCode::UI::ENavigationType navigationType, bool isDefaultSelect);
  NavItemExtend* GetNavItem(ScriptsCode::UI::ENavigationType navType) const;
  void UpdateRedTips(ScriptsCode::UI::ENavigationType navType);
  // Whether a tab's red dot shows now (Shop, Rank and Card have rules).
  static bool IsRedTipsShown(ScriptsCode::UI::ENavigationType navType);
  void UpdateCardRedTips();
  void ShowGuide(ScriptsCode::UI::ENavigationType navType);
  void HideGuide(ScriptsCode::UI::ENavigationType navType);
  void TryShowJourneyGuide();

  void Init() override;
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override;
  void OnDestroy() override;

  static void RegisterTemplate();

private:
  void OnClickGoToJourney();
};

}  // namespace Zelmo
