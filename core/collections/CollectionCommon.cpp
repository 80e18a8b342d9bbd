/*
 * Backs the shared collection templates with the throw helpers they call, two weighted picks, a
 * threshold count and two time conversions. Both picks add up the weights, take one draw from the
 * engine's random sequence and walk a running sum until it meets that draw.
 */
#include "core/collections/CollectionCommon.h"

#include <typeinfo>

#include "core/detail/Convert.h"
#include "engine/core/Random.h"
#include "engine/text/Format.h"

namespace core::detail {

void ThrowIndexOutOfRange() { throw std::out_of_range("Index was outside the bounds of the array."); }

void ThrowEmptyCollection() { throw std::out_of_range("The collection is empty."); }

namespace {
// std::bad_cast takes no message, so this subclass owns the text that what() points into.
class InvalidCast : public std::bad_cast {
public:
  explicit InvalidCast(std::string what) : what_(std::move(what)) {}
  const char* what() const noexcept override { return what_.c_str(); }

private:
  std::string what_;
};
}  // namespace

void ThrowInvalidCast(const std::string& from, const std::string& to) {
  throw InvalidCast("Unable to cast object of type '" + from + "' to type '" + to + "'.");
}

int CollectionCommon::WeightedIndex(const std::vector<int>& weights) {
  if (weights.empty()) return -1;
  // 32-bit sums wrap as the platform's do, instead of overflowing.
  uint32_t total = 0;
  for (int w : weights) total += static_cast<uint32_t>(w);
  const int r = engine::Random::Range(0, static_cast<int32_t>(total));
  uint32_t running = 0;
  for (int i = 0; i < SizeOf(weights); ++i) {
    running += static_cast<uint32_t>(weights[i]);
    // The comparison is strict so that a zero weight gets no draw: {2, 0, 3} draws 0 to 4, where 0
    // and 1 give index 0 and 2 to 4 give index 2.
    if (static_cast<int32_t>(running) > r) return i;
  }
  return 0;
}

int CollectionCommon::WeightedIndex(const std::vector<float>& weights) {
  if (weights.empty()) return -1;
  float total = 0;
  for (float w : weights) total += w;
  const float r = engine::Random::Range(0.0f, total);
  float running = 0;
  for (int i = 0; i < SizeOf(weights); ++i) {
    running += weights[i];
    if (running >= r) return i;
  }
  return 0;
}

int CollectionCommon::GetReachedIndexAtMin2MaxArray(const std::vector<int>& array, int v) {
  // Walks down from the largest threshold: {10, 20, 30} with 25 stops at 20 and gives 2.
  for (int i = SizeOf(array) - 1; i >= 0; --i) {
    if (array[i] <= v) return i + 1;
  }
  return 0;
}

double CollectionCommon::GetTotalTimeMillSec(const engine::DateTime& t) { return static_cast<double>(t.Ticks()) * 0.0001; }

std::string CollectionCommon::ToTimeFormat(float time) {
  // Minutes do not roll over into hours: 3675.9 gives "61:15".
  const int s = SaturatingInt32(static_cast<double>(time));
  return engine::Format("{0:D2}:{1:D2}", s / 60, s % 60);
}

}  // namespace core::detail
