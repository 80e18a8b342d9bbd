/*
 * Plays skeleton animations on numbered tracks, with queued followers, one level of cross-fade and
 * callbacks. A frame runs Update, which moves the clocks, ends finished fades and promotes queued
 * entries, then Apply, which writes the pose and collects the timeline events passed since the
 * previous Apply. Entries are owned by owned_, while tracks_, next_ and mixingFrom_ link them with
 * bare pointers. State changes put notifications in queue_; Drain later calls the listeners and
 * then frees the disposed entries.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr long kMaxCyclesPerApply = 100;  // a huge jump in a looping entry fires the last cycles only
}  // namespace

// Maps the track clock, which keeps growing, to a time inside the animation. With start 0.5,
// length 2 and track time 5, a loop gives 0.5 + fmod(5, 2) = 1.5, while a non-looping entry holds
// its end at 2.5. An exact multiple of the length wraps a loop back to its start.
float TrackEntry::AnimationTime() const {
  float dur = animationEnd_ - animationStart_;
  // Also keeps a zero length away from fmod, which would return NaN.
  if (dur <= 0) return animationStart_;
  if (loop_) {
    float t = std::fmod(std::max(0.f, trackTime_), dur);
    return animationStart_ + t;
  }
  return animationStart_ + std::clamp(trackTime_, 0.f, dur);
}

// For a looping entry this turns true after the first pass and stays true while the clock runs
// forward.
bool TrackEntry::IsComplete() const { return trackTime_ >= animationEnd_ - animationStart_; }

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

AnimationState::~AnimationState() = default;

const SkeletonAnimationData* AnimationState::Find(std::string_view name) const {
  return data_ ? data_->FindAnimation(name) : nullptr;
}

// Stores the entry in owned_ and returns a bare pointer, valid until the Drain that follows its
// disposal. An entry with no predecessor gets mix 0, having nothing to fade from.
TrackEntry* AnimationState::NewEntry(int track, const SkeletonAnimationData* animation, bool loop, TrackEntry* last) {
  auto entry = std::make_unique<TrackEntry>();
  entry->animation_ = animation;
  // Empty entries are recognised by the address of emptyAnimation_, so an ordinary animation
  // without timelines does not count as one.
  entry->empty_ = animation == &emptyAnimation_;
  entry->trackIndex_ = track;
  entry->loop_ = loop;
  entry->animationEnd_ = animation->duration();
  entry->mixDuration_ = last ? defaultMix_ : 0;
  TrackEntry* raw = entry.get();
  owned_.push_back(std::move(entry));
  return raw;
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  const SkeletonAnimationData* a = Find(name);
  if (!a) {
    Debug::LogError("[AnimationState] no animation \"" + std::string(name) + "\" in " + (data_ ? data_->name() : "no data"));
    return nullptr;
  }
  return SetAnimation(track, a, loop);
}

// Replaces whatever plays on the track and drops its queue. Returns null on a null animation or
// negative track. The entry keeps the bare animation pointer, so the animation must outlive it.
TrackEntry* AnimationState::SetAnimation(int track, const SkeletonAnimationData* animation, bool loop) {
  if (!animation || track < 0) {
    Debug::LogError("[AnimationState] SetAnimation needs an animation and a track of 0 or more");
    return nullptr;
  }
  // Tracks skipped by the resize stay null, which the other methods treat as idle.
  if (tracks_.size() <= static_cast<size_t>(track)) tracks_.resize(track + 1, nullptr);
  bool interrupt = true;
  TrackEntry* current = tracks_[track];
  if (current) {
    if (current->next_) {
      DisposeChain(current->next_);
      current->next_ = nullptr;
    }
    if (!current->applied_) {
      // Never shown: replace it outright and keep mixing from what it mixed from.
      tracks_[track] = current->mixingFrom_;
      current->mixingFrom_ = nullptr;
      // The replaced entry gets its whole closing sequence here, because SetCurrent will no longer
      // find it on the track.
      Queue(Kind::Interrupt, current);
      Queue(Kind::End, current);
      DisposeEntry(current);
      current = tracks_[track];
      // The entry now back on the track, if there is one, was already interrupted when its
      // successor took over, so it must not get a second Interrupt.
      interrupt = false;
    }
  }
  TrackEntry* entry = NewEntry(track, animation, loop, current);
  SetCurrent(track, entry, interrupt);
  Drain();
  return entry;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
  const SkeletonAnimationData* a = Find(name);
  if (!a) {
    Debug::LogError("[AnimationState] no animation \"" + std::string(name) + "\" in " + (data_ ? data_->name() : "no data"));
    return nullptr;
  }
  return AddAnimation(track, a, loop, delay);
}

// Appends to the end of the track's queue. The delay is measured on the predecessor's track clock,
// not from the moment of this call. Zero or less means relative to the predecessor's end.
TrackEntry* AnimationState::AddAnimation(int track, const SkeletonAnimationData* animation, bool loop, float delay) {
  if (!animation || track < 0) {
    Debug::LogError("[AnimationState] AddAnimation needs an animation and a track of 0 or more");
    return nullptr;
  }
  if (tracks_.size() <= static_cast<size_t>(track)) tracks_.resize(track + 1, nullptr);
  TrackEntry* last = tracks_[track];
  while (last && last->next_) last = last->next_;
  TrackEntry* entry = NewEntry(track, animation, loop, last);
  if (!last) {
    SetCurrent(track, entry, true);
    // Set before Drain so that Start listeners see the delay. Start is sent without waiting for it
    // to run out; only Update and Apply hold the entry back.
    entry->delay_ = std::max(0.f, delay);
    Drain();
    return entry;
  }
  last->next_ = entry;
  if (delay <= 0) {
    float dur = last->animationEnd_ - last->animationStart_;
    if (dur > 0) {
      if (last->loop_) {
        // Aims at the end of the loop pass now running. With length 2 and track time 5, floor(2.5)
        // = 2 passes are done, so the target is 6; a mix of 0.2 then moves it to 5.8, letting the
        // fade finish on the loop boundary.
        delay += dur * (1 + std::floor(std::max(0.f, last->trackTime_) / dur));
      } else {
        // If the predecessor has already run past its end, its present time is used, so the delay
        // does not point into the past before the mix is subtracted.
        delay += std::max(dur, last->trackTime_);
      }
      delay -= entry->mixDuration_;
    } else {
      // A predecessor without length has no end to wait for, so the new entry is due at the next
      // Update that reaches it, and the requested offset is dropped.
      delay = last->trackTime_;
    }
  }
  entry->delay_ = std::max(0.f, delay);
  return entry;
}

// Fades the track back to the setup pose over mixDuration. The duration is assigned after
// SetAnimation has returned, so a Start listener called inside it still sees the default mix.
TrackEntry* AnimationState::SetEmptyAnimation(int track, float mixDuration) {
  TrackEntry* e = SetAnimation(track, &emptyAnimation_, false);
  if (e) e->mixDuration_ = mixDuration;
  return e;
}

TrackEntry* AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
  TrackEntry* e = AddAnimation(track, &emptyAnimation_, false, delay <= 0 ? delay - mixDuration : delay);
  if (e) e->mixDuration_ = mixDuration;
  return e;
}

void AnimationState::SetEmptyAnimations(float mixDuration) {
  for (size_t t = 0; t < tracks_.size(); ++t) {
    if (tracks_[t]) SetEmptyAnimation(static_cast<int>(t), mixDuration);
  }
}

// Puts the entry on the track and makes the previous one its fade source. The caller must already
// have unlinked the entry from any queue. Interrupt is queued before Start, so listeners hear the
// old entry leave first.
void AnimationState::SetCurrent(int track, TrackEntry* entry, bool interrupt) {
  TrackEntry* from = tracks_[track];
  tracks_[track] = entry;
  if (from) {
    if (interrupt) Queue(Kind::Interrupt, from);
    // Only one level of cross-fade: what the old entry still faded from goes now.
    if (TrackEntry* older = from->mixingFrom_) {
      from->mixingFrom_ = nullptr;
      // No Interrupt here: the older entry is on its way out and has had that notice already.
      Queue(Kind::End, older);
      DisposeEntry(older);
    }
    // It leaves at the next Update once the mix is done (at once for mix 0).
    entry->mixingFrom_ = from;
    entry->mixTime_ = 0;
  }
  Queue(Kind::Start, entry);
}

void AnimationState::DisposeChain(TrackEntry* entry) {
  while (entry) {
    TrackEntry* next = entry->next_;
    entry->next_ = nullptr;
    DisposeEntry(entry);
    entry = next;
  }
}

// Marks the entry and queues Dispose, but leaves the memory alone until Drain has run the
// callbacks. The ended_ check keeps an entry reached by two paths from being disposed twice.
void AnimationState::DisposeEntry(TrackEntry* entry) {
  if (!entry || entry->ended_) return;
  entry->ended_ = true;
  Queue(Kind::Dispose, entry);
  toFree_.push_back(entry);
}

// Stops the track at once, without a fade, and disposes the current entry, its queue and its fade
// source. The skeleton is not touched, so the last applied pose stays on it.
void AnimationState::ClearTrack(int track) {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
  TrackEntry* entry = tracks_[track];
  if (!entry) return;
  tracks_[track] = nullptr;
  Queue(Kind::End, entry);
  DisposeChain(entry->next_);
  entry->next_ = nullptr;
  if (TrackEntry* from = entry->mixingFrom_) {
    entry->mixingFrom_ = nullptr;
    Queue(Kind::End, from);
    DisposeEntry(from);
  }
  DisposeEntry(entry);
  Drain();
}

void AnimationState::ClearTracks() {
  bool wasDraining = draining_;
  // Makes the Drain inside each ClearTrack return at once, so listeners run only after all tracks
  // are empty. Restoring the old value matters when this is called from a listener: the outer
  // Drain then delivers the new notifications.
  draining_ = true;  // one drain for all tracks
  for (size_t t = 0; t < tracks_.size(); ++t) ClearTrack(static_cast<int>(t));
  draining_ = wasDraining;
  Drain();
}

TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[track];
}

// Moves clocks only; the pose changes in Apply. An entry still waiting out its delay holds up its
// whole track, including the fade source.
void AnimationState::Update(float delta) {
  delta *= timeScale_;
  for (size_t t = 0; t < tracks_.size(); ++t) {
    TrackEntry* entry = tracks_[t];
    if (!entry) continue;
    float d = delta;
    if (entry->delay_ > 0) {
      entry->delay_ -= d;
      if (entry->delay_ > 0) continue;
      // Carries over the part of the step beyond the delay: with 0.1 left and a step of 0.25, the
      // entry advances 0.15.
      d = -entry->delay_;
      entry->delay_ = 0;
    }
    if (!entry->advanced_) {
      entry->advanced_ = true;
      // Remembers where the clock stood before its first step, so the first Apply can fire keys
      // from there on. If Apply came first, lastTime_ does that job.
      if (!entry->applied_) entry->firstTime_ = entry->trackTime_;
    }
    if (TrackEntry* from = entry->mixingFrom_) {
      // Tested before mixTime_ grows, so a fade that reaches full mix in this step keeps its
      // source until the next Update.
      if (entry->mixTime_ >= entry->mixDuration_) {
        entry->mixingFrom_ = nullptr;
        Queue(Kind::End, from);
        DisposeEntry(from);
      } else {
        from->trackTime_ += d * from->timeScale_;
      }
    }
    entry->mixTime_ += d;
    entry->trackTime_ += d * entry->timeScale_;

    if (TrackEntry* next = entry->next_) {
      float over = entry->trackTime_ - next->delay_;
      if (over >= 0) {
        entry->next_ = nullptr;
        next->delay_ = 0;
        // Converts the overshoot from the old entry's clock to the new one's. At scale 2, an
        // overshoot of 0.1 is 0.05 of unscaled time, so a follower at scale 1 starts at 0.05. A
        // stopped predecessor gives 0 and avoids the division.
        float scale = entry->timeScale_ != 0 ? next->timeScale_ / entry->timeScale_ : 0;
        next->trackTime_ = over * scale;
        // Without these two flags the next Update would take the overshoot as the starting point,
        // and keys between 0 and it would be lost.
        next->firstTime_ = 0;
        next->advanced_ = true;
        next->next_ = nullptr;
        SetCurrent(static_cast<int>(t), next, true);
        // The rest of the queue stays behind the new current.
        continue;
      }
    } else if (entry->trackTime_ >= entry->trackEnd_ && !entry->mixingFrom_) {
      // ClearTrack drains, so listeners may run in the middle of this loop; entry must not be used
      // after it.
      ClearTrack(static_cast<int>(t));
    }
  }
  Drain();
}

// Writes the pose track by track, higher tracks over lower ones, and returns whether some track
// had an entry past its delay. With eventsOnly the skeleton is left alone, but events and event
// clocks advance as usual.
bool AnimationState::Apply(Skeleton& skeleton, bool eventsOnly) {
  if (BeforeApply) {
    try {
      BeforeApply.Invoke(this);
    } catch (const std::exception& e) {
      Debug::LogException(std::string("[AnimationState] before-apply hook failed: ") + e.what());
    }
  }
  bool any = false;
  for (size_t t = 0; t < tracks_.size(); ++t) {
    TrackEntry* entry = tracks_[t];
    if (!entry || entry->delay_ > 0) continue;
    any = true;
    // Track 0 blends from the setup pose, so its result does not depend on the previous frame;
    // higher tracks blend from what lies below them.
    bool bottom = t == 0;
    TrackEntry* from = entry->mixingFrom_;
    float mix = entry->mixDuration_ > 0 ? std::min(1.f, entry->mixTime_ / entry->mixDuration_) : 1.f;
    if (!eventsOnly) {
      if (from) {
        if (entry->empty_) {
          // The weight falls as the mix grows: at 0.15 of a 0.2 fade the mix is 0.75, so a keyed
          // rotation offset of 40 is down to 10.
          ApplyFadeToSetup(from, skeleton, (1 - mix) * from->alpha_);
        } else {
          // The old pose goes down first and the new one is blended over it. With the old rotation
          // at 10, the new at 50 and a mix of 0.25, the bone ends at 20.
          ApplyEntry(from, skeleton, from->alpha_, bottom);
          ApplyEntry(entry, skeleton, entry->alpha_ * mix, false);
        }
      } else if (!entry->empty_) {
        ApplyEntry(entry, skeleton, entry->alpha_, bottom);
      }
    }
    if (from) {
      // A fading-out entry fires no events; its clock still moves on.
      from->applied_ = true;
      from->lastTime_ = from->trackTime_;
    }
    CollectEvents(entry);
  }
  Drain();
  return any;
}

// Blends the entry's timelines into the skeleton by alpha. The base is the setup pose when
// fromSetup is set, otherwise the present pose. Additive bone timelines ignore fromSetup and add
// to the present value, so applying twice without a reset in between adds twice.
void AnimationState::ApplyEntry(TrackEntry* entry, Skeleton& skeleton, float alpha, bool fromSetup) {
  if (alpha <= 0 || !entry->animation_) return;
  float time = entry->AnimationTime();
  bool add = entry->mixBlend_ == MixBlend::Add;
  auto& bones = skeleton.bones();
  auto& slots = skeleton.slots();
  float v[4];
  for (const Timeline& tl : entry->animation_->timelines()) {
    switch (tl.type()) {
      case TimelineType::Rotate: {
        Bone& b = bones[tl.boneIndex()];
        tl.Sample(time, v);
        if (add) {
          b.rotation += v[0] * alpha;
        } else {
          float base = fromSetup ? b.data().rotation : b.rotation;
          // Rotation keys are offsets from the setup pose. With setup 30, key 20, base 10 and
          // alpha 0.5 the target is 50 and the result 30.
          b.rotation = base + (b.data().rotation + v[0] - base) * alpha;
        }
        break;
      }
      case TimelineType::Translate: {
        Bone& b = bones[tl.boneIndex()];
        tl.Sample(time, v);
        if (add) {
          b.x += v[0] * alpha;
          b.y += v[1] * alpha;
        } else {
          float bx = fromSetup ? b.data().x : b.x, by = fromSetup ? b.data().y : b.y;
          b.x = bx + (b.data().x + v[0] - bx) * alpha;
          b.y = by + (b.data().y + v[1] - by) * alpha;
        }
        break;
      }
      case TimelineType::Scale: {
        Bone& b = bones[tl.boneIndex()];
        tl.Sample(time, v);
        // Scale keys multiply the setup scale: setup 2 and key 1.5 give a target of 3.
        float tx = b.data().scaleX * v[0], ty = b.data().scaleY * v[1];
        if (add) {
          b.scaleX += (tx - b.data().scaleX) * alpha;
          b.scaleY += (ty - b.data().scaleY) * alpha;
        } else {
          float bx = fromSetup ? b.data().scaleX : b.scaleX, by = fromSetup ? b.data().scaleY : b.scaleY;
          b.scaleX = bx + (tx - bx) * alpha;
          b.scaleY = by + (ty - by) * alpha;
        }
        break;
      }
      case TimelineType::Color: {
        Slot& s = slots[tl.slotIndex()];
        tl.Sample(time, v);
        Color base = fromSetup ? s.data().color : s.color;
        // Colour keys are absolute values, not offsets, and are blended the same way in additive
        // entries.
        s.color = alpha >= 1 ? Color(v[0], v[1], v[2], v[3]) : Color::Lerp(base, Color(v[0], v[1], v[2], v[3]), alpha);
        break;
      }
      case TimelineType::Attachment: {
        auto name = tl.AttachmentAt(time);
        // An attachment cannot be blended, so any alpha above 0 switches it fully.
        if (name) skeleton.SetSlotAttachment(slots[tl.slotIndex()], std::string(*name));
        break;
      }
      case TimelineType::Event: break;
    }
  }
}

void AnimationState::ApplyFadeToSetup(TrackEntry* from, Skeleton& skeleton, float alpha) {
  // What the fading entry keys goes from its pose back to the setup pose.
  if (!from->animation_) return;
  float time = from->AnimationTime();
  auto& bones = skeleton.bones();
  auto& slots = skeleton.slots();
  float v[4];
  for (const Timeline& tl : from->animation_->timelines()) {
    switch (tl.type()) {
      case TimelineType::Rotate: {
        Bone& b = bones[tl.boneIndex()];
        tl.Sample(time, v);
        b.rotation = b.data().rotation + v[0] * alpha;
        break;
      }
      case TimelineType::Translate: {
        Bone& b = bones[tl.boneIndex()];
        tl.Sample(time, v);
        b.x = b.data().x + v[0] * alpha;
        b.y = b.data().y + v[1] * alpha;
        break;
      }
      case TimelineType::Scale: {
        Bone& b = bones[tl.boneIndex()];
        tl.Sample(time, v);
        b.scaleX = b.data().scaleX + (b.data().scaleX * v[0] - b.data().scaleX) * alpha;
        b.scaleY = b.data().scaleY + (b.data().scaleY * v[1] - b.data().scaleY) * alpha;
        break;
      }
      case TimelineType::Color: {
        Slot& s = slots[tl.slotIndex()];
        tl.Sample(time, v);
        s.color = Color::Lerp(s.data().color, Color(v[0], v[1], v[2], v[3]), alpha);
        break;
      }
      case TimelineType::Attachment: {
        Slot& s = slots[tl.slotIndex()];
        // Attachments switch back to the setup one when the weight drops below one half.
        if (alpha < 0.5f) {
          skeleton.SetSlotAttachment(s, s.data().attachmentName);
        } else if (auto name = tl.AttachmentAt(time)) {
          skeleton.SetSlotAttachment(s, std::string(*name));
        }
        break;
      }
      case TimelineType::Event: break;
    }
  }
}

// Queues the event keys and Complete notices between the previous Apply and now. The window leaves
// out its lower bound, which fired last time, except on the first Apply, so a key at time 0 is not
// missed.
void AnimationState::CollectEvents(TrackEntry* entry) {
  bool first = !entry->applied_;
  float now = entry->trackTime_;
  // Applied before any Update, the window shrinks to the present instant.
  float prev = first ? (entry->advanced_ ? entry->firstTime_ : now) : entry->lastTime_;
  if (first) prev = std::min(prev, now);
  entry->applied_ = true;
  // Stored even when the clock has moved back, so the next window starts from the new position.
  entry->lastTime_ = now;
  if (now < prev) return;  // moved back: nothing fires until it passes the last time again

  const SkeletonAnimationData* anim = entry->animation_;
  const Timeline* events = anim ? anim->eventTimeline() : nullptr;
  float start = entry->animationStart_;
  float dur = entry->animationEnd_ - start;
  auto fire = [&](float lo, float hi, bool includeLo) {
    if (!events) return;
    const auto& keys = events->events();
    // The binary search needs keys sorted by time.
    auto it = std::lower_bound(keys.begin(), keys.end(), lo,
                               [](const SkeletonEventKey& k, float t) { return k.time < t; });
    for (; it != keys.end() && it->time <= hi; ++it) {
      if (!includeLo && it->time <= lo) continue;
      SkeletonEvent ev;
      ev.key = &*it;
      ev.time = it->time;
      Queue(Kind::Event, entry, ev);
    }
  };

  if (dur <= 0) {
    if (first) {
      // An animation without length fires its keys and Complete once, on the first Apply, even if
      // it loops.
      fire(start, start, true);
      if (!entry->completedOnce_) {
        entry->completedOnce_ = true;
        Queue(Kind::Complete, entry);
      }
    }
    return;
  }
  if (!entry->loop_) {
    // Clamping stops keys from firing again once the end is held. With length 1, a move from 0.8
    // to 1.3 covers 0.8 to 1, and the next window is empty.
    float a = std::min(prev, dur), b = std::min(now, dur);
    if (b > a || first) fire(start + a, start + b, first);
    if (!entry->completedOnce_ && now >= dur) {
      entry->completedOnce_ = true;
      Queue(Kind::Complete, entry);
    }
    return;
  }
  // Splits the window into loop passes. With length 1, a move from 0.8 to 2.3 gives pass 0 from
  // 0.8 to 1, pass 1 whole and pass 2 from 0 to 0.3, with two Completes.
  long cp = static_cast<long>(std::floor(prev / dur));
  long cn = static_cast<long>(std::floor(now / dur));
  if (cn - cp > kMaxCyclesPerApply) cp = cn - kMaxCyclesPerApply;
  for (long c = cp; c <= cn; ++c) {
    float cycleStart = static_cast<float>(c) * dur;
    bool firstCycle = c == cp;
    // After the cap, prev lies before the first kept pass and the difference is negative, hence
    // the max.
    float lo = firstCycle ? std::max(0.f, prev - cycleStart) : 0;
    float hi = c == cn ? now - cycleStart : dur;
    // Later passes include their own start, so a key at the start fires on every wrap, even right
    // after a key at the end of the previous pass.
    fire(start + lo, start + hi, firstCycle ? first : true);
    if (c < cn) {
      entry->completedOnce_ = true;
      Queue(Kind::Complete, entry);
    }
  }
}

void AnimationState::Queue(Kind kind, TrackEntry* entry, SkeletonEvent event) {
  queue_.push_back(Queued{kind, Ref<TrackEntry>(entry), entry, event});
}

// Delivers the notifications in order, the entry's own listeners before the state's. A call made
// from inside a listener returns at once, and this loop picks up whatever it added.
void AnimationState::Drain() {
  if (draining_) return;
  draining_ = true;
  // A throwing listener is logged and skipped; otherwise it would leave draining_ set and silence
  // all later notifications.
  auto guarded = [](auto&& call) {
    try {
      call();
    } catch (const std::exception& ex) {
      Debug::LogException(std::string("[AnimationState] callback failed: ") + ex.what());
    } catch (...) {
      Debug::LogException("[AnimationState] callback failed");
    }
  };
  for (size_t i = 0; i < queue_.size(); ++i) {
    // Copied because a push_back from a listener can reallocate the queue and leave a reference
    // dangling.
    Queued q = queue_[i];  // the queue may grow while callbacks run
    TrackEntry* e = q.raw;
    switch (q.kind) {
      case Kind::Start:
        if (e->started_) break;
        e->started_ = true;
        guarded([&] { e->Start(e); });
        guarded([&] { Start(e); });
        break;
      case Kind::Interrupt:
        guarded([&] { e->Interrupt(e); });
        guarded([&] { Interrupt(e); });
        break;
      case Kind::End:
        guarded([&] { e->End(e); });
        guarded([&] { End(e); });
        break;
      case Kind::Dispose:
        guarded([&] { e->Dispose(e); });
        guarded([&] { Dispose(e); });
        break;
      case Kind::Complete:
        guarded([&] { e->Complete(e); });
        guarded([&] { Complete(e); });
        break;
      case Kind::Event:
        guarded([&] { e->Event(e, q.event); });
        guarded([&] { Event(e, q.event); });
        break;
    }
  }
  queue_.clear();
  draining_ = false;
  // Freed only after the queue is empty, since queued items hold bare pointers to these entries. A
  // caller's pointer to a disposed entry is dead from here on.
  if (!toFree_.empty()) {
    auto gone = std::move(toFree_);
    toFree_.clear();
    std::erase_if(owned_, [&](const std::unique_ptr<TrackEntry>& p) {
      return std::find(gone.begin(), gone.end(), p.get()) != gone.end();
    });
  }
}

}  // namespace engine
