#pragma once
// What the test panel's fields accept. Every number is read the same way:
// blanks around, an optional sign, decimal digits, within the int range.
// Each field then keeps to what its command can take, so a typo never
// reaches the save or the card draw.
#include <optional>
#include <string_view>

#include "runtime/config/features/ECardPackageQuality.h"

namespace Zelmo::GameTestInput {

// The most packs one tap opens: each is drawn and shown in turn.
inline constexpr int kMaxPackCount = 20;

std::optional<int> ParseInteger(std::string_view text);
// A level the game has a record for and counts on from: 1 to the last level.
std::optional<int> ParseLevel(std::string_view text);

struct PackRequest {
  Card::Data::ECardPackageQuality grade = Card::Data::ECardPackageQuality::None;
  int count = 0;
};
// "GRADE COUNT", one space between: a defined grade (1 to 4) and 1 to
// kMaxPackCount packs.
std::optional<PackRequest> ParsePack(std::string_view text);
// A theme id from 1 to themeCount.
std::optional<int> ParseTheme(std::string_view text, int themeCount);

}  // namespace Zelmo::GameTestInput
