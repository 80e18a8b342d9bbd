#pragma once
// The byte reader of our clip-animation files. Integer reads past the end of
// the data do not fail: each missing byte enters the value as -1, so a value
// with any byte missing reads with every bit set (-1, or 65535 for uint16),
// and ReadByte gives 255. Only the run reads (ReadBytes, ReadFully and so
// ReadStringUTF) fail, with EndOfDataError.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace ZelmoCoreEx {

class EndOfDataError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Input that is not a clip file: a negative count or string length.
class ClipDataError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A readable stream of bytes. The reader never closes it.
class ByteStream {
public:
  virtual ~ByteStream() = default;
  virtual int64_t Length() const = 0;
  // The next byte, or -1 at the end.
  virtual int ReadByte() = 0;
  // Up to count bytes into buffer[offset..]; how many came (0 at the end).
  virtual int Read(uint8_t* buffer, int offset, int count) = 0;
};

// A stream over bytes someone else keeps alive.
class MemoryByteStream : public ByteStream {
public:
  explicit MemoryByteStream(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  int64_t Length() const override { return static_cast<int64_t>(bytes_.size()); }
  int ReadByte() override { return position_ < bytes_.size() ? bytes_[position_++] : -1; }
  int Read(uint8_t* buffer, int offset, int count) override;
  size_t position() const { return position_; }

private:
  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
};

class ZelmoBinaryReader {
public:
  explicit ZelmoBinaryReader(ByteStream& stream) : input(&stream), chars(32) {}

  int64_t GetDataSize() const { return input->Length(); }

  uint8_t ReadByte() { return static_cast<uint8_t>(input->ReadByte()); }
  // One read request for the whole of arr from index 0: fails when it brings
  // nothing (an empty arr included); a short read keeps the rest of arr.
  void ReadBytes(std::vector<uint8_t>& arr);

  int16_t ReadJInt16() { return static_cast<int16_t>(Big(2)); }
  uint16_t ReadUJInt16() { return static_cast<uint16_t>(Big(2)); }
  int32_t ReadJInt32() { return static_cast<int32_t>(Big(4)); }
  uint32_t ReadUJInt32() { return Big(4); }
  int16_t ReadInt16() { return static_cast<int16_t>(Little(2)); }
  uint16_t ReadUInt16() { return static_cast<uint16_t>(Little(2)); }
  int32_t ReadInt32() { return static_cast<int32_t>(Little(4)); }
  uint32_t ReadUInt32() { return Little(4); }

  // An int16 byte count, then that many bytes of UTF-8 (broken sequences
  // read as U+FFFD). A negative count fails with ClipDataError.
  std::string ReadStringUTF();
  // Reads until length bytes have come; a request that brings none fails.
  void ReadFully(uint8_t* buffer, int offset, int length);

private:
  uint32_t Big(int bytes);
  uint32_t Little(int bytes);

  ByteStream* input;
  std::vector<uint8_t> chars;  // strings of up to 32 bytes are read here
};

// Valid UTF-8 as it is; each broken sequence (its longest valid-looking
// start) becomes U+FFFD.
std::string SanitizeUtf8(std::span<const uint8_t> bytes);

}  // namespace ZelmoCoreEx
