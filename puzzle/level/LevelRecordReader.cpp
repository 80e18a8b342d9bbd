/*
 * Parses one record text into a NewLevelData or a DailyChallengeLevelData. Both ReadLevelRecord
 * overloads go through ReadText, which refuses blank or too deeply nested text, parses it, fills a
 * fresh record through the matching ReadLevelRecordObject, checks its size and only then hands it
 * to the caller. The field readers throw LevelRecordError on a wrong type or range; ReadText turns
 * that and the JSON library's own errors into a result, so one bad field refuses the whole record.
 */
#include "puzzle/level/LevelRecordReader.h"

#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/text/Json.h"
#include "puzzle/level/RecordText.h"

namespace Data {

namespace {

using json = nlohmann::json;

[[noreturn]] void TypeError(std::string_view key, std::string_view wanted, const json& v) {
  throw LevelRecordError("key \"" + std::string(key) + "\": expected " + std::string(wanted) + ", got " +
                         std::string(v.type_name()));
}

int AsInt(std::string_view key, const json& v) {
  // The library stores a parsed whole number as unsigned unless it has a minus sign, so 7 goes
  // this way and -7 the next. 3000000000 is refused here, before the cast could change its value.
  if (v.is_number_unsigned()) {
    if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
      throw LevelRecordError("key \"" + std::string(key) + "\": integer out of range");
    return static_cast<int>(v.get<std::uint64_t>());
  }
  if (v.is_number_integer()) {
    const auto n = v.get<std::int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
      throw LevelRecordError("key \"" + std::string(key) + "\": integer out of range");
    return static_cast<int>(n);
  }
  // A number written with a fraction, such as 4.0, is a float to the library and ends here too.
  TypeError(key, "an integer", v);
}

float AsFloat(std::string_view key, const json& v) {
  // Whole numbers pass as well, so a scale written as 1 reads as 1.0.
  if (!v.is_number()) TypeError(key, "a number", v);
  return v.get<float>();
}

// The member when present and not null.
const json* Member(const json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  // Points into the parsed object, so it must not be used after that object is changed or gone.
  return &*it;
}

// With the key absent or null, out is left as it was; this is how the defaults in the record
// classes survive. The other readers below keep the same rule.
void ReadInt(const json& o, const char* key, int& out) {
  if (auto* v = Member(o, key)) out = AsInt(key, *v);
}
void ReadFloat(const json& o, const char* key, float& out) {
  if (auto* v = Member(o, key)) out = AsFloat(key, *v);
}
void ReadBool(const json& o, const char* key, bool& out) {
  if (auto* v = Member(o, key)) {
    // Numbers are not converted: 1 in place of true throws.
    if (!v->is_boolean()) TypeError(key, "true or false", *v);
    out = v->get<bool>();
  }
}
void ReadString(const json& o, const char* key, std::optional<std::string>& out) {
  if (auto* v = Member(o, key)) {
    if (!v->is_string()) TypeError(key, "a string", *v);
    out = v->get<std::string>();
  }
}
void ReadInts(const json& o, const char* key, std::optional<std::vector<int>>& out) {
  auto* v = Member(o, key);
  if (!v) return;
  if (!v->is_array()) TypeError(key, "an array", *v);
  // Filled aside and moved over at the end, so out never holds half a list. A null among the
  // elements throws, unlike a null for the whole key.
  std::vector<int> values;
  values.reserve(v->size());
  for (const auto& e : *v) values.push_back(AsInt(key, e));
  out = std::move(values);
}
void ReadPositions(const json& o, const char* key, std::optional<std::vector<PipePosition>>& out) {
  auto* v = Member(o, key);
  if (!v) return;
  if (!v->is_array()) TypeError(key, "an array", *v);
  std::vector<PipePosition> values;
  for (const auto& e : *v) {
    // An element may lack "X" or "Y" and keeps 0 there, but a null or a bare number as element
    // throws.
    if (!e.is_object()) TypeError(key, "an object", e);
    PipePosition p;
    ReadFloat(e, "X", p.X);
    ReadFloat(e, "Y", p.Y);
    values.push_back(p);
  }
  out = std::move(values);
}

void ReadBase(const json& o, LevelData& out) {
  ReadInt(o, "levelId", out.levelId);
  ReadInts(o, "ids", out.ids);
}

// Past the largest layout nothing of the record is usable, and building it
// would cost a log line per pipe.
void RefusePast(std::size_t count, const char* what) {
  // Exactly 21 passes, 22 throws.
  if (count <= static_cast<std::size_t>(kLargestBoardPipes)) return;
  throw LevelRecordError("the record has " + std::to_string(count) + " " + what + "; the largest board holds " +
                         std::to_string(kLargestBoardPipes));
}

void CheckSize(const LevelData& record) {
  // Divides as BuildPipes does: 87 ids count as 21 pipes and pass, 88 make 22 and are refused.
  if (record.ids) RefusePast(record.ids->size() / 4, "pipes");
}

void CheckSize(const DailyChallengeLevelData& record) {
  // The cast picks the base overload; without it this function would call itself without end.
  CheckSize(static_cast<const LevelData&>(record));
  if (record.normalPositions) RefusePast(record.normalPositions->size(), "pipe positions");
  if (record.AddPositions) RefusePast(record.AddPositions->size(), "added pipe positions");
}

template <class Record>
LevelRecordReadResult ReadText(std::string_view text, Record& out) {
  LevelRecordReadResult result;
  if (text::Trim(text).empty()) {
    result.status = ELevelRecordRead::Empty;
    return result;
  }
  try {
    // Runs on the raw text ahead of the parse, so a record nested too deeply is refused before a
    // tree is built for it.
    if (!engine::json::NestingWithin(text)) {
      throw LevelRecordError("nested deeper than " + std::to_string(engine::json::kMaxDepth) + " levels");
    }
    json parsed = json::parse(text.begin(), text.end());
    // An array or a bare number is valid JSON but no record; it gets its own status, with no
    // message, and out stays untouched.
    if (!parsed.is_object()) {
      result.status = ELevelRecordRead::ParsedNothing;
      return result;
    }
    Record record;  // the caller's record changes only on success
    ReadLevelRecordObject(parsed, record);
    CheckSize(record);
    out = std::move(record);
  } catch (const LevelRecordError& e) {
    result.status = ELevelRecordRead::Exception;
    result.message = e.what();
    result.exceptionType = "LevelRecordError";
  } catch (const json::exception& e) {
    // Covers syntax errors from the parse. Exceptions of other kinds, such as a failed allocation,
    // pass on to the caller.
    result.status = ELevelRecordRead::Exception;
    result.message = e.what();
    result.exceptionType = "nlohmann::json::exception";
  }
  return result;
}

}  // namespace

void ReadLevelRecordObject(const json& o, NewLevelData& out) {
  ReadBase(o, out);
  ReadInt(o, "index", out.index);
  ReadInts(o, "markIds", out.markIds);
  ReadBool(o, "forceMarkOn", out.forceMarkOn);
  ReadInts(o, "clothIds", out.clothIds);
  // Keys match by exact case: "baseIds" would be skipped like an unknown key and BaseIds would
  // stay absent.
  ReadInts(o, "BaseIds", out.BaseIds);
  ReadInts(o, "PackageIds", out.PackageIds);
  ReadInts(o, "rowDatas", out.rowDatas);
  ReadString(o, "shortPipeData", out.shortPipeData);
  ReadString(o, "curtainData", out.curtainData);
  ReadString(o, "linkData", out.linkData);
  ReadString(o, "scrollData", out.scrollData);
  ReadString(o, "labelData", out.labelData);
  ReadInt(o, "startColorId", out.startColorId);
  ReadInt(o, "allColorValue", out.allColorValue);
  ReadInt(o, "difficultyLevel", out.difficultyLevel);
}

void ReadLevelRecordObject(const json& o, DailyChallengeLevelData& out) {
  ReadBase(o, out);
  ReadInt(o, "specialColorId", out.specialColorId);
  ReadInt(o, "specialPipeType", out.specialPipeType);
  ReadInt(o, "startValue", out.startValue);
  ReadInt(o, "maxValue", out.maxValue);
  ReadFloat(o, "smallPipeScale", out.smallPipeScale);
  // An object holding only "x" keeps the default 0 for y.
  if (auto* v = Member(o, "specialPosition")) {
    if (!v->is_object()) TypeError("specialPosition", "an object", *v);
    ReadFloat(*v, "x", out.specialPosition.x);
    ReadFloat(*v, "y", out.specialPosition.y);
  }
  ReadPositions(o, "normalPositions", out.normalPositions);
  ReadPositions(o, "AddPositions", out.AddPositions);
}

LevelRecordReadResult ReadLevelRecord(std::string_view text, NewLevelData& out) { return ReadText(text, out); }
LevelRecordReadResult ReadLevelRecord(std::string_view text, DailyChallengeLevelData& out) {
  return ReadText(text, out);
}

}  // namespace Data
