#include "collections/card/CardUtils.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace Card::Logic {

std::vector<int> CardUtils::PickCardsByWeight(const std::vector<Data::PackageItemCard>& pool, int count) {
  std::vector<int> picked;
  if (pool.empty() || count <= 0) return picked;
  float sum = 0;
  for (const auto& item : pool) sum += item.Weight();
  picked.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const float r = engine::Random::Range(0.0f, sum);
    float running = 0;
    int chosen = pool.back().CardId();  // rounding can leave every running total short of r
    for (const auto& item : pool) {
      running += item.Weight();
      if (running >= r) {
        chosen = item.CardId();
        break;
      }
    }
    picked.push_back(chosen);
  }
  return picked;
}

bool CardUtils::HasCardOfStar(const std::vector<int>& pickedCardIds, const CardConfigLookup& cardConfigLookup,
                              Data::ECardQuality targetStar) {
  return std::any_of(pickedCardIds.begin(), pickedCardIds.end(), [&](int id) {
    auto it = cardConfigLookup.find(id);
    return it != cardConfigLookup.end() && it->second->CardQuality() == targetStar;
  });
}

std::vector<int> CardUtils::FindCardsOfStar(const std::vector<Data::PackageItemCard>& pool,
                                            const CardConfigLookup& cardConfigLookup, Data::ECardQuality targetStar,
                                            const std::vector<int>& excludeIds) {
  std::vector<int> found;
  for (const auto& item : pool) {
    const int id = item.CardId();
    if (std::find(excludeIds.begin(), excludeIds.end(), id) != excludeIds.end()) continue;
    auto it = cardConfigLookup.find(id);
    if (it == cardConfigLookup.end() || it->second->CardQuality() != targetStar) continue;
    found.push_back(id);
  }
  return found;
}

}  // namespace Card::Logic
