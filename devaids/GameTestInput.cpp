#include "devaids/GameTestInput.h"

#include <cctype>
#include <charconv>

#include "game/save/PlayData.h"

namespace Zelmo::GameTestInput {

namespace {

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::optional<int> ParseInteger(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // from_chars takes a minus but no plus.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || at != end) return std::nullopt;
  return value;
}

std::optional<int> ParseLevel(std::string_view text) {
  const auto level = ParseInteger(text);
  if (!level || *level < 1 || *level > ScriptsCode::PlayData::kMaxLevel) return std::nullopt;
  return level;
}

std::optional<PackRequest> ParsePack(std::string_view text) {
  const size_t space = text.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  const std::string_view second = text.substr(space + 1);
  if (second.find(' ') != std::string_view::npos) return std::nullopt;
  const auto grade = ParseInteger(text.substr(0, space));
  const auto count = ParseInteger(second);
  using Card::Data::ECardPackageQuality;
  if (!grade || *grade < static_cast<int>(ECardPackageQuality::Green) ||
      *grade > static_cast<int>(ECardPackageQuality::Orange))
    return std::nullopt;
  if (!count || *count < 1 || *count > kMaxPackCount) return std::nullopt;
  return PackRequest{static_cast<ECardPackageQuality>(*grade), *count};
}

std::optional<int> ParseTheme(std::string_view text, int themeCount) {
  const auto theme = ParseInteger(text);
  if (!theme || *theme < 1 || *theme > themeCount) return std::nullopt;
  return theme;
}

}  // namespace Zelmo::GameTestInput
