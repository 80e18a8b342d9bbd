#pragma once
// The one general-purpose generator behind the in-place list shuffles. It is
// separate from engine::Random, so shuffling neither consumes nor depends on
// the engine's shared sequence. Seeded from the system at first use; tests
// seed it (a state reset puts it back to a fixed seed).
#include <cstdint>

namespace core {

class ShuffleRandom {
public:
  // [0, maxExclusive), unbiased; 0 when maxExclusive <= 0.
  static int Next(int maxExclusive);
  static void InitState(uint32_t seed);
};

}  // namespace core
