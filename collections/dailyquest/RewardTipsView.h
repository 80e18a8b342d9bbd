#pragma once
// The bubble beside the quest window's box that tells what the box holds:
// "X" and the count on each of its slots, beside the slot's own icon (the
// template's icons match the configured box).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/ui/Sprite.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Zelmo {

struct RewardTipsData {
  engine::SpritePtr icon;
  int count = 0;
};

class RewardTipsView : public engine::Component {
public:
  std::vector<engine::Ref<engine::GameObject>> slots;
  std::vector<engine::Ref<engine::Text>> countTexts;

  // Fills the slots in order; slots past the list hide.
  void Show(const std::vector<RewardTipsData>& datas);
};

}  // namespace Zelmo
