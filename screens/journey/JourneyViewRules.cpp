/*
 * Pure functions that turn a node's data and the list's context into what gets drawn. They keep no
 * state and touch no view, so the same input gives the same result. Marker, bar and tier are
 * decided separately, and the caller puts them together.
 */
#include "screens/journey/JourneyViewRules.h"

#include <algorithm>

#include "engine/text/Format.h"

namespace Zelmo::JourneyViewRules {

namespace {
// Frames longer than this move no further: a hitch must not fling the list.
constexpr float kMaxFrame = 0.033f;
constexpr float kFastScrollUnits = 10000;
}  // namespace

bool IsAnimatedCell(int id, const Context& context) { return context.animating && id == context.playAniItemId; }

bool IsDrawnReached(const JourneyItemData& data, int id, const Context& context) {
  if (data.state != EJourneyItemState::Arrived) return false;
  return !(data.config.jtype == EJourneyItemType::BgItem && IsAnimatedCell(id, context));
}

// At level 1 there is no marker, whatever the node says. While animating the moving marker wins
// even at the maximum level; only a still list hides it there.
int MarkerShown(const JourneyItemData& data, const Context& context) {
  if (context.currentLevel <= 1 || !data.isShowPonit) return -1;
  if (context.animating) return 1;
  return context.isMaxLevel ? -1 : 0;
}

std::string LevelNumberText(const JourneyItemConfig& config) {
  if (config.jtype != EJourneyItemType::BgItem) return std::to_string(config.targetLevel > 0 ? config.targetLevel : 1);
  const int target = std::max(config.targetLevel, 1);
  if (config.endLevel > 0) return engine::Format("{0}-{1}", target, config.endLevel);
  return std::to_string(target);
}

// The level test comes first, so a player below level 2 sees an empty bar even if isMaxLevel is
// set.
float StillFill(const JourneyItemData& data, const Context& context) {
  if (context.currentLevel < 2) return 0;
  if (context.isMaxLevel) return 1;
  return data.fillamount;
}

float BottomCellFill(const Context& context) { return context.currentLevel == 1 ? 0.f : 1.f; }

float TopCellFill(const Context& context) { return !context.animating && context.isMaxLevel ? 1.f : 0.f; }

int DrawTier(CellKind kind, bool holdsMarker) {
  if (holdsMarker) return 2;
  return kind == CellKind::BigNode || kind == CellKind::EndCell ? 1 : 0;
}

// Tiers {0, 2, 1, 0} give the order {0, 3, 2, 1}: both small cells keep their sequence and the
// marker's cell comes last.
std::vector<int> OrderByTier(const std::vector<int>& tiers) {
  std::vector<int> order(tiers.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return tiers[a] < tiers[b]; });
  return order;
}

// A 0.1 s frame at speed 1 and direction 1 counts as 0.033 s and moves 330 units. Negative frame
// time counts as zero, so only direction and speed can turn the sign.
float FastScrollStep(float deltaTime, float speed, int direction) {
  return std::min(std::max(deltaTime, 0.0f), kMaxFrame) * speed * static_cast<float>(direction) * kFastScrollUnits;
}

}  // namespace Zelmo::JourneyViewRules
