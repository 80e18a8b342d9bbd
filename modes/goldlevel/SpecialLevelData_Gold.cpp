/*
 * Parses the coin settings and answers two questions: is a special level due, and how many coins
 * does a draw give. Init reads the counts, weights and ranges at once; the schedule is parsed on
 * the first IsUseSpecialLevel, because it also needs the A/B first level. Bad text is logged, and
 * draws without usable values return small fixed amounts. Game state comes in through Sources,
 * which callers can replace.
 */
#include "modes/goldlevel/SpecialLevelData_Gold.h"

#include <optional>
#include <string_view>
#include <utility>

#include "core/detail/NumberParse.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/save/StoreDataControl.h"
#include "game/state/GameManager.h"
#include "services/ab/GameABTestManager.h"

namespace {

// Keeps empty parts: "3_" gives "3" and "", and an empty text gives one empty part. The parts are
// views into the text, so it must outlive them.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// Turns the parser's exception into an empty result, letting callers log and go on.
std::optional<int> ParseInt(std::string_view text) {
  try {
    return core::detail::ParseInt32(text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// min..max inclusive, or the fallback without a full range.
int DrawInRange(const std::vector<int>& range, int fallback) {
  // A range of which only one side could be parsed holds a single value and counts as missing.
  if (range.size() < 2) return fallback;
  // Range excludes its upper end, hence the + 1: "3_5" draws from Range(3, 6), that is 3, 4 or 5.
  return engine::Random::Range(range[0], range[1] + 1);
}

// Fills in only the sources the caller left empty. The defaults read the game when called, not
// when built, so they follow the level as it changes.
SpecialLevelData_Gold::Sources GameSources(SpecialLevelData_Gold::Sources given) {
  if (!given.abFirstLevel) given.abFirstLevel = [] { return Brantle::GameABTestManager::Instance()->GetSpecialOpenLevel(); };
  if (!given.passedLevel) {
    given.passedLevel = [] {
      const auto& root = GameManager::Instance()->StoreDataControl;
      // Without saved play data no level counts as passed, expressed as 0.
      return root && root->PlayData ? root->PlayData->passedSpecialLevelId : 0;
    };
  }
  if (!given.currentLevel) given.currentLevel = [] { return GameManager::Instance()->currentLevel; };
  return given;
}

}  // namespace

SpecialLevelData_Gold::SpecialLevelData_Gold(SpecialLevelConfigs_Gold config, Sources sources)
    : config_(std::move(config)), sources_(GameSources(std::move(sources))) {}

// Clears each list before filling it, so a second call replaces the values instead of doubling
// them. The schedule's state is left alone.
void SpecialLevelData_Gold::Init() {
  productGoldCount.clear();
  productGoldWights.clear();
  const std::string& info = config_.productGoldInfo;
  for (std::string_view item : SplitAt(info, ',')) {
    const auto parts = SplitAt(item, '_');
    // For example "5_30" means 5 coins with weight 30; an item without exactly two parts yields
    // neither value.
    const auto count = parts.size() == 2 ? ParseInt(parts[0]) : std::nullopt;
    const auto weight = parts.size() == 2 ? ParseInt(parts[1]) : std::nullopt;
    if (count) productGoldCount.push_back(*count);
    if (weight) productGoldWights.push_back(*weight);
    if (!count || !weight) engine::Debug::LogError("配置错误 data= " + info);
  }
  getGoldCount_SmallPipe.clear();
  getGoldCount_BigPipe.clear();
  ParseRange(config_.getGoldCount_SmallPipe, getGoldCount_SmallPipe);
  ParseRange(config_.getGoldCount_BigPipe, getGoldCount_BigPipe);
}

void SpecialLevelData_Gold::ParseRange(const std::string& text, std::vector<int>& into) {
  const auto parts = SplitAt(text, '_');
  if (parts.size() != 2) {
    engine::Debug::LogError("配置错误 data= " + text);
    return;
  }
  for (std::string_view part : parts) {
    if (const auto value = ParseInt(part)) {
      into.push_back(*value);
    } else {
      engine::Debug::LogError("配置错误 data= " + text);
    }
  }
}

// Reads "first_interval". Two parts and a readable interval are required, or the schedule is
// marked broken for good; an unreadable first level is only logged and becomes 0.
void SpecialLevelData_Gold::ParseSchedule() {
  const std::string& info = config_.specialLevelInfo;
  const auto parts = SplitAt(info, '_');
  if (parts.size() != 2) {
    engine::Debug::LogError("配置错误 " + info);
    scheduleBroken_ = true;
    return;
  }
  const auto first = ParseInt(parts[0]);
  if (!first) engine::Debug::LogError("特殊关开始关卡配置错误 " + info);
  firstLevelId_Special = first.value_or(0);
  const int abFirst = sources_.abFirstLevel();
  // Only a positive A/B value replaces the configured first level.
  if (abFirst > 0) firstLevelId_Special = abFirst;
  const auto interval = ParseInt(parts[1]);
  if (!interval) {
    // Never let the parsed first level with an interval of 0 stand for it.
    engine::Debug::LogError("配置错误 " + info);
    scheduleBroken_ = true;
    return;
  }
  interval_Special = *interval;
}

bool SpecialLevelData_Gold::IsUseSpecialLevel(int level) {
  if (scheduleBroken_) return false;
  // -1 marks a schedule not parsed yet. An empty text is no error: it means no special levels.
  if (firstLevelId_Special == -1) {
    if (config_.specialLevelInfo.empty()) return false;
    ParseSchedule();
    if (scheduleBroken_) return false;
  }
  // The special level of this level is already passed, so it isn't due a second time.
  if (level == sources_.passedLevel()) return false;
  const int current = sources_.currentLevel();
  const int first = firstLevelId_Special;
  if (current < first) return false;
  // With first 10 and interval 5, levels 10, 15 and 20 are due and 12 is not, since 2 % 5 is 2. An
  // interval of 0 means the first level alone, and testing it first avoids a division by zero.
  return interval_Special == 0 ? current == first : (current - first) % interval_Special == 0;
}

int SpecialLevelData_Gold::PickCountIndex(const std::vector<int>& weights, int r) {
  int sum = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    sum += weights[i];
    if (sum >= r) return static_cast<int>(i);
  }
  // Reached when r exceeds the total weight: the last entry is taken, or -1 for an empty list.
  return static_cast<int>(weights.size()) - 1;
}

int SpecialLevelData_Gold::GetProductGoldCount() const {
  if (productGoldCount.empty() || productGoldWights.empty()) return 0;
  int sum = 0;
  for (int w : productGoldWights) sum += w;
  const int index = PickCountIndex(productGoldWights, engine::Random::Range(0, sum));
  // The pick runs over the weights, so the index is checked against the counts before it is used.
  if (index < 0 || index >= static_cast<int>(productGoldCount.size())) return 1;
  return productGoldCount[static_cast<size_t>(index)];
}

int SpecialLevelData_Gold::GetGoldRewardCount_SmallPipe() const { return DrawInRange(getGoldCount_SmallPipe, 1); }

int SpecialLevelData_Gold::DrawGoldRewardCount_BigPipe() const { return DrawInRange(getGoldCount_BigPipe, 2); }
