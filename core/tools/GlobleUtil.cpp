/*
 * Lends out one program-wide set of scratch buffers and formats byte sizes. The getters reach the
 * buffers through State() and return the shared storage itself, so a result is good only until the
 * next user asks for the same buffer. Nothing here locks.
 */
#include "core/tools/GlobleUtil.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "engine/core/StateReset.h"

namespace ZelmoCoreEx::Tools {
namespace {

struct Shared {
  std::string sGlobleSB_;
  std::unique_ptr<std::vector<core::physics::RaycastHit>> sGlobleRaycastHitArray;
  std::unique_ptr<std::vector<core::physics::RaycastHit2D>> sGlobleRaycastHit2DArray;
  std::unique_ptr<std::vector<const core::physics::Collider*>> sGlobleColliderArray;
  std::unique_ptr<std::vector<const core::physics::Collider2D*>> sGlobleCollider2DArray;
};

Shared& State() {
  static Shared* shared = [] {
    // The reset assigns into the existing Shared: array pointers handed out earlier dangle
    // afterwards, while a string reference stays valid but empty. The callback must not run inside
    // Add, since State() is still initializing.
    engine::StateReset::Add("ZelmoCoreEx.Tools.GlobleUtil", [] { State() = Shared{}; });
    return new Shared();
  }();
  return *shared;
}

constexpr std::array<const char*, 6> _units = {"B", "K", "M", "G", "T", "P"};

template <class T>
std::vector<T>* Buffer(std::unique_ptr<std::vector<T>>& buffer, int newSize, bool forceNew) {
  // Asks for the current buffer as it is, which is null before the first sized request.
  if (newSize <= 0) return buffer.get();
  // A reused buffer keeps its size and old contents: asking for 10 may return 32 elements, so
  // size() does not tell how many are fresh.
  if (!forceNew && buffer && static_cast<int>(buffer->size()) >= newSize) return buffer.get();
  // Frees the previous buffer, which invalidates pointers to it.
  buffer = std::make_unique<std::vector<T>>(static_cast<size_t>(newSize));
  return buffer.get();
}

}  // namespace

std::string& GlobleUtil::GetGlobleStringBuilder(bool clearStringBuilder) {
  std::string& builder = State().sGlobleSB_;
  if (clearStringBuilder) builder.clear();
  return builder;
}

std::vector<const core::physics::Collider*>* GlobleUtil::GetGlobleColliderArray(int newSize, bool forceNew) {
  return Buffer(State().sGlobleColliderArray, newSize, forceNew);
}
std::vector<const core::physics::Collider2D*>* GlobleUtil::GetGlobleCollider2DArray(int newSize, bool forceNew) {
  return Buffer(State().sGlobleCollider2DArray, newSize, forceNew);
}
std::vector<core::physics::RaycastHit>* GlobleUtil::GetGlobleRaycastHitArray(int newSize, bool forceNew) {
  return Buffer(State().sGlobleRaycastHitArray, newSize, forceNew);
}
std::vector<core::physics::RaycastHit2D>* GlobleUtil::GetGlobleRaycastHit2DArray(int newSize, bool forceNew) {
  return Buffer(State().sGlobleRaycastHit2DArray, newSize, forceNew);
}

std::string GlobleUtil::FormatFileSize(double size) {
  if (std::isnan(size)) return std::string("NaN") + _units[0];
  size_t i = 0;
  // Rounding comes after the scaling, so 1536 reads "2K" and 1048575 reads "1024K", not "1M".
  while (size >= 1024) {
    size /= 1024;
    // Past the table (an infinite size too) is out of range, not a hang.
    if (++i >= _units.size()) throw std::out_of_range("Index was outside the bounds of the array.");
  }
  const double rounded = std::nearbyint(size);
  char digits[64];
  // Swaps negative zero for plain zero, so -0.3 does not print as "-0B".
  std::snprintf(digits, sizeof digits, "%.0f", rounded == 0 ? 0.0 : rounded);
  return std::string(digits) + _units[i];
}

}  // namespace ZelmoCoreEx::Tools
