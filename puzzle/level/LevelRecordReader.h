#pragma once
// Reads one level record from its JSON text with the simple-JSON rule: exact,
// case-sensitive keys; unknown keys ignored; absent (or null) keys keep their
// defaults. A value of the wrong type (a real or text where an int belongs, an
// int past 32 bits) is an error of the whole record, like a syntax error.
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "puzzle/level/LevelData.h"

namespace Data {

enum class ELevelRecordRead {
  Ok = 0,
  Empty = 1,          // empty (or blank) text
  ParsedNothing = 2,  // valid JSON that is not an object
  Exception = 3,      // syntax or type error; see the error texts
};

struct LevelRecordReadResult {
  ELevelRecordRead status = ELevelRecordRead::Ok;
  std::string message;        // what went wrong, for the reader's log line
  std::string exceptionType;  // written after "堆栈跟踪：" (C++ has no stack trace)
  bool ok() const { return status == ELevelRecordRead::Ok; }
};

// On anything but Ok the record is left as it was before the call.
LevelRecordReadResult ReadLevelRecord(std::string_view text, NewLevelData& out);
LevelRecordReadResult ReadLevelRecord(std::string_view text, DailyChallengeLevelData& out);

// The key mapping on an already parsed object; throws LevelRecordError on a
// type error. Keys that are absent leave `out` unchanged.
class LevelRecordError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};
void ReadLevelRecordObject(const nlohmann::json& object, NewLevelData& out);
void ReadLevelRecordObject(const nlohmann::json& object, DailyChallengeLevelData& out);

}  // namespace Data
