#pragma once
// Audio clips: the bytes of one sound file and what we know of it. Loaded by
// path through Resources (".wav", ".ogg" under the asset root) and shared by
// shared_ptr. A backend may hang its decoded form on the clip (backendData);
// it lives and dies with the clip.
#include <memory>
#include <string>

namespace engine {

class AudioClip {
public:
  AudioClip() = default;
  AudioClip(std::string clipName, float lengthSeconds) : name(std::move(clipName)), length_(lengthSeconds) {}

  std::string name;
  std::string path;   // the file it came from (empty for made-up clips)
  std::string bytes;  // the file's bytes

  // Seconds; 0 when the format's length is not read (Ogg), which a simulated backend treats as instant.
  float length() const { return length_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }

  // Reads a file's bytes. WAV headers give the length; a broken WAV logs and gives null.
  static std::shared_ptr<AudioClip> FromBytes(const std::string& name, const std::string& filePath, std::string bytes);
  static void RegisterAssetKind();

  // Backend-owned decoded data (an SDL_mixer chunk, for one).
  mutable std::shared_ptr<void> backendData;

private:
  float length_ = 0;
  int frequency_ = 0;
  int channels_ = 0;
};

}  // namespace engine
