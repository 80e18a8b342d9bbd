#include "engine/core/Random.h"

#include <chrono>
#include <cmath>
#include <mutex>
#include <random>

// A fused multiply-add rounds differently from a multiply then an add; keep
// the compiler from fusing so a seed gives the same floats on every CPU.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

namespace engine {
namespace {

struct State {
  std::mutex mutex;
  std::mt19937 engine;
  uint32_t seed = 0;
  bool seeded = false;
};
State& Shared() {
  static State state;
  return state;
}

void SeedLocked(State& s, uint32_t seed) {
  s.engine.seed(seed);
  s.seed = seed;
  s.seeded = true;
}

void EnsureSeededLocked(State& s) {
  if (s.seeded) return;
  std::random_device device;
  const auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  SeedLocked(s, device() ^ static_cast<uint32_t>(now) ^ static_cast<uint32_t>(now >> 32));
}

uint32_t NextLocked(State& s) {
  EnsureSeededLocked(s);
  return static_cast<uint32_t>(s.engine());
}

float UnitLocked(State& s) { return detail::RandomUnitFromBits(NextLocked(s)); }

}  // namespace

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<uint32_t>(int64_t{max} - int64_t{min});
  auto& s = Shared();
  std::lock_guard lock(s.mutex);
  // Multiply-and-shift with rejection of the short tail (Lemire), so every
  // value in the span is equally likely and no modulo bias creeps in.
  uint64_t m = uint64_t{NextLocked(s)} * span;
  auto low = static_cast<uint32_t>(m);
  if (low < span) {
    const uint32_t threshold = static_cast<uint32_t>(-span) % span;
    while (low < threshold) {
      m = uint64_t{NextLocked(s)} * span;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int>(int64_t{min} + static_cast<int64_t>(m >> 32));
}

float Random::Range(float min, float max) {
  float t = 0;
  {
    auto& s = Shared();
    std::lock_guard lock(s.mutex);
    t = UnitLocked(s);
  }
  if (t >= 1.0f) return max;  // rounding in the sum must not keep max out of reach
  const float result = min + (max - min) * t;
  if (!std::isfinite(result)) return min;
  const float lo = std::fmin(min, max), hi = std::fmax(min, max);
  return result < lo ? lo : (result > hi ? hi : result);
}

float Random::value() {
  auto& s = Shared();
  std::lock_guard lock(s.mutex);
  return UnitLocked(s);
}

std::pair<float, float> Random::insideUnitCircle() {
  auto& s = Shared();
  std::lock_guard lock(s.mutex);
  // Rejection from the square: plain float arithmetic, no sin/cos/sqrt whose
  // last bits vary between maths libraries. Accepts about 79% of tries.
  for (;;) {
    const float x = UnitLocked(s) * 2.0f - 1.0f;
    const float y = UnitLocked(s) * 2.0f - 1.0f;
    if (x * x + y * y <= 1.0f) return {x, y};
  }
}

void Random::InitState(uint32_t seed) {
  auto& s = Shared();
  std::lock_guard lock(s.mutex);
  SeedLocked(s, seed);
}

uint32_t Random::Seed() {
  auto& s = Shared();
  std::lock_guard lock(s.mutex);
  EnsureSeededLocked(s);
  return s.seed;
}

}  // namespace engine
