#pragma once
// What the sound managers read of the settings facade at start: whether the
// player has music and sound on. The game's settings manager implements it;
// PlainGameSettings stands in where there is none (tests, tools).
namespace ScriptsCode::Manager {

class IGameSettingManager {
public:
  virtual ~IGameSettingManager() = default;
  // The stored music status, or the A/B default while it is unset.
  virtual bool IsMusicSettingOn() const = 0;
  // The stored sound status is on.
  virtual bool IsAudioSettingOn() const = 0;
};

struct PlainGameSettings : IGameSettingManager {
  bool music = true;
  bool audio = true;
  PlainGameSettings() = default;
  PlainGameSettings(bool musicOn, bool audioOn) : music(musicOn), audio(audioOn) {}
  bool IsMusicSettingOn() const override { return music; }
  bool IsAudioSettingOn() const override { return audio; }
};

}  // namespace ScriptsCode::Manager
