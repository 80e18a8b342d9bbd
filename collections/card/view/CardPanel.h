#pragma once
// The open Card page's panel: the period's countdown, the collection's
// progress and its all-themes reward, the dust-exchange and swap buttons, and
// one tile per theme.
#include <optional>
#include <vector>

#include "collections/card/CardRecords.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
class Transform;
}  // namespace engine
class UIImageAutoSize;

namespace Card::View {

class SmallThemeItemView;

class CardPanel : public engine::Component {
public:
  engine::Ref<engine::Text> _txtProgress;
  engine::Ref<engine::Text> _txtCountDown;
  engine::Ref<engine::Slider> _progressBar;
  std::vector<engine::Ref<engine::Text>> _txtReward;
  std::vector<engine::Ref<engine::Image>> _imgReward;
  std::vector<engine::Ref<UIImageAutoSize>> _imgesAutoSize;
  engine::Ref<engine::Button> _btnDustExchange;
  engine::Ref<engine::Button> _btnCardExchange;
  engine::Ref<engine::GameObject> _redDot;
  engine::Ref<engine::GameObject> _finnalRewardFlag;
  std::string _themeItemTemplate = "UI/Card/SmallThemeItem";
  engine::Ref<engine::Transform> _themeRoot;
  std::vector<engine::Ref<SmallThemeItemView>> _smallThemeItemViews;
  std::optional<Data::CardDisplayData> _data;
  float _timeCounter = 0;

  void RefreshUI(const Data::CardDisplayData& data);

  // The panel's parts, built under parent (the Card page's open state).
  static CardPanel* Build(engine::GameObject* parent);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

private:
  void OnClickDustExchange();
  void OnClickCardExchange();
  void RefreshCountDown();
  void RefreshRedDot();
};

}  // namespace Card::View
