/*
 * Serves index draws from one process-wide Mersenne Twister, created on first use and reseeded by
 * InitState or a state reset.
 */
#include "core/collections/ShuffleRandom.h"

#include <random>

#include "engine/core/StateReset.h"

namespace core {
namespace {

std::mt19937& Generator() {
  static std::mt19937* generator = [] {
    engine::StateReset::Add("core.ShuffleRandom", [] { Generator().seed(20260302u); });
    return new std::mt19937(std::random_device{}());
  }();
  return *generator;
}

}  // namespace

int ShuffleRandom::Next(int maxExclusive) {
  if (maxExclusive <= 1) return 0;
  // Our own mapping (rejection of the uneven top), the same on every library.
  const uint32_t span = static_cast<uint32_t>(maxExclusive);
  // The largest raw value accepted, chosen so that the accepted count is a multiple of span: for
  // 10 it is 4294967289, leaving 4294967290 values.
  const uint32_t limit = UINT32_MAX - (UINT32_MAX % span + 1) % span;
  uint32_t raw = 0;
  do {
    raw = static_cast<uint32_t>(Generator()());
  } while (raw > limit);
  return static_cast<int>(raw % span);
}

void ShuffleRandom::InitState(uint32_t seed) { Generator().seed(seed); }

}  // namespace core
