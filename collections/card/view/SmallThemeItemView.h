#pragma once
// A theme's tile on the Card page: its emblem and name, how many of its cards
// are owned, finished or not, a red dot while some of its cards are new. A
// tap opens the theme.
#include <optional>
#include <vector>

#include "collections/card/CardRecords.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Outline;
class Shadow;
class Slider;
class Text;
}  // namespace engine

namespace Card::View {

class SmallThemeItemView : public engine::Component {
public:
  static constexpr const char* kTemplate = "UI/Card/SmallThemeItem";

  engine::Ref<engine::Image> smallThemeImg;
  engine::Ref<engine::Image> smallThemeBgImg;
  engine::Ref<engine::Image> smallThemeTxtBgImg;
  engine::Ref<engine::GameObject> _redDot;
  engine::Ref<engine::Text> themeTxt;
  engine::Ref<engine::Slider> _progressBar;
  engine::Ref<engine::Text> _progressTxt;
  engine::Ref<engine::Button> _themeBtn;
  std::vector<engine::Ref<engine::GameObject>> stateGroup;  // 0 finished, 1 not
  int _themeId = 0;
  std::vector<engine::Ref<engine::Shadow>> _txtShadow;
  std::vector<engine::Ref<engine::Outline>> _txtOutline;
  std::optional<Data::CardThemeDisplayData> _data;

  void RefreshUI(int themeId);
  void RefreshRedDot();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void RegisterTemplate();

private:
  void OnClick();
  bool subscribed_ = false;
};

}  // namespace Card::View
