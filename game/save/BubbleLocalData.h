#pragma once
// The reward bubble's saved record: which reward it carries (an id of the
// bubble configuration), the navigation page it sits on and whether it was
// taken (0 waiting, 1 taken). A new record is all zeros (page None), so the
// first day change puts it on the shop page.
#include "engine/text/Json.h"
#include "game/save/BaseStoreData.h"
#include "ui/framework/EUIPanelName.h"

namespace ScriptsCode {

struct BubbleConfigsParameter;

struct BubbleLocalData : BaseStoreData {
  int id = 0;
  UI::ENavigationType uiType = UI::ENavigationType::None;
  int state = 0;

  void Reset() {}

  // The day change: a new random reward, the next page (rankOpen: the
  // leaderboard is open; cardOpen: the card collection is), untaken. With no
  // reward configured the bubble stays where it is, taken (logged).
  void UpdateData(const BubbleConfigsParameter& config, bool rankOpen, bool cardOpen);
  // Where the bubble goes next from a page.
  static UI::ENavigationType NextPage(UI::ENavigationType from, bool rankOpen, bool cardOpen);
  // Waiting on page with a reward the configuration still has.
  bool IsWaitingOn(UI::ENavigationType page, const BubbleConfigsParameter& config) const;

  static constexpr auto Fields = engine::json::Fields(engine::json::F("id", &BubbleLocalData::id),
                                                      engine::json::F("uiType", &BubbleLocalData::uiType),
                                                      engine::json::F("state", &BubbleLocalData::state));
};

}  // namespace ScriptsCode
