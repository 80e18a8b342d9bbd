#pragma once
// A keyframed curve with Hermite tangents, as designers draw them for eases,
// count-ups and clip or timeline property tracks. A value type: copying a
// curve copies its keys (Clone() says so at call sites).
//
// Kept header-only on purpose: clip animation, timelines and tweens all read
// curves, and the timeline part links only the object model.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving the key; infinite means "hold" (a step)
  constexpr Keyframe() = default;
  constexpr Keyframe(float t, float v, float in = 0, float out = 0) : time(t), value(v), inTangent(in), outTangent(out) {}
  bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { Sort(); }

  static AnimationCurve Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({Keyframe(t0, v0, slope, slope), Keyframe(t1, v1, slope, slope)});
  }
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({Keyframe(t0, v0, 0, 0), Keyframe(t1, v1, 0, 0)});
  }
  static AnimationCurve Constant(float t0, float t1, float v) {
    return AnimationCurve({Keyframe(t0, v), Keyframe(t1, v)});
  }
  // A step key: holds its value until the next key.
  static constexpr float Hold() { return std::numeric_limits<float>::infinity(); }

  // Value at time t; before the first key the first value, after the last the last.
  float Evaluate(float t) const {
    if (keys_.empty()) return 0;
    if (keys_.size() == 1 || t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    float s = (t - a.time) / span;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
  }

  // Adds a key in time order; a key at an existing time replaces it. Returns its index.
  int AddKey(Keyframe key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float x) { return k.time < x; });
    if (it != keys_.end() && it->time == key.time) {
      *it = key;
    } else {
      it = keys_.insert(it, key);
    }
    return static_cast<int>(it - keys_.begin());
  }
  int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
  void RemoveKey(int index) {
    if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
  }
  void SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    Sort();
  }
  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }
  bool empty() const { return keys_.empty(); }
  // Time of the last key (0 without keys).
  float duration() const { return keys_.empty() ? 0 : keys_.back().time; }
  float startTime() const { return keys_.empty() ? 0 : keys_.front().time; }

  AnimationCurve Clone() const { return *this; }
  bool operator==(const AnimationCurve&) const = default;

private:
  void Sort() {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  }
  std::vector<Keyframe> keys_;
};

}  // namespace engine
