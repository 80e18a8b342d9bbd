#pragma once
// The big node's theme: its picture, its levels and its name, collected with
// Btn_Get. Its appear timeline replays the home page's appear behind it (the
// GoToHome signal); collecting it closes the journey window and, a second
// later, lets home's queue go on.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "modes/journey/JourneyManager.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class PlayableDirector;
class Text;
}  // namespace engine

namespace Zelmo {

class JourneyRewardUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "JourneyRewardUI";
  // How long after collecting home's queue goes on (unscaled time).
  static constexpr float kShowNextDelay = 1;

  JourneyItemData data;
  bool hasData = false;
  engine::SpritePtr sp;
  bool isLock = true;
  engine::Ref<engine::Image> Journeytheme;
  engine::Ref<engine::GameObject> Journeybg;
  engine::Ref<engine::Text> Txt_LeveText;
  engine::Ref<engine::Text> Txt_LeveNumber;
  engine::Ref<engine::Text> Txt_ThemeName;
  engine::Ref<engine::Button> Btn_Get;
  engine::Ref<engine::PlayableDirector> AppearPlayablesJourney;
  engine::Ref<engine::PlayableDirector> DisappearPlayable;

  void Init() override;
  void ClearUIComponents() override;
  std::string GetWindowName() override { return NAME; }
  void OnShow() override;
  // Signal of the appear timeline: home's appear plays again behind the window.
  void GoToHome();

  static void RegisterMethods();

private:
  void OnGet();
  bool shown_ = false;
};

}  // namespace Zelmo
