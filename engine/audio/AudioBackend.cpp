/*
 * Keeps the one current audio backend and implements two that make no sound: one that only does
 * the timekeeping of voices, and one that adds a log of calls on top. No voice is advanced per
 * frame; Time and IsPlaying work out their answer when asked, from the start time, the pauses and
 * the clock. The recording backend lets its base class act first, then logs the voice as it stands
 * after the call. A StateReset hook puts the null backend and the default configuration back.
 */
#include "engine/audio/AudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/core/StateReset.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
double Now() { return static_cast<double>(Time::unscaledTime()); }

struct AudioState {
  std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
  AudioConfiguration config;
};
// Built on first use, so static initialisers elsewhere can call in before this file's own have
// run. The backend pointer is never null: it starts as the null backend, and both the reset and
// SetBackend put an object in.
AudioState& S() {
  static AudioState s;
  return s;
}
const bool kResetRegistered = [] {
  StateReset::Add("Audio", [] {
    S().backend = std::make_unique<NullAudioBackend>();
    S().config = {};
  });
  return true;
}();
}  // namespace

// ---------------------------------------------------------------------------
// Null

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
  for (auto& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}
NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
  for (auto& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

VoiceId NullAudioBackend::Play(const VoiceRequest& request) {
  // Time and IsPlaying dereference the clip unchecked, so no voice may be stored without one.
  if (!request.clip) return 0;
  // Forget voices that can no longer be asked about usefully.
  std::erase_if(voices_, [this](const Voice& v) { return v.stopped || (!v.request.loop && v.pausedAt < 0 && !IsPlaying(v.id)); });
  Voice v;
  // Ids count up and are not handed out again when a voice is forgotten, so an old id finds
  // nothing instead of a newer voice.
  v.id = next_++;
  v.request = request;
  v.startedAt = Now();
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

void NullAudioBackend::Stop(VoiceId voice) {
  if (Voice* v = Find(voice)) v->stopped = true;
}
void NullAudioBackend::Pause(VoiceId voice) {
  // A second Pause keeps the first pausedAt, so Resume adds the whole pause to pausedFor.
  if (Voice* v = Find(voice); v && v->pausedAt < 0 && !v->stopped) v->pausedAt = Now();
}
void NullAudioBackend::Resume(VoiceId voice) {
  if (Voice* v = Find(voice); v && v->pausedAt >= 0) {
    v->pausedFor += Now() - v->pausedAt;
    v->pausedAt = -1;
  }
}
void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (Voice* v = Find(voice)) v->request.volume = volume;
}
void NullAudioBackend::SetPitch(VoiceId voice, float pitch) {
  if (Voice* v = Find(voice)) v->request.pitch = pitch;
}
void NullAudioBackend::SetLoop(VoiceId voice, bool loop) {
  if (Voice* v = Find(voice)) v->request.loop = loop;
}

float NullAudioBackend::Time(VoiceId voice) const {
  const Voice* v = Find(voice);
  if (!v) return 0;
  // A paused voice is measured up to pausedAt, which freezes its position. Example: started at 10,
  // paused at 12, resumed at 15, asked at 16 gives 16 - 10 - 3 = 3 seconds; looping a 2 second
  // clip, that wraps to 1.
  double end = v->pausedAt >= 0 ? v->pausedAt : Now();
  double t = end - v->startedAt - v->pausedFor;
  float len = v->request.clip->length();
  if (v->request.loop && len > 0) t = std::fmod(t, static_cast<double>(len));
  return static_cast<float>(std::max(0.0, t));
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  if (!v || v->stopped || v->pausedAt >= 0) return false;
  float len = v->request.clip->length();
  // Comes before the loop test, so a looping clip without length does not count as playing for
  // ever.
  if (len <= 0) return false;
  if (v->request.loop) return true;
  return Now() - v->startedAt - v->pausedFor < len;
}

// ---------------------------------------------------------------------------
// Recording

void RecordingAudioBackend::Note(AudioRecord::Kind kind, VoiceId voice) {
  AudioRecord r;
  r.kind = kind;
  r.voice = voice;
  // An id that is no longer known still gets a record, with the clip and source left empty.
  if (const Voice* v = Find(voice)) {
    r.clip = v->request.clip ? v->request.clip->name : std::string();
    r.source = v->request.source;
    r.volume = v->request.volume;
    r.pitch = v->request.pitch;
    r.loop = v->request.loop;
    r.oneShot = v->request.oneShot;
  }
  r.frame = Time::frameCount();
  records_.push_back(std::move(r));
}

VoiceId RecordingAudioBackend::Play(const VoiceRequest& request) {
  VoiceId id = NullAudioBackend::Play(request);
  if (id) Note(AudioRecord::Kind::Play, id);
  return id;
}
void RecordingAudioBackend::Stop(VoiceId voice) {
  // The base class only marks the voice as stopped, so Note can still find it and fill in its
  // details.
  NullAudioBackend::Stop(voice);
  Note(AudioRecord::Kind::Stop, voice);
}
void RecordingAudioBackend::Pause(VoiceId voice) {
  NullAudioBackend::Pause(voice);
  Note(AudioRecord::Kind::Pause, voice);
}
void RecordingAudioBackend::Resume(VoiceId voice) {
  NullAudioBackend::Resume(voice);
  Note(AudioRecord::Kind::Resume, voice);
}
void RecordingAudioBackend::SetVolume(VoiceId voice, float volume) {
  NullAudioBackend::SetVolume(voice, volume);
  Note(AudioRecord::Kind::Volume, voice);
}
void RecordingAudioBackend::SetPitch(VoiceId voice, float pitch) {
  NullAudioBackend::SetPitch(voice, pitch);
  Note(AudioRecord::Kind::Pitch, voice);
}
void RecordingAudioBackend::SetLoop(VoiceId voice, bool loop) {
  NullAudioBackend::SetLoop(voice, loop);
  Note(AudioRecord::Kind::Loop, voice);
}

std::vector<AudioRecord> RecordingAudioBackend::PlaysOf(const std::string& clip) const {
  std::vector<AudioRecord> out;
  for (auto& r : records_)
    if (r.kind == AudioRecord::Kind::Play && r.clip == clip) out.push_back(r);
  return out;
}

int RecordingAudioBackend::AudibleCount() const {
  int n = 0;
  for (auto& v : voices_)
    if (IsPlaying(v.id) && v.request.volume > 0) ++n;
  return n;
}

// ---------------------------------------------------------------------------
// Audio

AudioBackend& Audio::backend() { return *S().backend; }

AudioBackend& Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  S().backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  return *S().backend;
}

RecordingAudioBackend& Audio::UseRecording() {
  auto rec = std::make_unique<RecordingAudioBackend>();
  // Taken before the move empties rec. The reference is good until the next SetBackend or state
  // reset destroys the backend.
  RecordingAudioBackend& ref = *rec;
  SetBackend(std::move(rec));
  return ref;
}

AudioConfiguration Audio::GetConfiguration() { return S().config; }

void Audio::Reset(const AudioConfiguration& config) {
  S().config = config;
  S().backend->ApplyConfiguration(config);
}

}  // namespace engine
