/*
 * Turns a component's sound settings into voices on the current audio backend and keeps their ids,
 * so later changes of volume, mute, pitch or loop can reach what is already playing. The main
 * voice sits in main_, where 0 means none; one-shots are kept with their own scale so their volume
 * can be worked out again. Play and PlayOneShot build their requests through Request, while Stop,
 * disabling and destroying end in StopAll.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/object/GameObject.h"

namespace engine {

// main_, paused_ and oneShots_ keep their defaults, so the copy never controls the voices of the
// source it came from.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      playOnAwake(other.playOnAwake),
      clip_(other.clip_),
      loop_(other.loop_),
      mute_(other.mute_),
      volume_(other.volume_),
      pitch_(other.pitch_) {}

// Voices are stopped in OnDisable/OnDestroy; a source that never woke never played.
AudioSource::~AudioSource() = default;

VoiceRequest AudioSource::Request(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, bool oneShot) const {
  VoiceRequest r;
  r.clip = clip;
  r.volume = Audible(volume);
  r.pitch = pitch_;
  r.loop = loop;
  r.oneShot = oneShot;
  r.source = gameObject() ? gameObject()->Path() : std::string();
  return r;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  if (main_) {
    Audio::backend().Stop(main_);
    main_ = 0;
    paused_ = false;
  }
  clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (main_) Audio::backend().SetLoop(main_, loop);
}

void AudioSource::SetMute(bool mute) {
  if (mute_ == mute) return;
  mute_ = mute;
  auto& b = Audio::backend();
  if (main_) b.SetVolume(main_, Audible(volume_));
  Prune();
  // Source volume 0.5 and scale 0.5 give 0.25, or 0 while muted.
  for (auto& s : oneShots_) b.SetVolume(s.voice, Audible(volume_ * s.scale));
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  auto& b = Audio::backend();
  if (main_) b.SetVolume(main_, Audible(volume_));
  Prune();
  for (auto& s : oneShots_) b.SetVolume(s.voice, Audible(volume_ * s.scale));
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = pitch;
  if (main_) Audio::backend().SetPitch(main_, pitch);
}

void AudioSource::Play() {
  if (!isActiveAndEnabled() || !clip_) return;
  auto& b = Audio::backend();
  // The old id is overwritten next, after which that voice could no longer be stopped from here.
  if (main_) b.Stop(main_);
  main_ = b.Play(Request(clip_, volume_, loop_, false));
  paused_ = false;
}

void AudioSource::Pause() {
  if (!main_ || paused_) return;
  Audio::backend().Pause(main_);
  paused_ = true;
}

void AudioSource::UnPause() {
  if (!main_ || !paused_) return;
  Audio::backend().Resume(main_);
  paused_ = false;
}

void AudioSource::Stop() { StopAll(); }

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip || !isActiveAndEnabled()) return;
  Prune();
  VoiceId v = Audio::backend().Play(Request(clip, volume_ * volumeScale, false, true));
  // An id of 0 means that nothing started, so there is nothing to track.
  if (v) oneShots_.push_back({v, volumeScale});
}

// main_ keeps its id after the sound runs out, so the backend has to be asked.
bool AudioSource::isPlaying() const { return main_ && !paused_ && Audio::backend().IsPlaying(main_); }

float AudioSource::time() const { return main_ ? Audio::backend().Time(main_) : 0; }

void AudioSource::Start() {
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { StopAll(); }
void AudioSource::OnDestroy() { StopAll(); }

void AudioSource::StopAll() {
  auto& b = Audio::backend();
  if (main_) b.Stop(main_);
  main_ = 0;
  paused_ = false;
  for (auto& s : oneShots_) b.Stop(s.voice);
  oneShots_.clear();
}

void AudioSource::Prune() {
  auto& b = Audio::backend();
  std::erase_if(oneShots_, [&](const OneShot& s) { return !b.IsPlaying(s.voice); });
}

}  // namespace engine
