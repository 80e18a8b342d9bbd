#pragma once
// Shared screen operations: opening and closing the main screen and the HUD,
// the restart confirmation, the advertisement notices, a full-screen touch
// shield of its own, floating texts and landing bursts, the open-window
// sound, the unlimited-lives duration text and the reward bubble's day change.
#include <functional>
#include <string>
#include <vector>

#include "core/singletons/Singleton.h"
#include "economy/FlyEffects.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/framework/UI_Manager.h"

namespace engine {
class Camera;
class Canvas;
class ParticleSystem;
class Transform;
}  // namespace engine
namespace ScriptsCode {
struct PropData;
}
namespace Zelmo {
class FlyItemParticleControl;
class AdPreviewPopUI;
class AdFinishedPopUI;
}

namespace ScriptsCode::Manager {

class GameUIHelper : public Singleton<GameUIHelper> {
public:
  // The fly-in templates (the economy's FlyEffects plays them).
  static constexpr const char* kFlyTextPath = FlyEffects::kFlyTextPath;
  static constexpr const char* kFlyItemOnePath = FlyEffects::kFlyItemOnePath;
  static constexpr const char* kFlyItemEndPath = FlyEffects::kFlyItemEndPath;

  static constexpr const char* kShieldName = "(singleton)UI_ShieldTouches";
  static constexpr int kShieldOrder = 9999;

  // Opens the main screen: the bottom-navigation window on "Nav", which makes
  // the page container and the home page (none while not registered).
  void OpenMainUI();
  // Closes the navigation window, then the page container, when open.
  void CloseMainUI();
  // Closes the in-level window when open.
  void CloseGameUI();
  // The restart dialog: the ladder variant when a ladder is at stake (none
  // can be while the ladders are closed), else the plain one.
  void ShowLevelRestartConfirmWindow();
  // Does nothing and nobody calls it: the settings window opens the account
  // window (LoginPanelUI) by its class name.
  void OpenLoginPanelUI() {}

  // Our own full-screen shield (not the window manager's): made on first use.
  void ShieldToushes(bool shield);
  // The full-screen shield swallows touches now.
  bool IsShieldingTouches() const;
  bool IsShieldTouches() const;

  // The floating-text window on "TopUI".
  void PlayFlyPanelText(const std::string& txt, engine::Vector3 position);
  static void PlayParticleSystem(engine::ParticleSystem* ps, bool isClear);
  // Sound_OpenUIPanel once, when sound is on.
  void PLayOpenUISound();
  // The home page's reward fly-in on the open page container.
  void TryShowFlyItemAnimationToHome(const std::vector<ScriptsCode::PropData>& propDatas);
  // The "no advertisement" toast.
  void ShowNoADTipsUI();
  // Whether a world point falls on screen, margin pixels in from each edge
  // (bounds included); the main camera when none is given.
  bool IsWorldPosInScreen(engine::Vector3 worldPos, float margin, engine::Camera* camera = nullptr) const;

  // Moves the reward bubble on after a day change and tells the new page's
  // tab (UpdateMainUIRedTips, 67).
  void UpdateBubbleData();

  // "30m" for one unit (or fewer), "{0}h" for more, with the hub's hours per unit.
  std::string GetUnlimiteTimeText(int UnlimiteTimeCount) const;
  // A floating text at a world position under parent.
  void PlayFlyText(const std::string& txt, engine::Vector3 position, engine::Transform* parent);
  // A landing burst under parent at a world position; siblingIndex -1 puts it
  // last. Null when the burst template cannot be made.
  Zelmo::FlyItemParticleControl* PlayFlyEndParticle(engine::Transform* parent, engine::Vector3 position,
                                                     bool isPlayOne, bool isPlaySound, int siblingIndex,
                                                     bool isVibrate);

  // The countdown before an interstitial on "TopUI"; closeAction runs when it
  // closes. Null when the window cannot be made (the caller then goes on at once).
  Zelmo::AdPreviewPopUI* ShowInterstitialAdPreview(std::function<void()> closeAction);
  // The notice after an interstitial on "TopUI"; null when it cannot be made.
  Zelmo::AdFinishedPopUI* ShowInterstitialAdFinished();

private:
  engine::Ref<engine::Canvas> mShieldTouchesCanvas;
};

}  // namespace ScriptsCode::Manager
