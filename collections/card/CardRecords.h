#pragma once
// What the card collection hands its windows: a pack's draw, a paid
// completion reward, and the display records of the page, a theme and a card.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"
#include "runtime/config/PropData.h"
#include "runtime/config/features/CardConfigs.h"

namespace Card::Logic {

struct DrawnCardInfo {
  int CardId = 0;
  bool IsFirstUnlock = false;  // the player had no copy before this pack (first occurrence only)
};

// One pack, its cards in draw order.
struct PackageDrawResult {
  std::vector<DrawnCardInfo> Cards;
};

// One completion reward that was paid and waits to be shown.
struct CardCompleteRewardInfo {
  bool isThemeReward = false;
  std::string ThemeDescription;
  engine::SpritePtr ThemeBg;
  engine::SpritePtr ThemeIcon;
  engine::SpritePtr TextBg;
  // The configuration's own list (shared with it, read only).
  std::shared_ptr<const std::vector<ScriptsCode::PropData>> Reward;
};

}  // namespace Card::Logic

namespace Card::Data {

struct CardDisplayData {
  int64_t ResetTime = 0;
  std::vector<ScriptsCode::PropData> FinnalRewards;
  std::vector<int> CardThemeIdList;
  int OwnedCardCount = 0;
  int TotalCardCount = 0;
  bool IsFinishAllTheme = false;
};

struct CardThemeDisplayData {
  int ThemeId = 0;
  std::string ThemeDescription;
  engine::SpritePtr BigBG;
  engine::SpritePtr SmallBG;
  engine::SpritePtr ThemeBg;
  engine::SpritePtr ThemeIcon;
  engine::SpritePtr TextBg;
  std::vector<ScriptsCode::PropData> ThemeReward;
  bool IsFinishThisTheme = false;
  int OwnedCardCount = 0;
  int TotalCardCount = 0;
  std::vector<int> CardItemIdList;
};

struct CardItemDisplayData {
  int Id = 0;
  int ThemeId = 0;
  bool IsUnlock = false;
  std::string CardName;
  engine::SpritePtr CardIcon;
  engine::SpritePtr CardNameBg;
  ECardQuality CardQuality = ECardQuality::None;
  int OwnedCount = 0;
  bool IsNew = false;
  ECardShowType ShowType = ECardShowType::None;
};

}  // namespace Card::Data
