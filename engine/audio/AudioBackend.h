#pragma once
// Where sounds go. AudioSource talks to the one current backend through
// voices (one playing instance of a clip). Backends: the null one (default;
// voices play for their clip's length on the engine clock and are heard by
// nobody), the recording one (tests read what played), and SDL_mixer
// (engine/audio/sdl, linked by the app only).
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = int;  // 0: no voice

struct VoiceRequest {
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;  // already 0 for a muted source
  float pitch = 1;
  bool loop = false;
  bool oneShot = false;
  std::string source;  // the source object's path, for logs and tests
};

struct AudioConfiguration {
  int sampleRate = 48000;
  int channels = 2;
  int dspBufferSize = 1024;
  bool operator==(const AudioConfiguration&) const = default;
};

class AudioBackend {
public:
  virtual ~AudioBackend() = default;
  virtual VoiceId Play(const VoiceRequest& request) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetPitch(VoiceId voice, float pitch) = 0;
  virtual void SetLoop(VoiceId voice, bool loop) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;  // paused voices are not playing
  virtual float Time(VoiceId voice) const = 0;      // seconds into the clip
  virtual void ApplyConfiguration(const AudioConfiguration& config) { (void)config; }
};

// Voices timed on the engine clock (unscaled), heard by nobody.
class NullAudioBackend : public AudioBackend {
public:
  VoiceId Play(const VoiceRequest& request) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void SetLoop(VoiceId voice, bool loop) override;
  bool IsPlaying(VoiceId voice) const override;
  float Time(VoiceId voice) const override;

protected:
  struct Voice {
    VoiceId id = 0;
    VoiceRequest request;
    double startedAt = 0;  // unscaled engine time
    double pausedAt = -1;  // -1 when not paused
    double pausedFor = 0;
    bool stopped = false;
  };
  const Voice* Find(VoiceId voice) const;
  Voice* Find(VoiceId voice);
  std::vector<Voice> voices_;
  VoiceId next_ = 1;
};

// What the recording backend saw, in order.
struct AudioRecord {
  enum class Kind { Play, Stop, Pause, Resume, Volume, Pitch, Loop };
  Kind kind = Kind::Play;
  VoiceId voice = 0;
  std::string clip;
  std::string source;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool oneShot = false;
  int frame = 0;  // Time::frameCount() when it happened
};

class RecordingAudioBackend : public NullAudioBackend {
public:
  VoiceId Play(const VoiceRequest& request) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void SetLoop(VoiceId voice, bool loop) override;

  const std::vector<AudioRecord>& records() const { return records_; }
  // The plays of a clip (by name), in order.
  std::vector<AudioRecord> PlaysOf(const std::string& clip) const;
  // Voices playing now with a volume above 0.
  int AudibleCount() const;
  void Clear() { records_.clear(); }

private:
  void Note(AudioRecord::Kind kind, VoiceId voice);
  std::vector<AudioRecord> records_;
};

// The current backend (the null one until another is set).
class Audio {
public:
  static AudioBackend& backend();
  // Takes ownership; null puts the null backend back. Returns the backend set.
  static AudioBackend& SetBackend(std::unique_ptr<AudioBackend> backend);
  // Installs a fresh recording backend and returns it (tests).
  static RecordingAudioBackend& UseRecording();
  static AudioConfiguration GetConfiguration();
  // Applies an output configuration (the SDL backend reopens its device).
  static void Reset(const AudioConfiguration& config);
};

}  // namespace engine
