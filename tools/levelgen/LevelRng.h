#pragma once
// The level tool's own random numbers: xoshiro256** seeded through
// splitmix64, with our own range mapping, so a seed gives the same levels on
// every compiler and library (the std:: distributions differ between them).
// Not the game's shared random sequence, which play draws from.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace levelgen {

class LevelRng {
public:
  explicit LevelRng(std::uint64_t seed);
  // A generator for one item of the output, independent of every other:
  // the seed mixed with a stream name and an index.
  static LevelRng For(std::uint64_t seed, std::string_view stream, std::uint64_t index);

  std::uint64_t Next();
  // Uniform in [0, bound); bound 0 gives 0.
  std::uint64_t Below(std::uint64_t bound);
  // Uniform in [lo, hi], both included.
  int Range(int lo, int hi);
  // True with probability perMille / 1000.
  bool Chance(int perMille);

  template <class T>
  void Shuffle(std::vector<T>& items) {
    for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[static_cast<size_t>(Below(i))]);
  }
  template <class T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<size_t>(Below(items.size()))];
  }

private:
  std::uint64_t s_[4];
};

}  // namespace levelgen
