/*
 * Plays effects and music through two audio sources that Init adds to a given object. Clips are
 * loaded through the resource manager on first use and kept in one cache for effects and one for
 * music. Starting a new track goes through a fade that swaps the clip at its quiet point. The
 * stored default music volume is the goal of fades in, and what resuming restores. Until Init has
 * run, or once the sources are gone, playback calls do nothing audible.
 */
#include "runtime/audio/EngineAudioControl.h"

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/io/Resources.h"
#include "runtime/assets/GameResourceManager.h"

namespace ScriptsCode::Manager {

void EnsureClipKind() {
  // The engine registers the clip kind from a static initialiser, which a
  // static library may leave unlinked; registering here pulls it in.
  if (!engine::Resources::IsKindRegistered<engine::AudioClip>()) engine::AudioClip::RegisterAssetKind();
}

namespace {
// A volume tween of one source; it dies with the source's object.
std::shared_ptr<engine::Tween> FadeTo(engine::AudioSource* source, float volume, float seconds) {
  // The callbacks hold a Ref instead of the raw pointer, so a step that runs after the source is
  // gone reads 0 and writes nothing.
  engine::Ref<engine::AudioSource> ref(source);
  auto tween = engine::TweenManager::To<float>(
      [ref] { return ref ? ref->volume() : 0.f; },
      [ref](float v) {
        if (ref) ref->SetVolume(v);
      },
      volume, seconds);
  tween->SetTarget(source->gameObject());
  return tween;
}
}  // namespace

void EngineAudioControl::Init(engine::GameObject* obj) {
  EnsureClipKind();
  if (!obj) {
    engine::Debug::LogError("[EngineAudioControl] Init without an object");
    return;
  }
  // Two sources, because loop, mute, volume and pitch are set per source: the pitch of an effect
  // must not bend the music.
  engine::AudioSource* effects = obj->AddComponent<engine::AudioSource>();
  effects->SetLoop(false);
  effects->SetMute(false);
  effects->SetVolume(1);
  engine::AudioSource* music = obj->AddComponent<engine::AudioSource>();
  music->SetLoop(true);
  music->SetMute(false);
  music->SetVolume(defaultMusicVolume);
  audioSource = effects;
  musicSource = music;
  // Sizes the tables in advance; it does not limit how many clips they hold.
  audioClipsDic.reserve(128);
  musicClipsDic.reserve(8);
  // Kept so that ResumeMusic can put the audio system back to this state.
  audioConfiguration = engine::Audio::GetConfiguration();
}

std::shared_ptr<engine::AudioClip> EngineAudioControl::ClipFor(ClipMap& cache, const std::string& path) {
  auto it = cache.find(path);
  if (it != cache.end()) return it->second;
  // Stored also when there is none: a failed path is never loaded (or logged) again.
  std::shared_ptr<engine::AudioClip> clip = GameResourceManager::I()->Load<engine::AudioClip>(path);
  cache.emplace(path, clip);
  return clip;
}

void EngineAudioControl::PlayOneShot(const std::string& path, float pitch) {
  std::shared_ptr<engine::AudioClip> clip = ClipFor(audioClipsDic, path);
  engine::AudioSource* effects = audioSource.get();
  if (!clip || !effects) return;
  effects->SetPitch(pitch);
  effects->PlayOneShot(clip);
}

void EngineAudioControl::PlayMusic(const std::string& path, float pitch) {
  // Asking for the current track again neither restarts it nor applies a new pitch. ClearClip
  // empties the stored path, so the same track can be started afresh after it.
  if (path == curMusicPath) return;
  curMusicPath = path;
  std::shared_ptr<engine::AudioClip> clip = ClipFor(musicClipsDic, path);
  engine::AudioSource* music = musicSource.get();
  if (!clip || !music) return;
  music->SetPitch(pitch);
  MusicFade(clip);
}

// Fades already running are not stopped: they drive the same volume alongside.
void EngineAudioControl::MusicFade(const std::shared_ptr<engine::AudioClip>& clip) {
  engine::AudioSource* music = musicSource.get();
  if (!music) return;
  auto sequence = engine::TweenManager::CreateSequence();
  sequence->SetTarget(music->gameObject());
  // With music playing, the sequence is fade out, swap, fade in, taking two fade lengths. From
  // silence the swap comes first and only the fade in takes time.
  if (music->isPlaying()) sequence->Append(FadeTo(music, 0, kFadeSeconds));
  engine::Ref<engine::AudioSource> ref(music);
  // The swap runs later, so the lambda shares ownership of the clip and checks the source again.
  sequence->AppendCallback([ref, clip] {
    engine::AudioSource* source = ref.get();
    if (!source) return;
    source->Stop();
    source->SetClip(clip);
    // While muted, the clip is put in place but not started; MusicMute(false) plays it.
    if (!source->mute()) {
      source->Play();
      engine::Debug::Log("Play Music : " + (clip ? clip->name : std::string()));
    }
  });
  // The goal is the default volume at the time the sequence is built; a later change does not
  // reach this tween.
  sequence->Append(FadeTo(music, defaultMusicVolume, kFadeSeconds));
}

void EngineAudioControl::MusicMute(bool mute) {
  engine::AudioSource* music = musicSource.get();
  if (!music) return;
  music->SetMute(mute);
  if (mute) {
    music->Pause();
    return;
  }
  music->Play();
  // Set to 0 before the tween is made, so that the music rises from silence.
  music->SetVolume(0);
  FadeTo(music, defaultMusicVolume, kFadeSeconds);
}

void EngineAudioControl::PauseMusic() {
  engine::AudioSource* music = musicSource.get();
  engine::AudioSource* effects = audioSource.get();
  if (!music || !effects) return;
  defaultMusicVolume = music->volume();
  defaultAudioVolume = effects->volume();
  music->Pause();
}

void EngineAudioControl::ResumeMusic() {
  engine::AudioSource* music = musicSource.get();
  engine::AudioSource* effects = audioSource.get();
  if (!music || !effects) return;
  // Leaves before the reset below, so music that is muted or still running does not cause the
  // audio system to be reset.
  if (music->mute() || music->isPlaying()) return;
  engine::Audio::Reset(audioConfiguration);
  music->SetVolume(defaultMusicVolume);
  music->Play();
  effects->SetVolume(defaultAudioVolume);
}

void EngineAudioControl::SetMusicVolume(float volume) {
  // Stored even without a source: Init applies it to the music source it creates, and later fades
  // in aim for it.
  defaultMusicVolume = volume;
  if (auto* music = musicSource.get()) music->SetVolume(volume);
}

void EngineAudioControl::ClearClip() {
  curMusicPath.clear();
  if (auto* music = musicSource.get()) {
    music->SetClip(nullptr);
    music->Stop();
  }
}

}  // namespace ScriptsCode::Manager
