/*
 * Works out what the win screen shows for level steps: the bar's fill, whether a box or the rating
 * prompt is due, and what the box holds. The functions keep no state; everything comes from the
 * arguments and the config. Box text goes through Split, Reward and Whole, and one bad piece
 * rejects the whole text in favour of the configured rewards.
 */
#include "screens/gameresult/LevelStepReward.h"

#include <charconv>
#include <optional>

#include "engine/core/Log.h"
#include "runtime/config/LevelResultConfig.h"

namespace Zelmo::LevelStepReward {

namespace {

// Accepts only text that is a number from end to end: "12" passes, while "", "12x", " 12" and
// values too big for int give nullopt.
std::optional<int> Whole(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

// Keeps empty parts, so "a,b," yields three and fails the caller's count check. The parts are
// views into text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

bool IsGrantable(ScriptsCode::PropType type) {
  using ScriptsCode::PropType;
  return type == PropType::Gold || type == PropType::RollBack || type == PropType::Tap || type == PropType::AddPipe;
}

std::optional<ScriptsCode::PropData> Reward(std::string_view part, int maxCount) {
  auto pieces = Split(part, '_');
  if (pieces.size() != 2) return std::nullopt;
  auto type = Whole(pieces[0]);
  auto count = Whole(pieces[1]);
  if (!type || !count) return std::nullopt;
  const auto kind = static_cast<ScriptsCode::PropType>(*type);
  if (!IsGrantable(kind) || *count < 1 || *count > maxCount) return std::nullopt;
  return ScriptsCode::PropData(kind, *count);
}

}  // namespace

Bar BarFor(const LevelResultConfig& config, int S, int curLevel) {
  Bar bar;
  const int first = config.GetFirstLevelInterval();
  const int last = config.GetLastLevelInterval();
  bar.shown = config.startLevel < curLevel;
  bar.fiveCells = S == 0 && first == 5;
  bar.max = S == 0 ? first : last;
  if (S == 0) {
    bar.progress = curLevel - config.startLevel;
  } else if (last > 0) {
    // With last = 10, level 21 gives remainder 0 and shows a full 10, the same level on which
    // IsBoxDue fires; level 22 shows 1.
    const int r = (curLevel - 1) % last;
    bar.progress = r != 0 ? r : last;
  }
  return bar;
}

bool IsBoxDue(const LevelResultConfig& config, int S, int curLevel) {
  const int first = config.GetFirstLevelInterval();
  const int last = config.GetLastLevelInterval();
  if (S == 0 && curLevel == config.startLevel + first) return true;
  // Also applies while S is 0, so a box can fall due before the first interval is complete.
  return last > 0 && (curLevel - 1) % last == 0;
}

bool IsRateUsDue(int currentLevel, int O, int N, bool boxDue, bool reviewed, bool shownToday) {
  if (boxDue || reviewed || shownToday) return false;
  if (currentLevel == O + 1) return true;
  if (currentLevel - O - 1 <= 0) return false;
  // -1 offers it after every later level, 0 (or less) never again.
  if (N == -1) return true;
  // With O = 5 and N = 3 it is due at 6, then at 9, 12 and so on.
  return N > 0 && (currentLevel - O - 1) % N == 0;
}

BoxContents ReadBoxText(const std::string& text, bool withRate, const LevelResultConfig& config, int maxCount) {
  BoxContents contents;
  if (!text.empty()) {
    engine::Debug::Log("ui_gameend_box_reward == " + text);
    auto parts = Split(text, ',');
    const std::size_t want = withRate ? 3 : 2;
    // Without a rate in the text the config's rate stands in, and it too must be at least 1 or the
    // text is rejected.
    std::optional<int> rate = withRate && parts.size() == want ? Whole(parts[0]) : std::optional<int>(config.resultAdRate);
    std::vector<ScriptsCode::PropData> rewards;
    bool whole = parts.size() == want && rate && *rate >= 1;
    for (std::size_t i = withRate ? 1 : 0; whole && i < parts.size(); ++i) {
      auto reward = Reward(parts[i], maxCount);
      if (!reward) whole = false;
      else rewards.push_back(*reward);
    }
    if (whole) {
      contents.rewards = std::move(rewards);
      contents.adRewardRate = withRate ? *rate : config.resultAdRate;
      contents.fromText = true;
      return contents;
    }
    engine::Debug::LogError(" 配置错误 ui_gameend_box_reward  == " + text);
  }
  // The whole record: a configured card pack keeps its grade.
  contents.rewards = config.rewardList;
  contents.adRewardRate = config.resultAdRate;
  return contents;
}

}  // namespace Zelmo::LevelStepReward
