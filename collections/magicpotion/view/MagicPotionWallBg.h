#pragma once
// The potion wall's background: three tiles that follow the scrolling wall,
// each recycled to the other end once it leaves the view, so the wall looks
// endless however far it scrolls.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/object/Component.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace MagicPotion {

class MagicPotionWallBg : public engine::Component {
public:
  static constexpr int kMaxRecycleSteps = 16;

  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::RectTransform> bgTemplate;
  float overlap = 0;

  void Init();
  void SnapToContent();
  // The wall reset its content from yBefore: the tiles keep their place on screen.
  void OnContentReset(float yBefore);
  void LateUpdate() override;

  const std::vector<engine::Ref<engine::RectTransform>>& Tiles() const { return bgList; }
  float BgHeight() const { return bgHeight; }

private:
  bool RecycleStep(float contentY);
  bool Ready() const;
  float ContentY() const;

  std::vector<engine::Ref<engine::RectTransform>> bgList;  // top to bottom
  float bgHeight = 0;
};

}  // namespace MagicPotion
