/*
 * Turns the bytes of a WAV or Ogg file into an AudioClip and registers that conversion with
 * Resources for both extensions. A WAV has its chunks read for channels, sample rate and length;
 * an Ogg is recognised by its first four bytes only, and those fields are not set here. Either way
 * the clip keeps the whole file, headers included, and input that fails the checks is logged and
 * gives null.
 */
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace engine {

namespace {
uint32_t U32(const std::string& b, size_t at) {
  // Little-endian: bytes 44 AC 00 00 (hex) give 44100. The unsigned char casts stop bytes from
  // 0x80 up being sign-extended. The caller must make sure four bytes are there.
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}
bool IsWav(const std::string& b) { return b.size() >= 12 && b.compare(0, 4, "RIFF") == 0 && b.compare(8, 4, "WAVE") == 0; }
}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromBytes(const std::string& name, const std::string& filePath, std::string bytes) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->path = filePath;
  if (IsWav(bytes)) {
    // Walk the chunks for "fmt " and "data"; sizes are checked against the file.
    uint32_t byteRate = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint32_t dataSize = 0;
    bool haveFmt = false, haveData = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
      uint32_t size = U32(bytes, at + 4);
      // Subtracting from the file size, which the loop condition keeps from going below zero,
      // avoids the overflow that adding size to at could cause.
      if (size > bytes.size() - at - 8) break;
      if (bytes.compare(at, 4, "fmt ") == 0 && size >= 16) {
        channels = U16(bytes, at + 10);
        rate = U32(bytes, at + 12);
        byteRate = U32(bytes, at + 16);
        haveFmt = true;
      } else if (bytes.compare(at, 4, "data") == 0) {
        dataSize = size;
        haveData = true;
      }
      // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
      at += 8 + size + (size & 1);
    }
    if (!haveFmt || !haveData || byteRate == 0) {
      Debug::LogError("[AudioClip] " + filePath + ": a broken WAV file (no format or data chunk)");
      return nullptr;
    }
    clip->channels_ = channels;
    clip->frequency_ = static_cast<int>(rate);
    // For example, 176400 data bytes at 88200 bytes per second last 2 seconds.
    clip->length_ = static_cast<float>(dataSize) / static_cast<float>(byteRate);
  } else if (bytes.size() < 4 || bytes.compare(0, 4, "OggS") != 0) {
    Debug::LogError("[AudioClip] " + filePath + ": neither WAV nor Ogg");
    return nullptr;
  }
  clip->bytes = std::move(bytes);
  return clip;
}

void AudioClip::RegisterAssetKind() {
  Resources::RegisterKind<AudioClip>({".wav", ".ogg"}, [](const std::string& file, const std::string& bytes) {
    std::string name = file;
    // The folder goes first, so a dot in a folder name cannot cut the name short: "v1.2/click.wav"
    // becomes "click".
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (auto dot = name.find_last_of('.'); dot != std::string::npos) name = name.substr(0, dot);
    return FromBytes(name, file, bytes);
  });
}

namespace {
const bool kKindRegistered = [] {
  AudioClip::RegisterAssetKind();
  return true;
}();
}  // namespace

}  // namespace engine
