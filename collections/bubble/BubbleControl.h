#pragma once
// The free reward bubble of a navigation page. The saved record says which
// page carries it, what it holds and whether it was taken; each page that
// can carry it holds one of these and starts it with its own tab. A tap
// pays the reward at once, shows it in a reward box that offers to double
// it, and flies what was paid to the home page's counters.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "runtime/config/PropData.h"
#include "ui/framework/EUIPanelName.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace ScriptsCode {
struct BubbleConfigsParameter;
struct BubbleLocalData;
}  // namespace ScriptsCode
class UIImageAutoSize;

namespace Zelmo {

class BubbleControl : public engine::Component {
public:
  static constexpr const char* kTemplate = "UI/MainPanel/Bubble";
  static constexpr const char* kIdleClip = "BubbleIdle";

  ScriptsCode::UI::ENavigationType type = ScriptsCode::UI::ENavigationType::None;
  ScriptsCode::PropData data;
  engine::Ref<engine::Button> btn_Get;
  engine::Ref<engine::Animation> animation;
  engine::Ref<engine::Image> Image_Reward;
  engine::Ref<engine::Text> Txt_RewardNumber;
  engine::Ref<UIImageAutoSize> ImageAutoSize;

  // Shows the bubble when it waits on this page, with its reward.
  void Init(ScriptsCode::UI::ENavigationType pageType);
  void Refresh();
  void OnClickGetButton();

  void Awake() override;

  // The saved record and the configuration, null when missing.
  static ScriptsCode::BubbleLocalData* Record();
  static const ScriptsCode::BubbleConfigsParameter* Config();
  // The day change: a new reward on the next page.
  static void UpdateRecord();
  // The bubble waits, untaken, on that page with a reward it can show.
  static bool IsWaitingOn(ScriptsCode::UI::ENavigationType page);

  // A bubble of the shared template under parent, hidden until Init.
  static BubbleControl* Create(engine::GameObject* parent, engine::Vector2 position);
  static void RegisterTemplate();
};

}  // namespace Zelmo
