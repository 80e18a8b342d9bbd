/*
 * Plays clips as SDL_mixer chunks, one mixer channel per voice. Play takes the clip's cached chunk
 * or decodes it, starts it on a free channel and writes the new voice id into channelOwner_. Later
 * calls look the voice up by id and touch the channel only while it is still the owner, so an old
 * id cannot disturb a newer sound on a reused channel. Ended voices stay in voices_ until a later
 * Play reaps them or the device closes.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kChannels = 32;
constexpr const char* kDummyDriver = "dummy";

// Scales 0..1 to the mixer's whole-number range, whose top is 128: 0.5 gives 64, and 1.7 is
// clamped to 128.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const AudioConfiguration& config) {
  // The constructor is private, so std::make_unique could not call it. If opening fails, the
  // destructor finds open_ false and closes nothing.
  std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
  if (!b->OpenDevice(config)) return nullptr;
  return b;
}

SdlAudioBackend::~SdlAudioBackend() { CloseDevice(); }

bool SdlAudioBackend::OpenDevice(const AudioConfiguration& config) {
  std::string why;
  if (OpenOnDriver(config, why)) return true;
  const char* asked = SDL_GetHint(SDL_HINT_AUDIODRIVER);
  // With the dummy driver already asked for, a second try would only repeat the same failure.
  if (asked && std::string(asked) == kDummyDriver) {
    Debug::LogError("[SdlAudioBackend] no audio: " + why);
    return false;
  }
  // A machine without sound (a server, a virtual display) still runs the
  // game: the dummy driver takes the voices and plays nothing.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, kDummyDriver, SDL_HINT_OVERRIDE);
  std::string dummyWhy;
  if (!OpenOnDriver(config, dummyWhy)) {
    Debug::LogError("[SdlAudioBackend] no audio: " + why + "; the dummy driver failed too: " + dummyWhy);
    return false;
  }
  Debug::LogWarning("[SdlAudioBackend] no audio device (" + why + "); playing silently on SDL's dummy driver");
  return true;
}

bool SdlAudioBackend::OpenOnDriver(const AudioConfiguration& config, std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(config.sampleRate, MIX_DEFAULT_FORMAT, config.channels, config.dspBufferSize) != 0) {
    why = std::string("cannot open the audio device: ") + Mix_GetError();
    // Undoes the steps that worked. SDL chooses its driver when the audio subsystem starts, so a
    // retry on the dummy driver needs it shut down first.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kChannels);
  // 0 marks a channel without an owner; voice ids start at 1.
  channelOwner_.assign(kChannels, 0);
  open_ = true;
  return true;
}

void SdlAudioBackend::CloseDevice() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  voices_.clear();  // frees the chunks after the channels are halted
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

void SdlAudioBackend::ApplyConfiguration(const AudioConfiguration& config) {
  // Reopening drops what plays; the game re-applies the configuration only on resume.
  CloseDevice();
  // next_ is not reset, so ids handed out before the reopening match no new voice and calls with
  // them do nothing.
  OpenDevice(config);
}

// Decodes a clip once and caches the chunk on it; later plays share that chunk. Empty or
// undecodable bytes give null, and a failure is not cached, so the next play tries again.
std::shared_ptr<void> SdlAudioBackend::ChunkOf(const AudioClip& clip) {
  if (clip.backendData) return clip.backendData;
  if (clip.bytes.empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes.data(), static_cast<int>(clip.bytes.size()));
  // The 1 makes the mixer close rw itself, also when decoding fails.
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    Debug::LogError("[SdlAudioBackend] cannot decode " + clip.path + ": " + Mix_GetError());
    return nullptr;
  }
  clip.backendData = std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
  return clip.backendData;
}

SdlAudioBackend::Voice* SdlAudioBackend::Find(VoiceId voice) {
  for (auto& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}
const SdlAudioBackend::Voice* SdlAudioBackend::Find(VoiceId voice) const {
  for (auto& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

bool SdlAudioBackend::Owns(const Voice& v) const {
  // The range test comes first because a voice without a channel holds -1.
  return v.channel >= 0 && v.channel < static_cast<int>(channelOwner_.size()) && channelOwner_[v.channel] == v.id;
}

void SdlAudioBackend::Reap() {
  // Paused voices are kept without asking the mixer, since they may be resumed.
  std::erase_if(voices_, [this](const Voice& v) { return !Owns(v) || (!v.paused && !Mix_Playing(v.channel)); });
}

VoiceId SdlAudioBackend::Play(const VoiceRequest& request) {
  if (!open_ || !request.clip) return 0;
  if (request.pitch != 1 && !pitchNoted_) {
    pitchNoted_ = true;
    Debug::Log("[SdlAudioBackend] pitch is kept but not applied: the mixer plays every sound at pitch 1");
  }
  std::shared_ptr<void> chunk = ChunkOf(*request.clip);
  if (!chunk) return 0;
  // Must run before a channel is picked: an ended voice whose channel had just been reused would
  // still own it and seem to be playing.
  Reap();
  int channel = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(chunk.get()), request.loop ? -1 : 0);
  if (channel < 0) {
    // Every channel busy: make room once, then give up quietly.
    Mix_AllocateChannels(static_cast<int>(channelOwner_.size()) * 2);
    // Kept as long as the mixer's channel list, since channel numbers index it: 32 entries become
    // 64, the new ones unowned.
    channelOwner_.resize(channelOwner_.size() * 2, 0);
    channel = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(chunk.get()), request.loop ? -1 : 0);
    if (channel < 0) return 0;
  }
  // A channel keeps the volume of its previous sound, so it is set for each new voice.
  Mix_Volume(channel, MixVolume(request.volume));
  Voice v;
  v.id = next_++;
  v.channel = channel;
  v.chunk = std::move(chunk);
  v.loop = request.loop;
  v.startTicks = SDL_GetTicks();
  v.length = request.clip->length();
  channelOwner_[channel] = v.id;
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

void SdlAudioBackend::Stop(VoiceId voice) {
  Voice* v = Find(voice);
  if (!v || !Owns(*v)) return;
  Mix_HaltChannel(v->channel);
  // From here on Owns is false for this voice, which makes other calls on its id harmless; Reap
  // drops the entry later.
  channelOwner_[v->channel] = 0;
}

void SdlAudioBackend::Pause(VoiceId voice) {
  Voice* v = Find(voice);
  if (!v || !Owns(*v) || v->paused) return;
  Mix_Pause(v->channel);
  v->paused = true;
}

void SdlAudioBackend::Resume(VoiceId voice) {
  Voice* v = Find(voice);
  if (!v || !Owns(*v) || !v->paused) return;
  Mix_Resume(v->channel);
  v->paused = false;
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
  Voice* v = Find(voice);
  if (v && Owns(*v)) Mix_Volume(v->channel, MixVolume(volume));
}

void SdlAudioBackend::SetPitch(VoiceId voice, float pitch) {
  (void)voice;
  if (pitch != 1 && !pitchNoted_) {
    pitchNoted_ = true;
    Debug::Log("[SdlAudioBackend] pitch is kept but not applied: the mixer plays every sound at pitch 1");
  }
}

void SdlAudioBackend::SetLoop(VoiceId voice, bool loop) {
  // A mixer channel's loop count is fixed at play time; a change applies at the next play.
  if (Voice* v = Find(voice)) v->loop = loop;
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  // Mix_Playing also counts a paused channel as playing, hence the separate test of paused.
  return v && Owns(*v) && !v->paused && Mix_Playing(v->channel);
}

float SdlAudioBackend::Time(VoiceId voice) const {
  const Voice* v = Find(voice);
  if (!v || !Owns(*v)) return 0;
  float t = static_cast<float>(SDL_GetTicks() - v->startTicks) / 1000.f;
  // A looping 2 s clip reports 1 s after 5 s. With an unknown length of 0 the time simply keeps
  // growing.
  if (v->loop && v->length > 0) t = std::fmod(t, v->length);
  return t;
}

}  // namespace engine
