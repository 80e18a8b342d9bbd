/*
 * Builds the default name that a reset profile receives.
 */
#include "game/save/ProfileLocalData.h"

#include "core/collections/SeededRandom.h"
#include "engine/core/Clock.h"

namespace Zelmo {

std::string ProfileLocalData::GenerateRandomOwnerName() {
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  const auto ticks = static_cast<uint64_t>(engine::Clock::Now().Ticks());
  // Folds the upper half of the ticks into the 32-bit seed.
  core::SeededRandom random(static_cast<uint32_t>(ticks ^ (ticks >> 32)));
  std::string name = "player_";
  // sizeof counts the terminating zero, so the bound is 37 - 1 = 36, the number of characters.
  for (int i = 0; i < 7; ++i) name += kChars[random.Range(0, static_cast<int>(sizeof(kChars)) - 1)];
  return name;
}

}  // namespace Zelmo
