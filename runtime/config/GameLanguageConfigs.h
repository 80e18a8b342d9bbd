/*
 * Holds the toast keys as strings that start out usable and can be replaced by name through the
 * Fields table. Code asks for a text by its field while the JSON decides which localisation key
 * stands behind it, so a key may change without touching the callers.
 */
#pragma once
// Localisation keys of the toast texts. Each default is the key itself; some
// keys are whole phrases, which also serve as their own fallback text.
#include <string>

#include "engine/text/Json.h"

namespace Zelmo {

struct GameLanguageConfigs {
  std::string NoNetwork = "NoNetwork";
  std::string GetADFail = "GetADFail";
  // The field and its JSON key are PowerFull, but the localisation key it holds is LifeFull.
  // Searching the localisation data for the field's name will not find this text.
  std::string PowerFull = "LifeFull";
  std::string NotEnoughCoin = "NotEnoughCoin";
  std::string readyOpenLevelBtnText = "readyOpenLevelBtnText";
  std::string reachedMaxNameLength = "Max name length reached";
  std::string dontHaveEnoughtDustToExchange = "Not enough dust to exchange for card packs";
  std::string cantGetEndlessGiftNotice = "Claim previous offer to unlock";
  std::string donthaveEnoughtMagicPotion = "No elixirs left";
  // Starts with the same phrase as donthaveEnoughtMagicPotion but is a field and JSON key of its
  // own, so the two texts can be set apart.
  std::string donthaveEnoughtMagicPotionTips = "No elixirs left";
  std::string pleaseChooseAnotherSlotToPlace = "Please place the bottle in a different position.";

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("NoNetwork", &GameLanguageConfigs::NoNetwork),
      engine::json::F("GetADFail", &GameLanguageConfigs::GetADFail),
      engine::json::F("PowerFull", &GameLanguageConfigs::PowerFull),
      engine::json::F("NotEnoughCoin", &GameLanguageConfigs::NotEnoughCoin),
      engine::json::F("readyOpenLevelBtnText", &GameLanguageConfigs::readyOpenLevelBtnText),
      engine::json::F("reachedMaxNameLength", &GameLanguageConfigs::reachedMaxNameLength),
      engine::json::F("dontHaveEnoughtDustToExchange", &GameLanguageConfigs::dontHaveEnoughtDustToExchange),
      engine::json::F("cantGetEndlessGiftNotice", &GameLanguageConfigs::cantGetEndlessGiftNotice),
      engine::json::F("donthaveEnoughtMagicPotion", &GameLanguageConfigs::donthaveEnoughtMagicPotion),
      engine::json::F("donthaveEnoughtMagicPotionTips", &GameLanguageConfigs::donthaveEnoughtMagicPotionTips),
      engine::json::F("pleaseChooseAnotherSlotToPlace", &GameLanguageConfigs::pleaseChooseAnotherSlotToPlace));
};

}  // namespace Zelmo
