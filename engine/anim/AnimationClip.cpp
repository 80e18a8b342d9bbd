/*
 * Stores a clip's curves and timed events and writes the curves' values onto an object tree.
 * Sampling only sets properties; the players read events() and fire the events themselves.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/object/GameObject.h"

namespace engine {

void AnimationClip::SetCurve(const std::string& path, const std::string& property, AnimationCurve curve) {
  auto it = std::find_if(curves_.begin(), curves_.end(),
                         [&](const CurveBinding& b) { return b.path == path && b.property == property; });
  if (curve.empty()) {
    if (it != curves_.end()) curves_.erase(it);
    return;
  }
  if (it != curves_.end()) {
    it->curve = std::move(curve);
  } else {
    curves_.push_back(CurveBinding{path, property, std::move(curve)});
  }
}

float AnimationClip::length() const {
  // Any negative length_ means "derive it": with a last key at 1.2 and an event at 1.5 the result
  // is 1.5, so a late event lengthens the clip.
  if (length_ >= 0) return length_;
  float len = 0;
  for (auto& c : curves_) len = std::max(len, c.curve.duration());
  for (auto& e : events_) len = std::max(len, e.time);
  return len;
}

void AnimationClip::AddEvent(AnimationEvent event) {
  // upper_bound places an equal time after the existing ones; players stop scanning at the first
  // event past their range, so order matters.
  auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(at, std::move(event));
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
  for (auto& b : curves_) {
    // Looked up on each sample, so nothing is cached when children change.
    GameObject* target = b.path.empty() ? &root : root.Find(b.path);
    if (!target) continue;  // a missing child is skipped, as a missing binding is
    const ClipProperties::Setter* set = ClipProperties::Find(b.property);
    if (!set) continue;
    (*set)(*target, b.curve.Evaluate(time));
  }
}

}  // namespace engine
