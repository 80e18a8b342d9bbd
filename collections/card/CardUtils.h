#pragma once
// The pool operations of a pack's draw.
#include <unordered_map>
#include <vector>

#include "runtime/config/features/CardConfigs.h"

namespace Card::Logic {

using CardConfigLookup = std::unordered_map<int, const Data::CardItemConfig*>;

class CardUtils {
public:
  // count picks with replacement, each by weight over the whole pool (the
  // engine's shared random sequence); none from an empty pool.
  static std::vector<int> PickCardsByWeight(const std::vector<Data::PackageItemCard>& pool, int count);
  // Some picked card has a configuration with exactly targetStar stars.
  static bool HasCardOfStar(const std::vector<int>& pickedCardIds, const CardConfigLookup& cardConfigLookup,
                            Data::ECardQuality targetStar);
  // The pool's ids, in pool order, that are not excluded, have a configuration
  // and exactly targetStar stars (an id listed twice is found twice).
  static std::vector<int> FindCardsOfStar(const std::vector<Data::PackageItemCard>& pool,
                                          const CardConfigLookup& cardConfigLookup, Data::ECardQuality targetStar,
                                          const std::vector<int>& excludeIds);
};

}  // namespace Card::Logic
