#pragma once
// One row of the quest window: the quest's icon and description, its
// progress capped at the target over a bar, and a play button that leads
// to where the quest is done (or a done mark once it is complete).
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace Zelmo {

struct DailyQuestData;
class TaskUI;

class DailyTaskItem : public engine::Component {
public:
  std::vector<engine::Ref<engine::Text>> Text_TaskDescs;
  engine::Ref<engine::Text> Text_Task_Value;
  engine::Ref<engine::Slider> Task_bar;
  std::vector<engine::Ref<engine::GameObject>> completeStates;
  std::vector<engine::Ref<engine::GameObject>> unCompleteStates;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Button> Btn_Play;

  void Init(TaskUI* window, const DailyQuestData& data);
  void OnClickPlay();

  // The localised description with the target filled in.
  static std::string Description(const DailyQuestData& data, int target);
  // The quest's icon (its atlas and sprite name) on image, refitted; an
  // empty name hides the image.
  static void ShowIcon(engine::Image* image, const DailyQuestData& data);
  // Builds a row under parent (the window's row template).
  static DailyTaskItem* Build(engine::GameObject* parent);
  // A progress bar (a track, a fill the slider drives), not interactable.
  static engine::Slider* BuildBar(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                                  engine::Vector2 size);

private:
  engine::Ref<TaskUI> window_;
  int type_ = 0;
};

}  // namespace Zelmo
