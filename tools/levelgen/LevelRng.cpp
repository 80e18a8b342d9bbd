/*
 * Derives independent generators from a seed, a name and an index, and maps their raw 64-bit
 * output onto ranges. Range and Chance both draw through Below.
 */
#include "tools/levelgen/LevelRng.h"

namespace levelgen {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

LevelRng::LevelRng(std::uint64_t seed) {
  for (auto& s : s_) s = SplitMix(seed);
}

LevelRng LevelRng::For(std::uint64_t seed, std::string_view stream, std::uint64_t index) {
  // FNV-1a over the stream name keeps streams apart without a table.
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (unsigned char c : stream) h = (h ^ c) * 0x100000001B3ull;
  std::uint64_t mix = seed ^ h;
  // Called just to advance `mix`; its return value is dropped.
  SplitMix(mix);
  // The multiplier is odd, so two indexes of one stream never give the same seed.
  return LevelRng(mix ^ (index * 0xD1B54A32D192ED03ull));
}

std::uint64_t LevelRng::Next() {
  const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

std::uint64_t LevelRng::Below(std::uint64_t bound) {
  if (bound == 0) return 0;
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = ~0ull - (~0ull % bound);
  std::uint64_t x;
  // With bound 10 the limit falls six short of 2^64, and those six top values are drawn again.
  do {
    x = Next();
  } while (x >= limit);
  return x % bound;
}

int LevelRng::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  // The width is computed in long long because hi - lo + 1 can overflow int.
  return lo + static_cast<int>(Below(static_cast<std::uint64_t>(static_cast<long long>(hi) - lo + 1)));
}

bool LevelRng::Chance(int perMille) { return static_cast<int>(Below(1000)) < perMille; }

}  // namespace levelgen
