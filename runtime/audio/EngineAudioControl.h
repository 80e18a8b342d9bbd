#pragma once
// The game sound manager's hands on the engine: the effects and music
// sources, the clip caches (a failed path is remembered as no clip) and the
// music fades. Music is one source: a change fades it out, swaps the clip
// and fades back in.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace ScriptsCode::Manager {

// Makes sure audio clips load by path (idempotent).
void EnsureClipKind();

class EngineAudioControl {
public:
  static constexpr float kFadeSeconds = 1;

  // Adds the effects and music sources to obj and captures the output configuration.
  void Init(engine::GameObject* obj);
  void PlayOneShot(const std::string& path, float pitch);
  // Only a new path changes the music; the path becomes current before its clip is known.
  void PlayMusic(const std::string& path, float pitch);
  void MusicFade(const std::shared_ptr<engine::AudioClip>& clip);
  void MusicMute(bool mute);
  void PauseMusic();
  void ResumeMusic();
  void SetMusicVolume(float volume);
  void ClearClip();

  const std::string& CurMusicPath() const { return curMusicPath; }
  float DefaultMusicVolume() const { return defaultMusicVolume; }
  engine::AudioSource* AudioSource() const { return audioSource.get(); }
  engine::AudioSource* MusicSource() const { return musicSource.get(); }

private:
  using ClipMap = std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>>;
  static std::shared_ptr<engine::AudioClip> ClipFor(ClipMap& cache, const std::string& path);

  static inline engine::AudioConfiguration audioConfiguration;
  ClipMap audioClipsDic;
  ClipMap musicClipsDic;
  std::string curMusicPath;
  float defaultMusicVolume = 0.6f;
  float defaultAudioVolume = 1;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioSource> musicSource;
};

}  // namespace ScriptsCode::Manager
