/*
 * Drafts journey nodes from the generator settings, then sorts or checks them by target level.
 * Generating appends to the existing nodes without sorting, so a second run can leave the list out
 * of order until SortConfigs runs.
 */
#include "runtime/config/features/JourneyConfigs.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace Zelmo {

engine::Color JourneyItemConfig::GetNodeColor() const {
  return jtype == EJourneyItemType::BgItem ? engine::Color(0.4f, 0.9f, 1.f, 1.f) : engine::Color::white();
}

void JourneyConfigs::SimpleBatchGenerate() {
  std::vector<JourneyItemConfig> made;
  if (stepInterval > 0) {
    int smallCount = 0;
    const int group = smallNodesPerGroup + 1;
    for (int level = startLvl; level <= endLvl; ++level) {
      if (level % stepInterval != 0) continue;
      JourneyItemConfig node;
      node.targetLevel = level;
      // Counts from 1 within this run. With 5 small nodes per group, group is 6 and nodes 1, 7 and
      // 13 are big.
      const int n = static_cast<int>(made.size()) + 1;
      if (generateBigNodes && group > 0 && n % group == 1) {
        node.jtype = EJourneyItemType::BgItem;
      } else {
        node.jtype = EJourneyItemType::PropItem;
        if (!propPool.empty()) node.propReward.push_back(propPool[smallCount % propPool.size()]);
        ++smallCount;
      }
      made.push_back(std::move(node));
    }
  }
  // Each theme runs up to the level before the next one.
  JourneyItemConfig* lastBig = nullptr;
  // The vector no longer grows here, so lastBig stays valid. With the default settings the big
  // nodes sit at 10 and 70, and end at 69 and 100.
  for (auto& node : made) {
    if (node.jtype != EJourneyItemType::BgItem) continue;
    if (lastBig) lastBig->endLevel = node.targetLevel - 1;
    lastBig = &node;
  }
  if (lastBig) lastBig->endLevel = endLvl;
  const size_t count = made.size();
  jItemsConfig.insert(jItemsConfig.end(), made.begin(), made.end());
  engine::Debug::Log(engine::Format("批量生成完成：本次生成 {0} 个节点。", count));
}

void JourneyConfigs::SortConfigs() {
  // Stable, so nodes sharing a level keep their order.
  std::stable_sort(jItemsConfig.begin(), jItemsConfig.end(),
                   [](const JourneyItemConfig& a, const JourneyItemConfig& b) { return a.targetLevel < b.targetLevel; });
}

bool JourneyConfigs::ValidateOrder(const std::vector<JourneyItemConfig>& list) {
  // Equal neighbours fail too; empty and single-entry lists pass.
  for (size_t i = 1; i < list.size(); ++i) {
    if (list[i].targetLevel <= list[i - 1].targetLevel) return false;
  }
  return true;
}

}  // namespace Zelmo
