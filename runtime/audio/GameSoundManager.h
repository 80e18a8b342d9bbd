#pragma once
// The game's effects and music, asked for by resource path (the paths come
// from SoundResourcesConfigs in the hub). Follows the player's sound and
// music settings through the bus. An effect path repeated within 20 ms of
// its last start (on the wall clock) is skipped; different paths never
// block each other.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/DateTime.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "runtime/audio/EngineAudioControl.h"
#include "runtime/audio/IGameSettingManager.h"

namespace ScriptsCode::Manager {

class GameSoundManager : public engine::Component {
public:
  static constexpr int kRepeatGuardMilliseconds = 20;

  GameSoundManager();
  ~GameSoundManager() override;

  // The start-up sequence. The settings facade must outlive the manager;
  // null reads as music and sound on (logged).
  void Initialize(const IGameSettingManager* _gameSettingManager);

  // Plays an effect when sound is on (tested now, not when a delay ends).
  void PlaySound(const std::string& path, float delay = 0);
  // The guarded one-shot. Callers that skip PlaySound test IsSoundOn themselves.
  void PlayOneShot(const std::string& path);
  engine::Routine PlayOneShot(std::string path, float delay);
  engine::RoutineHandle PlayDelaySound(const std::string& path, float delay);

  // Records the music wanted and plays it when music is on.
  void PlayMusic(const std::string& path, float delay = 0);
  void PlayMusicInternal(const std::string& path);
  void PauseMusic();
  void ResumeMusic();
  void ClearClip();
  void SetMusicVolume(float volume);

  void OnSoundSetChange(bool on);
  void OnMusicSetChange(bool on);

  void PlayMahjongRightClickSound();
  void PlayMahjongFirstClickSound();
  void PlayLevelBgmSound(bool isPlayPage);

  bool IsSoundOn() const { return isSoundOn_; }
  void SetIsSoundOn(bool on) { isSoundOn_ = on; }
  bool IsMusicOn() const { return isMusicOn_; }
  void SetIsMusicOn(bool on) { isMusicOn_ = on; }
  const std::string& CurrentMusicPath() const { return currentMusicPath; }
  EngineAudioControl* AudioControl() const { return audioControl.get(); }

  int soundStyleId = 1;
  std::string cardRightClickSound;
  std::string cardClickSound;
  std::string cardMatchSound;
  std::string levelGameBgm;

protected:
  void OnDestroy() override;

private:
  engine::Routine PlayMusicAfter(std::string path, float delay);
  void Unsubscribe();

  std::unordered_map<std::string, engine::DateTime> soundPlayTimeDic;
  std::unique_ptr<EngineAudioControl> audioControl;
  const IGameSettingManager* gameSettingManager = nullptr;
  std::string currentMusicPath;
  bool isPauseMusic = false;
  bool isSoundOn_ = false;
  bool isMusicOn_ = false;
  bool subscribed_ = false;
};

}  // namespace ScriptsCode::Manager
