#pragma once
// The notice a result screen pops for each quest completed in the level:
// the quest's icon, description and progress, stamped done; it comes in,
// stays a moment, goes and closes itself, then the screen pops the next.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "runtime/config/features/DailyQuestType.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class PlayableDirector;
class Slider;
class Text;
}  // namespace engine

namespace Zelmo {

class DailyTaskPop : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "DailyTaskPop";

  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> Text_TaskDesc;
  engine::Ref<engine::Image> Img_complete;
  engine::Ref<engine::Text> Text_Task_Value;
  engine::Ref<engine::Slider> Task_bar;  // in the template; the notice does not move it
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::CanvasGroup> panelGroup;
  engine::Ref<engine::PlayableDirector> AppearPlayable;
  engine::Ref<engine::PlayableDirector> DisappearPlayable;
  float sliderAniTime = 0.8f;

  // Fills the notice at once; checkTask runs when it is destroyed while a
  // result window is open. onSliderAinEnd is kept and never called.
  void InitWithData(DailyQuestType type, std::function<void()> checkTask, std::function<void()> onSliderAinEnd);
  // Opens the notice on "PopupUI" with its data; null when it cannot be made.
  static DailyTaskPop* Open(DailyQuestType type, std::function<void()> checkTask);

  void Init() override;
  void OnDestroy() override;
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override;

  static void RegisterTemplate();

private:
  void Appear();
  void Disappear();

  std::function<void()> checkTask_;
  std::function<void()> onSliderAinEnd_;
};

}  // namespace Zelmo
