#pragma once
// The program's one shared random sequence. Particles and game helpers all
// draw from it, so a seed set here replays everything. A std::mt19937 whose
// raw 32-bit words we map to values ourselves: the standard distributions
// differ between library vendors, our mapping does not.
#include <cstdint>
#include <utility>

namespace engine {

class Random {
public:
  // [min, max); min when max <= min. Unbiased for any span.
  static int Range(int min, int max);
  // [min, max], both ends reachable; a reversed pair gives [max, min].
  static float Range(float min, float max);
  // [0, 1], both ends reachable.
  static float value();
  // A point uniform in the unit disc (x*x + y*y <= 1).
  static std::pair<float, float> insideUnitCircle();

  // Restarts the sequence. Before the first call the seed comes from the system.
  static void InitState(uint32_t seed);
  static uint32_t Seed();
};

namespace detail {
// The [0, 1] mapping of one raw word: the top 24 bits over 2^24 - 1, exact in float.
constexpr float RandomUnitFromBits(uint32_t bits) {
  return static_cast<float>(bits >> 8) / 16777215.0f;
}
}  // namespace detail

}  // namespace engine
