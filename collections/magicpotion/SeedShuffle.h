#pragma once
// The bottle batches' shuffle. It must give the same order for the same list
// on every device and in every version, so it uses its own subtractive
// generator (the classic 55-entry form) instead of the engine's random, and a
// fresh generator per shuffle: a batch never depends on what came before.
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace UI::Window::MagicPotion {

class SubtractiveRandom {
public:
  explicit SubtractiveRandom(int seed);
  // The next raw value in [0, 2147483647).
  int Next();
  // The next value in [0, n), as raw / 2147483647 of n, truncated.
  int Next(int n);

private:
  std::array<int, 56> seedArray_{};  // entries 1..55
  int inext_ = 0;
  int inextp_ = 21;
};

// Shuffles list in place; the same list and seed always give the same order.
template <class T>
void SeedShuffle(std::vector<T>& list, int seed) {
  SubtractiveRandom random(seed);
  int n = static_cast<int>(list.size());
  while (n > 1) {
    const int j = random.Next(n);
    --n;
    std::swap(list[static_cast<std::size_t>(j)], list[static_cast<std::size_t>(n)]);
  }
}

}  // namespace UI::Window::MagicPotion
