/*
 * Moves the bubble record on at a day change and answers whether it waits on a page. UpdateData
 * leaves state 0 after a draw, which IsWaitingOn requires.
 */
#include "game/save/BubbleLocalData.h"

#include "core/collections/SystemExtend.h"
#include "engine/core/Log.h"
#include "runtime/config/features/BubbleConfigsParameter.h"

namespace ScriptsCode {

using UI::ENavigationType;

// A true flag passes its page over: from Shop with rankOpen true and cardOpen false the next is
// Card. None and Card lead to Shop.
ENavigationType BubbleLocalData::NextPage(ENavigationType from, bool rankOpen, bool cardOpen) {
  switch (from) {
    case ENavigationType::Shop:
      if (!rankOpen) return ENavigationType::Rank;
      return cardOpen ? ENavigationType::Shop : ENavigationType::Card;
    case ENavigationType::Rank:
      return cardOpen ? ENavigationType::Shop : ENavigationType::Card;
    default:
      return ENavigationType::Shop;
  }
}

void BubbleLocalData::UpdateData(const BubbleConfigsParameter& config, bool rankOpen, bool cardOpen) {
  if (config.bubbleDatas.empty()) {
    // Nothing to carry: hidden until a day with rewards, with no red dot.
    engine::Debug::LogError("[BubbleLocalData] no bubble rewards are configured; the bubble stays hidden");
    // The id and page are kept, so the next successful update continues from the same page.
    state = 1;
    return;
  }
  id = ::SystemExtend::GetRandomOne(config.bubbleDatas).id;
  uiType = NextPage(uiType, rankOpen, cardOpen);
  state = 0;
}

bool BubbleLocalData::IsWaitingOn(ENavigationType page, const BubbleConfigsParameter& config) const {
  return state == 0 && uiType == page && config.GetBubbleData(id) != nullptr;
}

}  // namespace ScriptsCode
