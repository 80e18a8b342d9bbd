/*
 * Fills a 55-entry table from the seed, then yields each value as the wrapped difference of two
 * entries and writes it back, so later draws build on earlier ones.
 */
#include "collections/magicpotion/SeedShuffle.h"

#include <cstdlib>
#include <limits>

namespace UI::Window::MagicPotion {

namespace {
constexpr int kMBig = std::numeric_limits<int>::max();
constexpr int kMSeed = 161803398;
}  // namespace

SubtractiveRandom::SubtractiveRandom(int seed) {
  // The absolute value of the smallest int does not fit an int, so that seed is mapped by hand.
  const int s = seed == std::numeric_limits<int>::min() ? kMBig : std::abs(seed);
  int mj = kMSeed - s;
  seedArray_[55] = mj;
  int mk = 1;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so i from 1 to 54 hits each index from 1 to 54 once: 21, 42, 8
    // and so on.
    const int ii = (21 * i) % 55;
    seedArray_[static_cast<size_t>(ii)] = mk;
    mk = mj - mk;
    if (mk < 0) mk += kMBig;
    mj = seedArray_[static_cast<size_t>(ii)];
  }
  for (int pass = 0; pass < 4; ++pass) {
    for (int i = 1; i < 56; ++i) {
      int& entry = seedArray_[static_cast<size_t>(i)];
      entry -= seedArray_[static_cast<size_t>(1 + (i + 30) % 55)];
      if (entry < 0) entry += kMBig;
    }
  }
}

int SubtractiveRandom::Next() {
  if (++inext_ >= 56) inext_ = 1;
  if (++inextp_ >= 56) inextp_ = 1;
  int v = seedArray_[static_cast<size_t>(inext_)] - seedArray_[static_cast<size_t>(inextp_)];
  // Keeps the result below kMBig, so the fraction in Next(n) stays under 1.
  if (v == kMBig) --v;
  if (v < 0) v += kMBig;
  seedArray_[static_cast<size_t>(inext_)] = v;
  return v;
}

int SubtractiveRandom::Next(int n) {
  return static_cast<int>(static_cast<double>(Next()) * (1.0 / kMBig) * n);
}

}  // namespace UI::Window::MagicPotion
