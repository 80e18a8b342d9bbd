#pragma once
// One card as every card window shows it: owned (its stars' frame, picture,
// name plate, star row, copy counter, new mark) or not yet (an empty slot with
// its locked stars), tappable when the window wants it, with its scale
// clips, its shines and the glow of a card held up.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "collections/card/CardRecords.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class Outline;
class Shadow;
class Text;
class UIShiny;
}  // namespace engine

namespace Card::View {

class CardItemView : public engine::Component {
public:
  static constexpr const char* kTemplate = "UI/Card/CardItem";
  // The view's size at scale 1, in canvas units.
  static constexpr float kWidth = 240;
  static constexpr float kHeight = 320;

  engine::Ref<engine::Image> _cardImg;
  std::vector<engine::Ref<engine::Text>> _cardTxt;
  engine::Ref<engine::GameObject> _cardCountObj;
  engine::Ref<engine::Text> _cardCountTxt;
  engine::Ref<engine::GameObject> _cardLockStarGroup;
  engine::Ref<engine::GameObject> _cardUnLockStarGroup;
  std::vector<engine::Ref<engine::GameObject>> unLockState;
  std::vector<engine::Ref<engine::GameObject>> lockStates;
  std::vector<engine::Ref<engine::Image>> _cardStarBgs;
  engine::Ref<engine::Image> _cardNameBg;
  engine::Ref<engine::GameObject> _redDot;
  engine::Ref<engine::UIShiny> _uiShiny;
  engine::Ref<engine::UIShiny> _cardIconShiny;
  engine::Ref<engine::Button> _cardBtn;
  engine::Ref<engine::Animation> _cardScaleAni;
  std::string _cardScaleInAniName = "card_hit_in";
  std::string _cardScaleOutAniName = "card_hit_out";
  std::vector<engine::Ref<engine::Shadow>> _txtShadow;
  std::vector<engine::Ref<engine::Outline>> _txtOutline;
  engine::Ref<engine::GameObject> _showCardItemEffect;
  std::optional<Data::CardItemDisplayData> data;
  std::function<void(int)> _clickAction;

  void SetItem(const Data::CardItemDisplayData& item, std::function<void(int)> clickAction);
  void SetCardState(bool isUnLocked);
  void SetRedDot(bool shown);
  void RefreshRedDot();
  void PlayScaleAni(bool isInAni);
  void PlayShowEffect(bool shown);
  void PlayShiny();
  // The card being shown, 0 without a record.
  int CardId() const { return data ? data->Id : 0; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void RegisterTemplate();

private:
  void OnClick();
  void ShowStars(engine::GameObject* group, int stars);
  bool subscribed_ = false;
};

}  // namespace Card::View
