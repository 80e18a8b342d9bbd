/*
 * Keeps three copies of one background tile behind a scrolling list by moving them along with its
 * content. Init must run first, since the other methods do nothing until three tiles exist.
 * LateUpdate then recycles tiles as the list scrolls, while SnapToContent and OnContentReset place
 * them anew when the content jumps. Tile positions are relative to the content, so content y plus
 * tile y gives the place on screen.
 */
#include "collections/magicpotion/view/MagicPotionWallBg.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/ui/ScrollRect.h"

namespace MagicPotion {

void MagicPotionWallBg::Init() {
  if (!bgTemplate) {
    engine::Debug::LogError("请先在 Inspector 中拖入背景模板！");
    return;
  }
  bgHeight = bgTemplate->sizeDelta().y;
  bgList = {bgTemplate};
  for (int i = 1; i < 3; ++i) {
    engine::GameObject* copy = engine::Instantiate(*bgTemplate->gameObject(), bgTemplate->parent() ? bgTemplate->parent()->gameObject() : nullptr);
    bgList.emplace_back(copy->rectTransform());
  }
}

bool MagicPotionWallBg::Ready() const {
  return scrollRect && scrollRect->content() && bgList.size() == 3 && bgList[0];
}

float MagicPotionWallBg::ContentY() const { return scrollRect->content()->anchoredPosition().y; }

void MagicPotionWallBg::SnapToContent() {
  if (!Ready()) return;
  const float y = ContentY();
  for (size_t i = 0; i < bgList.size(); ++i) {
    if (!bgList[i]) continue;
    const engine::Vector2 at = bgList[i]->anchoredPosition();
    bgList[i]->SetAnchoredPosition({at.x, -y - (bgHeight - overlap) * static_cast<float>(i)});
  }
}

bool MagicPotionWallBg::RecycleStep(float contentY) {
  auto y = [](const engine::Ref<engine::RectTransform>& tile) { return tile->anchoredPosition().y; };
  auto setY = [](const engine::Ref<engine::RectTransform>& tile, float value) {
    tile->SetAnchoredPosition({tile->anchoredPosition().x, value});
  };
  if (!bgList[1] || !bgList[2]) return false;
  // With bgHeight 1000 and overlap 100 the tiles stand 900 apart. Once the top tile is more than
  // 900 up, it goes 900 below the last one. The other way, the last tile rests at -1800 and moves
  // to the top only below -1900; that gap of 100 keeps a tile from jumping back and forth.
  if (contentY + y(bgList[0]) > bgHeight - overlap) {
    setY(bgList[0], y(bgList[2]) - bgHeight + overlap);
    bgList = {bgList[1], bgList[2], bgList[0]};
    return true;
  }
  if (contentY + y(bgList[2]) < overlap - 2 * bgHeight) {
    setY(bgList[2], y(bgList[0]) + bgHeight - overlap);
    bgList = {bgList[2], bgList[0], bgList[1]};
    return true;
  }
  return false;
}

void MagicPotionWallBg::LateUpdate() {
  if (!Ready()) return;
  const float y = ContentY();
  for (int step = 0; step < kMaxRecycleSteps && RecycleStep(y); ++step) {
  }
}

void MagicPotionWallBg::OnContentReset(float yBefore) {
  if (!Ready()) return;
  const float d = ContentY() - yBefore;
  if (std::fabs(d) < 1e-4f) return;
  for (auto& tile : bgList) {
    if (tile) tile->SetAnchoredPosition({tile->anchoredPosition().x, tile->anchoredPosition().y - d});
  }
}

}  // namespace MagicPotion
