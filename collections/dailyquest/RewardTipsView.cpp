/*
 * Writes reward counts onto a fixed set of slots; the loop follows countTexts, so entries of datas
 * beyond the last text are not shown.
 */
#include "collections/dailyquest/RewardTipsView.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"

namespace Zelmo {

void RewardTipsView::Show(const std::vector<RewardTipsData>& datas) {
  for (std::size_t i = 0; i < countTexts.size(); ++i) {
    const bool used = i < datas.size();
    if (i < slots.size() && slots[i]) slots[i]->SetActive(used);
    if (used && countTexts[i]) countTexts[i]->SetText("X" + std::to_string(datas[i].count));
  }
}

}  // namespace Zelmo
