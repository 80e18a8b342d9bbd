/*
 * Turns text typed into the test panel into checked values, with nullopt for whatever is refused.
 * The other parsers read their numbers through ParseInteger, which keeps the number reader's
 * exceptions from its callers, and then apply their own range.
 */
#include "devaids/GameTestInput.h"

#include <stdexcept>

#include "core/detail/NumberParse.h"
#include "game/save/PlayData.h"

namespace Zelmo::GameTestInput {

std::optional<int> ParseInteger(std::string_view text) {
  try {
    return core::detail::ParseInt32(text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<int> ParseLevel(std::string_view text) {
  const auto level = ParseInteger(text);
  if (!level || *level < 1 || *level > ScriptsCode::PlayData::kMaxLevel) return std::nullopt;
  return level;
}

std::optional<PackRequest> ParsePack(std::string_view text) {
  // Splits at the first space and refuses a second: "2 3" gives grade 2 and count 3, while " 2 3"
  // fails.
  const size_t space = text.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  const std::string_view second = text.substr(space + 1);
  if (second.find(' ') != std::string_view::npos) return std::nullopt;
  const auto grade = ParseInteger(text.substr(0, space));
  const auto count = ParseInteger(second);
  using Card::Data::ECardPackageQuality;
  // The range is checked before the cast below, so the enum holds a defined grade.
  if (!grade || *grade < static_cast<int>(ECardPackageQuality::Green) ||
      *grade > static_cast<int>(ECardPackageQuality::Orange))
    return std::nullopt;
  if (!count || *count < 1 || *count > kMaxPackCount) return std::nullopt;
  return PackRequest{static_cast<ECardPackageQuality>(*grade), *count};
}

std::optional<int> ParseTheme(std::string_view text, int themeCount) {
  const auto theme = ParseInteger(text);
  // With a themeCount of 0 no id passes.
  if (!theme || *theme < 1 || *theme > themeCount) return std::nullopt;
  return theme;
}

}  // namespace Zelmo::GameTestInput
