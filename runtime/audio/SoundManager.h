#pragma once
// The framework's audio player, used by game actions and particle events:
// four sources on its own object (music, sound, sound without time scale,
// single). Effects are queued and each queued clip plays at most once per
// source per frame. Its two mute flags follow the player's settings.
#include <memory>
#include <string>
#include <vector>

#include "core/singletons/ZelmoCoreExSingleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/routine/Routine.h"

namespace ZelmoCoreEx::Sound {

class SoundManager : public Singleton<SoundManager> {
public:
  using ClipPtr = std::shared_ptr<engine::AudioClip>;

  // Effects: queued for this frame on the sound source (effectByTimeScale)
  // or the one without time scale. Dropped while sound is muted.
  void PlaySound(const ClipPtr& ac, bool effectByTimeScale);
  void PlaySoundFromResources(const std::string& path, bool effectByTimeScale);
  // Each call holds one more addressable count that nothing releases.
  void PlaySoundFromAB(const std::string& path, bool effectByTimeScale);
  void SetSoundVolume(float vol);
  float GetSoundVolume() const;
  // Leaves the single source alone.
  void SetSoundMute(bool m);
  bool IsSoundMute() const { return mSoundMute_; }

  void PlaySingleSound(const ClipPtr& ac, bool loop);
  void PlaySingleSoundFromResources(const std::string& path, bool loop);
  void PlaySingleSoundFromAB(const std::string& path, bool loop);
  void StopSingleSound();

  // A new clip only; the mute flag is not consulted (a muted source is disabled).
  void PlayMusic(const ClipPtr& ac, bool loop);
  void PlayMusicFromResources(const std::string& path, bool loop);
  void PlayMusicFromAB(const std::string& path);
  void PlayMusicAsyncFormResources(const std::string& path, bool loop);
  void PauseMusic();
  void StopMusic();
  void SetMusicVolume(float vol);
  float GetMusicVolume() const;
  void SetMusicMute(bool m);
  bool IsMusicMute() const { return mMusicMute_; }

  engine::AudioSource* musicSource() const { return mMusicAudioSource_.get(); }
  engine::AudioSource* soundSource() const { return mSoundAudioSource_.get(); }
  engine::AudioSource* soundSourceNoTimeScale() const { return mSoundAudioSourceNoTimeScale_.get(); }
  engine::AudioSource* singleSource() const { return mSingleAudioSource_.get(); }

protected:
  void Awake() override;
  // Plays this frame's queues (nothing while muted; the queues wait).
  void Update() override;

private:
  engine::Routine PlayMusicAsyncFormResourcesByCoroutine(std::string path, bool loop);
  static void Queue(std::vector<ClipPtr>& set, const ClipPtr& clip);
  static void PlayQueue(std::vector<ClipPtr>& set, engine::AudioSource* source);

  engine::Ref<engine::AudioSource> mMusicAudioSource_;
  engine::Ref<engine::AudioSource> mSoundAudioSource_;
  engine::Ref<engine::AudioSource> mSoundAudioSourceNoTimeScale_;
  engine::Ref<engine::AudioSource> mSingleAudioSource_;
  std::vector<ClipPtr> mSoundSet_;  // a set in arrival order
  std::vector<ClipPtr> mSoundSetNoTimeScale_;
  bool mMusicMute_ = false;
  bool mSoundMute_ = false;
};

}  // namespace ZelmoCoreEx::Sound
