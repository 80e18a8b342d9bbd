/*
 * Reads targets out of the quests' comma-separated text and looks quests up by kind. The text is
 * parsed again on each call, and nothing is cached.
 */
#include "runtime/config/features/DaiyQuestConfig.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/text/EnumTable.h"

namespace Zelmo {

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<int> DailyQuestData::TargetAt(int index) const {
  if (index < 0) return std::nullopt;
  std::string_view rest = mTargetNum_;
  // For "5, 10" and index 1, the first pass cuts off "5," and the second trims " 10" and returns
  // 10.
  for (int i = 0;; ++i) {
    const auto comma = rest.find(',');
    const std::string_view part = Trim(rest.substr(0, comma));
    if (i == index) {
      int value = 0;
      const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
      // The whole entry must be digits with an optional minus, so "5x", an empty entry and an
      // overflowing number give none.
      if (part.empty() || ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
      return value;
    }
    if (comma == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(comma + 1);
  }
}

// An empty text still counts as one entry.
int DailyQuestData::TargetCount() const {
  return 1 + static_cast<int>(std::count(mTargetNum_.begin(), mTargetNum_.end(), ','));
}

const DailyQuestData* DaiyQuestConfig::Find(DailyQuestType type) const {
  // Walks from the back so that the last duplicate wins.
  for (auto it = mDatas_.rbegin(); it != mDatas_.rend(); ++it) {
    if (it->mType_ == type) return &*it;
  }
  return nullptr;
}

void DaiyQuestConfig::ReportProblems() const {
  for (const auto& data : mDatas_) {
    if (data.TargetAt(0)) continue;
    engine::Debug::LogError("[DaiyQuestConfig] " + engine::EnumToString(data.mType_) + ": the target \"" +
                            data.mTargetNum_ + "\" is not a number; the quest counts to 10000");
  }
}

}  // namespace Zelmo
