/*
 * Decodes integers and strings from a ByteStream, moving its position forward with each read.
 * Integers are assembled byte by byte in either byte order, while strings go through ReadFully and
 * then SanitizeUtf8, so text handed out is valid UTF-8. Fields must be read in the order they were
 * written, since the reader itself has no way back.
 */
#include "runtime/animation/ZelmoBinaryReader.h"

#include <algorithm>
#include <cstring>

#include "engine/text/Utf8.h"

namespace ZelmoCoreEx {

int MemoryByteStream::Read(uint8_t* buffer, int offset, int count) {
  if (count <= 0 || position_ >= bytes_.size()) return 0;
  const size_t n = std::min(static_cast<size_t>(count), bytes_.size() - position_);
  std::memcpy(buffer + offset, bytes_.data() + position_, n);
  position_ += n;
  return static_cast<int>(n);
}

// A byte past the end is -1, which sets every bit from its place upward.
uint32_t ZelmoBinaryReader::Big(int bytes) {
  uint32_t v = 0;
  // For example, ReadJInt16 on 0x12 and then the end computes 0x1200 | 0xFFFFFFFF, which is -1.
  for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<uint32_t>(static_cast<int32_t>(input->ReadByte()));
  return v;
}

uint32_t ZelmoBinaryReader::Little(int bytes) {
  uint32_t v = 0;
  // Bytes already read keep their low bits: 0x34 and then the end gives 0xFFFFFF34, which
  // ReadInt16 narrows to -204.
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(static_cast<int32_t>(input->ReadByte())) << (8 * i);
  return v;
}

void ZelmoBinaryReader::ReadBytes(std::vector<uint8_t>& arr) {
  const int count = static_cast<int>(std::min<size_t>(arr.size(), INT32_MAX));
  if (input->Read(arr.data(), 0, count) <= 0) {
    throw EndOfDataError("end of data: a run of " + std::to_string(arr.size()) + " bytes found nothing");
  }
}

void ZelmoBinaryReader::ReadFully(uint8_t* buffer, int offset, int length) {
  // A stream may deliver less than asked, so the loop moves offset on by what came; a length of 0
  // reads nothing and succeeds.
  while (length > 0) {
    const int n = input->Read(buffer, offset, length);
    if (n <= 0) throw EndOfDataError("end of data: " + std::to_string(length) + " bytes missing");
    offset += n;
    length -= n;
  }
}

std::string ZelmoBinaryReader::ReadStringUTF() {
  const int16_t length = ReadJInt16();
  if (length < 0) throw ClipDataError("string length " + std::to_string(length) + " is negative");
  // Short strings reuse chars, which the next one overwrites; that is fine because SanitizeUtf8
  // returns its own copy.
  if (length <= static_cast<int16_t>(chars.size())) {
    ReadFully(chars.data(), 0, length);
    return SanitizeUtf8({chars.data(), static_cast<size_t>(length)});
  }
  std::vector<uint8_t> buffer(static_cast<size_t>(length));
  ReadFully(buffer.data(), 0, length);
  return SanitizeUtf8(buffer);
}

std::string SanitizeUtf8(std::span<const uint8_t> s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const uint8_t c = s[i];
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    int need = 0;
    uint8_t lo = 0x80, hi = 0xBF;  // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
      need = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      need = 2;
      if (c == 0xE0) lo = 0xA0;  // no overlong forms
      if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      need = 3;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
    } else {
      // A stray continuation byte, 0xC0, 0xC1 or anything above 0xF4 cannot start a sequence, so
      // it is replaced alone.
      engine::AppendUtf8(out, 0xFFFD);
      ++i;
      continue;
    }
    size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < need; ++k, ++j) {
      const uint8_t first = k == 0 ? lo : 0x80, last = k == 0 ? hi : 0xBF;
      if (j >= s.size() || s[j] < first || s[j] > last) {
        ok = false;
        break;
      }
    }
    if (ok) {
      out.append(reinterpret_cast<const char*>(s.data() + i), j - i);
    } else {
      engine::AppendUtf8(out, 0xFFFD);  // the valid start so far is one replacement
    }
    // On failure j rests on the offending byte, which is then examined afresh: E2 82 41 gives one
    // U+FFFD followed by "A".
    i = j;
  }
  return out;
}

}  // namespace ZelmoCoreEx
