#pragma once
// The older home window, from before the page container: the next level's
// button with its hard mark, the quest button, settings and four feature
// buttons that only say they are coming soon. Registered, but nothing in
// the game opens it any more.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Button;
class GameObject;
class PlayableDirector;
class Text;
}  // namespace engine
class GameManager;

namespace Zelmo {

class DailyQuestManager;
class TaskButtonControl;

class MainUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "MainUI";

  engine::Ref<TaskButtonControl> taskButtonControl;
  DailyQuestManager* dailyQuestManager = nullptr;
  GameManager* gameManager = nullptr;
  std::vector<engine::Ref<engine::Text>> txtLevels;
  engine::Ref<engine::Button> Btn_Settting;
  engine::Ref<engine::Text> mianuidatenumber;
  engine::Ref<engine::GameObject> TaskRoot;
  engine::Ref<engine::Button> Btn_Task;
  engine::Ref<engine::Text> mianuitask_LeftTime;
  engine::Ref<engine::Button> Levelbutton;
  engine::Ref<engine::Text> Txt_Level;
  engine::Ref<engine::GameObject> HardRoot;
  engine::Ref<engine::Button> Btn_Shop;
  engine::Ref<engine::Button> Btn_Rank;
  engine::Ref<engine::Button> Btn_Home;
  engine::Ref<engine::Button> Btn_Guild;
  engine::Ref<engine::Button> Btn_Card;
  engine::Ref<engine::PlayableDirector> AppearPlayables;
  engine::Ref<engine::PlayableDirector> DisappearPlayables;

  void Init() override;
  void OnShow() override { UI_WindowBase::OnShow(); }
  void OnHide() override { UI_WindowBase::OnHide(); }
  void OnClose() override { UI_WindowBase::OnClose(); }
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override;

  void Refresh();
  void OnClickLevel();
  void OnClickTask();
  void OnClickSetting();
  void OnClickComeSoon();

  static void RegisterTemplate();

private:
  void OnAppearEnd();
  bool starting_ = false;
};

}  // namespace Zelmo
