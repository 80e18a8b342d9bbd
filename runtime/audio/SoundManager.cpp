/*
 * Plays clips through four audio sources on one object. Effects are collected in two queues during
 * a frame and handed to their sources in Update, while single sounds and music start at once on
 * their own source. The loading variants fetch a clip by path and pass it to the same basic play
 * methods, so the checks for mute, null and repeats sit in one place. Awake has to run first,
 * since the calls do nothing useful without the sources it adds.
 */
#include "runtime/audio/SoundManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Waits.h"
#include "runtime/assets/AddressableManager.h"
#include "runtime/audio/EngineAudioControl.h"

namespace ZelmoCoreEx::Sound {

void SoundManager::Awake() {
  // Registers the clip loader before a later call asks Resources for a clip by path.
  ScriptsCode::Manager::EnsureClipKind();
  engine::GameObject* host = gameObject();
  mMusicAudioSource_ = host->AddComponent<engine::AudioSource>();
  mSoundAudioSource_ = host->AddComponent<engine::AudioSource>();
  mSoundAudioSourceNoTimeScale_ = host->AddComponent<engine::AudioSource>();
  mSingleAudioSource_ = host->AddComponent<engine::AudioSource>();
}

// Compares clip pointers, not paths or contents. Queuing A, B, A within one frame leaves A, B. The
// linear search suits the few clips a frame collects.
void SoundManager::Queue(std::vector<ClipPtr>& set, const ClipPtr& clip) {
  if (std::find(set.begin(), set.end(), clip) == set.end()) set.push_back(clip);
}

void SoundManager::PlayQueue(std::vector<ClipPtr>& set, engine::AudioSource* source) {
  if (set.empty()) return;
  std::vector<ClipPtr> clips;
  // Swapping empties the queue before anything plays, so it is cleared even without a source, and
  // a clip queued during playback waits for the next Update. The local vector keeps the clips
  // alive through the loop.
  clips.swap(set);
  if (!source) return;
  for (const ClipPtr& clip : clips) source->PlayOneShot(clip);
}

void SoundManager::Update() {
  // Returns before the queues are swapped out, so clips queued before the mute are played after it
  // ends.
  if (mSoundMute_) return;
  PlayQueue(mSoundSet_, mSoundAudioSource_.get());
  PlayQueue(mSoundSetNoTimeScale_, mSoundAudioSourceNoTimeScale_.get());
}

void SoundManager::PlaySound(const ClipPtr& ac, bool effectByTimeScale) {
  // A null clip stops here, so the loading variants can pass on their result unchecked and the
  // queues hold no nulls.
  if (mSoundMute_ || !ac) return;
  Queue(effectByTimeScale ? mSoundSet_ : mSoundSetNoTimeScale_, ac);
}

void SoundManager::PlaySoundFromResources(const std::string& path, bool effectByTimeScale) {
  PlaySound(engine::Resources::Load<engine::AudioClip>(path), effectByTimeScale);
}

void SoundManager::PlaySoundFromAB(const std::string& path, bool effectByTimeScale) {
  PlaySound(AddressableManager::GetInstance()->LoadAsset<engine::AudioClip>(path), effectByTimeScale);
}

// Sets both effect sources together, which is why GetSoundVolume can read just one of them. The
// single source keeps its own volume.
void SoundManager::SetSoundVolume(float vol) {
  if (auto* s = mSoundAudioSource_.get()) s->SetVolume(vol);
  if (auto* s = mSoundAudioSourceNoTimeScale_.get()) s->SetVolume(vol);
}

float SoundManager::GetSoundVolume() const {
  auto* s = mSoundAudioSource_.get();
  return s ? s->volume() : 0.f;
}

// The flag stops new effects and single sounds from starting, while disabling the sources acts on
// the two effect sources themselves.
void SoundManager::SetSoundMute(bool m) {
  mSoundMute_ = m;
  if (auto* s = mSoundAudioSource_.get()) s->SetEnabled(!m);
  if (auto* s = mSoundAudioSourceNoTimeScale_.get()) s->SetEnabled(!m);
}

void SoundManager::PlaySingleSound(const ClipPtr& ac, bool loop) {
  engine::AudioSource* single = mSingleAudioSource_.get();
  // All checks come before Stop, so a refused call leaves the current single sound playing.
  if (mSoundMute_ || !ac || !single) return;
  single->Stop();
  single->SetClip(ac);
  single->SetLoop(loop);
  single->Play();
}

void SoundManager::PlaySingleSoundFromResources(const std::string& path, bool loop) {
  PlaySingleSound(engine::Resources::Load<engine::AudioClip>(path), loop);
}

void SoundManager::PlaySingleSoundFromAB(const std::string& path, bool loop) {
  PlaySingleSound(AddressableManager::GetInstance()->LoadAsset<engine::AudioClip>(path), loop);
}

void SoundManager::StopSingleSound() {
  if (auto* single = mSingleAudioSource_.get()) {
    single->Stop();
    single->SetClip(nullptr);
  }
}

void SoundManager::PlayMusic(const ClipPtr& ac, bool loop) {
  engine::AudioSource* music = mMusicAudioSource_.get();
  // Asking for the clip already set changes nothing, not even its loop flag, so repeated requests
  // do not restart the music.
  if (!ac || !music || music->clip() == ac) return;
  music->SetClip(ac);
  music->SetLoop(loop);
  music->Play();
}

void SoundManager::PlayMusicFromResources(const std::string& path, bool loop) {
  PlayMusic(engine::Resources::Load<engine::AudioClip>(path), loop);
}

void SoundManager::PlayMusicFromAB(const std::string& path) {
  PlayMusic(AddressableManager::GetInstance()->LoadAsset<engine::AudioClip>(path), true);
}

void SoundManager::PlayMusicAsyncFormResources(const std::string& path, bool loop) {
  engine::Debug::Log("[SoundManager] PlayMusicAsyncFormResources " + path);
  StartCoroutine(PlayMusicAsyncFormResourcesByCoroutine(path, loop));
}

// The coroutine keeps its own copy of path and holds the request until it is done. Music is
// started when its load finishes, so with two loads under way the one that finishes last sets the
// clip.
engine::Routine SoundManager::PlayMusicAsyncFormResourcesByCoroutine(std::string path, bool loop) {
  std::shared_ptr<engine::ResourceRequest<engine::AudioClip>> request = engine::Resources::LoadAsync<engine::AudioClip>(path);
  engine::Debug::Log("[SoundManager] loading music " + path);
  // By reference: see the note on co_await temporaries in AddressableManager.
  co_await engine::WaitUntil([&request] { return request->isDone(); });
  engine::Debug::Log("[SoundManager] music loaded " + path);
  // A null asset is ignored by PlayMusic, so the music already set stays.
  PlayMusic(request->asset(), loop);
}

void SoundManager::PauseMusic() {
  if (auto* music = mMusicAudioSource_.get()) music->Pause();
}

void SoundManager::StopMusic() {
  if (auto* music = mMusicAudioSource_.get()) {
    // Clearing the clip matters as well as stopping: PlayMusic skips a clip that is still set, so
    // without this the same music could not be started again.
    music->Stop();
    music->SetClip(nullptr);
  }
}

void SoundManager::SetMusicVolume(float vol) {
  if (auto* music = mMusicAudioSource_.get()) music->SetVolume(vol);
}

float SoundManager::GetMusicVolume() const {
  auto* music = mMusicAudioSource_.get();
  return music ? music->volume() : 0.f;
}

void SoundManager::SetMusicMute(bool m) {
  mMusicMute_ = m;
  if (auto* music = mMusicAudioSource_.get()) music->SetEnabled(!m);
}

}  // namespace ZelmoCoreEx::Sound
