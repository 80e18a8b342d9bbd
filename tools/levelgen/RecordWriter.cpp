/*
 * Builds the JSON text of a record by appending to one string, key by key in a fixed order. The
 * small helpers each write a key with its value and skip optionals that are absent, so the two
 * WriteRecord overloads are little more than the key order and the rules for leaving defaults out.
 * Decimals go through FixedNumber.
 */
#include "tools/levelgen/RecordWriter.h"

#include <cmath>
#include <cstdlib>

namespace levelgen {

namespace {

void Key(std::string& out, const char* key) {
  // The caller starts the text with "{", so a length of 1 means that no key has been written yet
  // and no comma is due.
  if (out.size() > 1) out += ',';
  out += '"';
  out += key;
  out += "\":";
}

void Ints(std::string& out, const char* key, const std::optional<std::vector<int>>& values) {
  // Tests the optional, not the list: a list that is present but empty is still written, as [].
  if (!values) return;
  Key(out, key);
  out += '[';
  for (size_t i = 0; i < values->size(); ++i) {
    if (i) out += ',';
    out += std::to_string((*values)[i]);
  }
  out += ']';
}

void Int(std::string& out, const char* key, int value) {
  Key(out, key);
  out += std::to_string(value);
}

// Blocker strings hold digits, "_", ",", "|" and ":" only; quotes and
// backslashes never occur, so no escaping is needed.
void Text(std::string& out, const char* key, const std::optional<std::string>& value) {
  if (!value) return;
  Key(out, key);
  out += '"';
  out += *value;
  out += '"';
}

void Positions(std::string& out, const char* key, const std::optional<std::vector<Data::PipePosition>>& values) {
  if (!values) return;
  Key(out, key);
  out += '[';
  for (size_t i = 0; i < values->size(); ++i) {
    if (i) out += ',';
    out += "{\"X\":" + FixedNumber((*values)[i].X) + ",\"Y\":" + FixedNumber((*values)[i].Y) + "}";
  }
  out += ']';
}

}  // namespace

// Rounds to whole hundredths first, then works on integers: 0.6 gives 60 and "0.6", and -225 gives
// -22500 and "-225.0". The sign is taken from the hundredths because the whole part can lose it:
// -0.05 gives whole 0 and fraction 5. A value that rounds to 0 gets no minus.
std::string FixedNumber(float value) {
  const long long hundredths = std::llround(static_cast<double>(value) * 100.0);
  const long long whole = std::llabs(hundredths) / 100;
  const long long frac = std::llabs(hundredths) % 100;
  std::string text = hundredths < 0 ? "-" : "";
  text += std::to_string(whole) + ".";
  if (frac % 10 == 0) {
    text += std::to_string(frac / 10);
  } else {
    // Keeps the tenths place: 5 hundredths must read ".05", not ".5".
    if (frac < 10) text += '0';
    text += std::to_string(frac);
  }
  return text;
}

std::string WriteRecord(const Data::NewLevelData& r) {
  std::string out = "{";
  Int(out, "levelId", r.levelId);
  if (r.index != 0) Int(out, "index", r.index);
  // Absent ids become an empty list, which is how the key comes to be written in every record.
  Ints(out, "ids", r.ids ? r.ids : std::optional<std::vector<int>>(std::vector<int>{}));
  Ints(out, "markIds", r.markIds);
  if (r.forceMarkOn) {
    Key(out, "forceMarkOn");
    out += "true";
  }
  Ints(out, "rowDatas", r.rowDatas);
  Ints(out, "clothIds", r.clothIds);
  Ints(out, "BaseIds", r.BaseIds);
  Ints(out, "PackageIds", r.PackageIds);
  Text(out, "shortPipeData", r.shortPipeData);
  Text(out, "curtainData", r.curtainData);
  Text(out, "linkData", r.linkData);
  Text(out, "scrollData", r.scrollData);
  Text(out, "labelData", r.labelData);
  // The three keys go together: a difficultyLevel of 2 alone also writes startColorId and
  // allColorValue as 0.
  if (r.startColorId != 0 || r.allColorValue != 0 || r.difficultyLevel != 1) {
    Int(out, "startColorId", r.startColorId);
    Int(out, "allColorValue", r.allColorValue);
    Int(out, "difficultyLevel", r.difficultyLevel);
  }
  out += '}';
  return out;
}

std::string WriteRecord(const Data::DailyChallengeLevelData& r) {
  std::string out = "{";
  Int(out, "levelId", r.levelId);
  Ints(out, "ids", r.ids ? r.ids : std::optional<std::vector<int>>(std::vector<int>{}));
  Int(out, "specialColorId", r.specialColorId);
  Int(out, "specialPipeType", r.specialPipeType);
  Int(out, "startValue", r.startValue);
  Int(out, "maxValue", r.maxValue);
  Key(out, "smallPipeScale");
  out += FixedNumber(r.smallPipeScale);
  Key(out, "specialPosition");
  // The keys here are lower-case x and y, unlike the X and Y that Positions writes.
  out += "{\"x\":" + FixedNumber(r.specialPosition.x) + ",\"y\":" + FixedNumber(r.specialPosition.y) + "}";
  Positions(out, "normalPositions", r.normalPositions);
  Positions(out, "AddPositions", r.AddPositions);
  out += '}';
  return out;
}

}  // namespace levelgen
