#pragma once
// A sound emitter on a scene object. Owns its voices in the current backend:
// the main voice (Play/Pause/Stop, looping or not) and any number of
// overlapping one-shots (PlayOneShot plays every call, even twice in a frame).
// A disabled source plays nothing and disabling stops it; a muted source
// plays at volume 0 (its voices run silently, so unmuting is heard at once).
// Pitch is stored and passed on; a backend may not honour it.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/Component.h"

namespace engine {

class AudioSource : public Component {
public:
  AudioSource() = default;
  AudioSource(const AudioSource& other);  // settings only; nothing playing
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<AudioClip> clip);  // stops the main voice
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to [0, 1]
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool playOnAwake = false;

  void Play();
  void Pause();
  void UnPause();
  // Stops the main voice and every one-shot.
  void Stop();
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
  // The main voice is playing (not paused, not ended).
  bool isPlaying() const;
  float time() const;

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  VoiceRequest Request(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, bool oneShot) const;
  float Audible(float volume) const { return mute_ ? 0.f : volume; }
  void StopAll();
  void Prune();
  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  bool mute_ = false;
  float volume_ = 1;
  float pitch_ = 1;
  VoiceId main_ = 0;
  bool paused_ = false;
  struct OneShot {
    VoiceId voice;
    float scale;
  };
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
