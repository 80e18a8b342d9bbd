#pragma once
// The SDL2_mixer backend: every voice (music included) is a chunk on a mixer
// channel, so any number of sources play at once. Owns the audio device while
// it lives. Pitch is kept but not applied (the mixer has no per-channel
// pitch): the first voice asked for another pitch logs that once.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
  // Opens the device. When the machine has none, opens SDL's dummy driver
  // instead, with one warning; when that fails too, logs and gives null
  // (the caller keeps the null backend).
  static std::unique_ptr<SdlAudioBackend> Open(const AudioConfiguration& config = {});
  ~SdlAudioBackend() override;

  VoiceId Play(const VoiceRequest& request) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void SetLoop(VoiceId voice, bool loop) override;
  bool IsPlaying(VoiceId voice) const override;
  float Time(VoiceId voice) const override;
  void ApplyConfiguration(const AudioConfiguration& config) override;

private:
  SdlAudioBackend() = default;
  struct Voice {
    VoiceId id = 0;
    int channel = -1;
    std::shared_ptr<void> chunk;  // keeps the chunk alive while its channel may play it
    bool loop = false;
    bool paused = false;
    unsigned startTicks = 0;
    float length = 0;
  };
  bool OpenDevice(const AudioConfiguration& config);
  bool OpenOnDriver(const AudioConfiguration& config, std::string& why);
  void CloseDevice();
  std::shared_ptr<void> ChunkOf(const AudioClip& clip);
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  bool Owns(const Voice& v) const;
  void Reap();
  std::vector<Voice> voices_;
  std::vector<VoiceId> channelOwner_;
  VoiceId next_ = 1;
  bool open_ = false;
  bool pitchNoted_ = false;
};

}  // namespace engine
