#pragma once
// The back and the edge of a dealt card: gold for 4 and 5 stars, silver below.
#include "engine/core/Ref.h"
#include "engine/object/Component.h"

namespace engine {
class GameObject;
}

namespace Card::View {

class GoldOrSilverView : public engine::Component {
public:
  engine::Ref<engine::GameObject> _cardBackGold;
  engine::Ref<engine::GameObject> _cardSilverBack;

  void RefreshUI(int stars);
};

class CardBackItemView : public GoldOrSilverView {};
class CardSideItemView : public GoldOrSilverView {};

}  // namespace Card::View
