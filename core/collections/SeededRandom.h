#pragma once
// A generator of its own, started from a given seed: the same seed gives
// the same draws in every build, since the words of std::mt19937 are mapped
// to ranges here rather than by a library distribution.
#include <cstdint>
#include <random>

namespace core {

class SeededRandom {
public:
  explicit SeededRandom(uint32_t seed) : engine_(seed) {}

  // [min, max); min when max <= min. Unbiased (multiply-and-shift with rejection).
  int Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<uint32_t>(int64_t{max} - int64_t{min});
    uint64_t m = uint64_t{Next()} * span;
    auto low = static_cast<uint32_t>(m);
    if (low < span) {
      const uint32_t floor = (0u - span) % span;
      while (low < floor) {
        m = uint64_t{Next()} * span;
        low = static_cast<uint32_t>(m);
      }
    }
    return static_cast<int>(int64_t{min} + static_cast<int64_t>(m >> 32));
  }

private:
  uint32_t Next() { return static_cast<uint32_t>(engine_()); }
  std::mt19937 engine_;
};

}  // namespace core
