/*
 * Plays effects and music for the game by turning each request into a call on EngineAudioControl.
 * An effect passes the sound switch, an optional wait and then a repeat guard keyed by path. Music
 * passes through currentMusicPath, which is recorded even while music is off so that a later
 * switch-on can start it. Until Initialize creates audioControl, the play calls make no sound, but
 * a music path asked for by then is kept and started by Initialize when music is on.
 */
#include "runtime/audio/GameSoundManager.h"

#include "core/message/MessageHandler.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/routine/Waits.h"
#include "runtime/audio/SoundManager.h"

namespace ScriptsCode::Manager {

using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;

// Room for 30 paths before the map may have to rehash; each distinct path keeps one entry,
// overwritten on each start.
GameSoundManager::GameSoundManager() { soundPlayTimeDic.reserve(30); }
GameSoundManager::~GameSoundManager() = default;

void GameSoundManager::Initialize(const IGameSettingManager* _gameSettingManager) {
  gameSettingManager = _gameSettingManager;
  if (!gameSettingManager) engine::Debug::LogError("[GameSoundManager] Initialize without settings: music and sound on");
  const bool musicOn = gameSettingManager ? gameSettingManager->IsMusicSettingOn() : true;
  const bool audioOn = gameSettingManager ? gameSettingManager->IsAudioSettingOn() : true;
  audioControl = std::make_unique<EngineAudioControl>();
  audioControl->Init(gameObject());
  // Needs audioControl to exist, because the mute goes through it. It also sets isMusicOn_ and
  // starts a path recorded earlier.
  OnMusicSetChange(musicOn);
  isSoundOn_ = audioOn;
  auto* framework = ZelmoCoreEx::Sound::SoundManager::GetInstance();
  framework->SetMusicMute(!musicOn);
  framework->SetSoundMute(!audioOn);
  // A second Initialize must not add the handlers again, or one settings message would call them
  // twice.
  if (!subscribed_) {
    MessageHandler::Add(MessageType::SoundSetChange, this, &GameSoundManager::OnSoundSetChange);
    MessageHandler::Add(MessageType::MusicSetChange, this, &GameSoundManager::OnMusicSetChange);
    subscribed_ = true;
  }
}

void GameSoundManager::OnDestroy() { Unsubscribe(); }

void GameSoundManager::Unsubscribe() {
  if (!subscribed_) return;
  MessageHandler::Remove(MessageType::SoundSetChange, this, &GameSoundManager::OnSoundSetChange);
  MessageHandler::Remove(MessageType::MusicSetChange, this, &GameSoundManager::OnMusicSetChange);
  subscribed_ = false;
}

void GameSoundManager::PlaySound(const std::string& path, float delay) {
  if (!isSoundOn_ || !audioControl) return;
  if (delay <= 0) {
    PlayOneShot(path);
    return;
  }
  StartCoroutine(PlayOneShot(path, delay));
}

// Only a start that goes through is recorded, so skipped calls do not extend the guard. With calls
// at 0, 15 and 25 ms, the first plays, the second is skipped, and the third plays because it is
// measured from 0.
void GameSoundManager::PlayOneShot(const std::string& path) {
  if (!audioControl) return;
  const engine::DateTime now = engine::Clock::Now();
  auto it = soundPlayTimeDic.find(path);
  const engine::DateTime last = it == soundPlayTimeDic.end() ? engine::DateTime() : it->second;
  const double sinceMs = (now - last).TotalMilliseconds();
  // Zero or negative (a clock set back) plays.
  if (sinceMs > 0 && sinceMs < kRepeatGuardMilliseconds) return;
  soundPlayTimeDic[path] = now;
  audioControl->PlayOneShot(path, 1);
}

// The path is taken by value because the coroutine outlives the caller's string. The repeat guard
// is applied when the wait ends, not when the sound was requested.
engine::Routine GameSoundManager::PlayOneShot(std::string path, float delay) {
  co_await engine::WaitSeconds(delay);
  PlayOneShot(path);
}

// The handle belongs to the waiting coroutine; a refused request returns an empty one.
engine::RoutineHandle GameSoundManager::PlayDelaySound(const std::string& path, float delay) {
  if (!isSoundOn_ || !audioControl) return {};
  return StartCoroutine(PlayOneShot(path, delay));
}

void GameSoundManager::PlayMusic(const std::string& path, float delay) {
  currentMusicPath = path;
  if (!isMusicOn_ || !audioControl) return;
  if (delay <= 0) {
    PlayMusicInternal(path);
    return;
  }
  StartCoroutine(PlayMusicAfter(path, delay));
}

engine::Routine GameSoundManager::PlayMusicAfter(std::string path, float delay) {
  co_await engine::WaitSeconds(delay);
  PlayMusicInternal(path);
}

// Neither tests the music switch nor records the path; its callers do both where needed.
void GameSoundManager::PlayMusicInternal(const std::string& path) {
  if (audioControl) audioControl->PlayMusic(path, 1);
}

void GameSoundManager::PauseMusic() {
  isPauseMusic = true;
  if (audioControl) audioControl->PauseMusic();
}

// Acts only after a PauseMusic, so a stray resume leaves the source alone.
void GameSoundManager::ResumeMusic() {
  if (!isPauseMusic) return;
  isPauseMusic = false;
  if (audioControl) audioControl->ResumeMusic();
}

void GameSoundManager::ClearClip() {
  if (audioControl) audioControl->ClearClip();
}

void GameSoundManager::SetMusicVolume(float volume) {
  if (audioControl) audioControl->SetMusicVolume(volume);
}

void GameSoundManager::OnSoundSetChange(bool on) { isSoundOn_ = on; }

// Switching on replays the recorded path. If EngineAudioControl already has it as current, only
// the unmute takes effect and the music is not restarted.
void GameSoundManager::OnMusicSetChange(bool on) {
  if (audioControl) audioControl->MusicMute(!on);
  isMusicOn_ = on;
  if (on && !currentMusicPath.empty()) PlayMusicInternal(currentMusicPath);
}

void GameSoundManager::PlayMahjongRightClickSound() {
  // PlayOneShot does not look at the sound switch, so it is tested here.
  if (isSoundOn_ && audioControl) PlayOneShot(cardRightClickSound);
}

void GameSoundManager::PlayMahjongFirstClickSound() {
  if (isSoundOn_ && audioControl) PlayOneShot(cardClickSound);
}

void GameSoundManager::PlayLevelBgmSound(bool /*isPlayPage*/) {
  // Recorded before the switch is tested, so the level music can start when the player turns music
  // on later.
  currentMusicPath = levelGameBgm;
  if (isMusicOn_ && audioControl) PlayMusicInternal(currentMusicPath);
  SetMusicVolume(0.6f);
}

}  // namespace ScriptsCode::Manager
