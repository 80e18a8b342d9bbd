/*
 * Turns a JSON description into the bytes of a clip file in one forward pass. WriteClip hands
 * Write an empty Out buffer; Write appends the tables in file order, high byte first, and notes in
 * Layout where each part begins. Names of modules, transforms and frames are looked up as table
 * indexes, so sprites and sequences can refer to entries by name. Helpers throw on wrong input,
 * and WriteClip turns the exception into the why text and an empty result. The cut and flips keys
 * act after the last table, so Layout describes the file before either of them.
 */
#include "tools/clipanim/ClipWriter.h"

#include <cmath>
#include <map>
#include <stdexcept>

namespace clipanim {

namespace {

using nlohmann::json;

// Carries a message for whoever wrote the description. WriteClip catches std::exception, so errors
// thrown by the JSON library or by std::stoul come out the same way as this one.
struct Bad : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Numbers are cut to the width being written, without a range check: 300 through U8 becomes 44.
// Where a value has to fit, the caller passes it through Range first.
class Out {
public:
  std::vector<uint8_t> bytes;
  void U8(long v) { bytes.push_back(static_cast<uint8_t>(v & 0xFF)); }
  // High byte first: 258 is written as 1, 2. A negative value keeps its two's complement form, so
  // -1 is FF FF.
  void I16(long v) {
    U8(v >> 8);
    U8(v);
  }
  void I32(long long v) {
    // The wide parameter takes negative numbers as well as unsigned colours up to 0xFFFFFFFF; the
    // conversion wraps modulo 2^32, so -1 and 0xFFFFFFFF give the same four bytes.
    const uint32_t u = static_cast<uint32_t>(v);
    U8(u >> 24);
    U8(u >> 16);
    U8(u >> 8);
    U8(u);
  }
  void Str(const std::string& s) {
    // The prefix counts bytes, not characters, and 32767 is the most a signed 16-bit length can
    // hold.
    if (s.size() > 32767) throw Bad("a name longer than 32767 bytes");
    I16(static_cast<long>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
};

// The fallback stands in for an absent key only. A key that is there with another type, null or
// 1.0 included, throws.
long Int(const json& j, const char* key, long fallback) {
  if (!j.is_object() || !j.contains(key)) return fallback;
  if (!j[key].is_number_integer()) throw Bad(std::string("\"") + key + "\" must be a whole number");
  return j[key].get<long>();
}

const json& List(const json& j, const char* key) {
  // A static list, so that a missing key can still return a reference that outlives the call.
  // Otherwise the result points into j, which has to live as long as the result is used.
  static const json empty = json::array();
  if (!j.is_object() || !j.contains(key)) return empty;
  if (!j[key].is_array()) throw Bad(std::string("\"") + key + "\" must be a list");
  return j[key];
}

// Both ends are allowed. The value comes back unchanged, so the check can be wrapped around the
// argument of a write.
long Range(long v, long lo, long hi, const std::string& what) {
  if (v < lo || v > hi) throw Bad(what + " " + std::to_string(v) + " outside " + std::to_string(lo) + ".." + std::to_string(hi));
  return v;
}

// Names or indexes of a table's entries.
std::map<std::string, long> NamesOf(const json& list) {
  std::map<std::string, long> names;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].is_object() && list[i].contains("name") && list[i]["name"].is_string()) {
      // An entry without a name still uses up its index. When a name occurs twice the later entry
      // wins: "a" at 0 and 2 resolves to 2.
      names[list[i]["name"].get<std::string>()] = static_cast<long>(i);
    }
  }
  return names;
}

// An integer passes through without a look at the table's size; a name has to exist in the table.
long Ref(const json& j, const std::map<std::string, long>& names, const char* what) {
  if (j.is_number_integer()) return j.get<long>();
  if (j.is_string()) {
    auto it = names.find(j.get<std::string>());
    if (it == names.end()) throw Bad(std::string("no ") + what + " named \"" + j.get<std::string>() + "\"");
    return it->second;
  }
  throw Bad(std::string("a ") + what + " is a name or an index");
}

long CountOr(const json& d, const char* key, long actual) {
  if (!d.contains("counts")) return actual;
  return Int(d["counts"], key, actual);
}

// Clamps before scaling, so 1.7 gives 255 and -0.2 gives 0; 0.5 is 127.5 and rounds up to 128.
long Channel(double v) { return std::lround(std::fmin(1.0, std::fmax(0.0, v)) * 255); }

uint32_t Argb(const json& c) {
  if (c.is_string()) {
    const std::string s = c.get<std::string>();
    if (s.size() != 9 || s[0] != '#') throw Bad("a colour is \"#AARRGGBB\" or [r, g, b, a]");
    return static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
  }
  if (c.is_array() && c.size() == 4) {
    const long r = Channel(c[0].get<double>()), g = Channel(c[1].get<double>()), b = Channel(c[2].get<double>()),
               a = Channel(c[3].get<double>());
    // Alpha goes in the top byte although it comes last in the list: [1, 0, 0, 0.5] becomes
    // 0x80FF0000.
    return static_cast<uint32_t>((a << 24) | (r << 16) | (g << 8) | b);
  }
  throw Bad("a colour is \"#AARRGGBB\" or [r, g, b, a]");
}

void Table(Out& out, const json& d, const char* key, const std::vector<long>& actual) {
  // A list in the description replaces the computed table whole, whatever its length.
  if (d.contains(key)) {
    for (const auto& v : List(d, key)) out.I16(v.get<long>());
    return;
  }
  for (long v : actual) out.I16(v);
}

// The runs of a table laid end to end (a frame's sprites, an action's
// sequences): a count byte each, then the offsets (one more than the runs).
// Returns the whole table's length.
long Runs(Out& out, const json& d, const json& owners, const char* key, const char* countsKey, const char* offsetsKey) {
  // Offsets start with 0 and gain the running total after each owner. Runs of 2, 0 and 3 give
  // counts 2, 0, 3 and offsets 0, 2, 2, 5; an empty run repeats its offset, and the last offset is
  // the table's length.
  std::vector<long> counts, offsets{0};
  for (const auto& o : owners) {
    const long c = static_cast<long>(List(o, key).size());
    counts.push_back(Range(c, 0, 255, std::string(key) + " in a run"));
    offsets.push_back(offsets.back() + c);
  }
  // Replaced counts touch these bytes alone; the offsets and the returned total still come from
  // the real lists.
  if (d.contains(countsKey)) {
    for (const auto& v : List(d, countsKey)) out.U8(v.get<long>());
  } else {
    for (long c : counts) out.U8(c);
  }
  Range(offsets.back(), 0, 65535, std::string(key) + " count");
  Table(out, d, offsetsKey, offsets);
  return offsets.back();
}

void Box(Out& out, const json& b) {
  if (!b.is_array() || b.size() != 4) throw Bad("a box is [left, top, right, bottom]");
  for (const auto& v : b) out.I16(v.get<long>());
}

// The order of the blocks is the file format, so moving one changes the file. A throw can leave
// out and at partly filled, so they mean something only after a normal return.
void Write(const json& d, Out& out, Layout& at) {
  if (!d.is_object()) throw Bad("the description is a JSON object");
  out.U8(Int(d, "header", 0));
  const json& textures = List(d, "textures");
  out.U8(Range(static_cast<long>(textures.size()), 0, 255, "texture count"));
  for (const auto& t : textures) {
    out.Str(t.value("name", std::string()));
    const json& suits = List(t, "suits");
    out.U8(Range(static_cast<long>(suits.size()), 0, 255, "suit count"));
    for (const auto& s : suits) out.Str(s.get<std::string>());
  }

  // The offset is taken before the count is written, so it points at the count and not at the
  // first record. The later parts follow the same rule.
  at.modules = out.bytes.size();
  const json& modules = List(d, "modules");
  out.I16(CountOr(d, "modules", static_cast<long>(modules.size())));
  for (const auto& m : modules) {
    out.U8(Range(Int(m, "texture", 0), 0, 255, "module texture"));
    const json& r = List(m, "rect");
    if (r.size() != 4) throw Bad("a module rect is [x, y, w, h]");
    for (const auto& v : r) out.I16(v.get<long>());
  }

  at.reserved = out.bytes.size();
  // A named copy, because the lists fetched below are references into it and have to stay valid
  // until the loops end.
  const json reserved = d.contains("reserved") ? d["reserved"] : json::object();
  const long n = Range(Int(reserved, "n", 0), -32768, 32767, "reserved n");
  out.I16(n);
  const json& rb = List(reserved, "bytes");
  // With n = 2, bytes [7] and shorts [5], this writes 7, 0 and the next loop writes 5, 0, 0.
  for (long i = 0; i < n; ++i) out.U8(static_cast<size_t>(i) < rb.size() ? rb[i].get<long>() : 0);
  const json& rs = List(reserved, "shorts");
  for (long i = 0; n >= 0 && i <= n; ++i) out.I16(static_cast<size_t>(i) < rs.size() ? rs[i].get<long>() : 0);
  const json& ri = List(reserved, "ints");
  const long m = Int(reserved, "m", static_cast<long>(ri.size()));
  out.I16(m);
  // An m below the list's length leaves the tail out, and a negative m writes no ints after the
  // count.
  for (long i = 0; i < m; ++i) out.I32(static_cast<size_t>(i) < ri.size() ? ri[i].get<long long>() : 0);

  // Frames, with their sprites laid end to end in the sprite table.
  at.frames = out.bytes.size();
  const json& frames = List(d, "frames");
  const auto moduleNames = NamesOf(modules);
  const auto frameNames = NamesOf(frames);
  // The transform table is written near the end, but sprites name its entries, so its names are
  // gathered here.
  const auto transformNames = NamesOf(List(d, "transforms"));
  out.I16(CountOr(d, "frames", static_cast<long>(frames.size())));
  // Frames are stored by column: two box bytes for each frame, then the run counts of all frames,
  // then the offsets.
  for (const auto& f : frames) {
    const json& boxes = List(f, "boxes");
    out.U8(boxes.size() > 0 ? boxes[0].get<long>() : 0);
    out.U8(boxes.size() > 1 ? boxes[1].get<long>() : 0);
  }
  const long spriteTotal = Runs(out, d, frames, "sprites", "frameSpriteCounts", "frameOffsets");

  at.sprites = out.bytes.size();
  out.I16(CountOr(d, "sprites", spriteTotal));
  // Has to visit the frames in the order Runs did, or the offsets already written would point at
  // other frames' sprites. A sprite record is 15 bytes: the flip byte and seven shorts.
  for (const auto& f : frames) {
    for (const auto& s : List(f, "sprites")) {
      out.U8(Int(s, "flip", 0));
      out.I16(Ref(s.contains("module") ? s["module"] : json(0), moduleNames, "module"));
      const json& pos = List(s, "at");
      out.I16(pos.size() > 0 ? pos[0].get<long>() : 0);
      out.I16(pos.size() > 1 ? pos[1].get<long>() : 0);
      out.I16(Int(s, "particle", 0));
      out.I16(Int(s, "effect", 0));
      out.I16(s.contains("transform") ? Ref(s["transform"], transformNames, "transform") : -1);
      out.I16(Int(s, "skeleton", 0));
    }
  }

  // Actions, with their sequences laid end to end in the sequence table.
  at.actions = out.bytes.size();
  const json& actions = List(d, "actions");
  out.I16(CountOr(d, "actions", static_cast<long>(actions.size())));
  for (const auto& a : actions) out.U8(Int(a, "mech", 0));
  const long sequenceTotal = Runs(out, d, actions, "sequences", "actionSequenceCounts", "sequenceOffsets");

  at.sequences = out.bytes.size();
  out.I16(CountOr(d, "sequences", sequenceTotal));
  for (const auto& a : actions) {
    for (const auto& s : List(a, "sequences")) {
      const json& before = List(s, "before");
      // Exactly four shorts go out: missing ones are zero and extra ones are ignored, so [7]
      // becomes 7, 0, 0, 0.
      for (size_t i = 0; i < 4; ++i) out.I16(i < before.size() ? before[i].get<long>() : 0);
      out.U8(Range(Int(s, "duration", 1), 0, 255, "duration"));
      out.I16(Ref(s.contains("frame") ? s["frame"] : json(0), frameNames, "frame"));
      const json& after = List(s, "after");
      for (size_t i = 0; i < 3; ++i) out.I16(i < after.size() ? after[i].get<long>() : 0);
      const json& pairs = List(s, "pairs");
      // Pairs and groups carry their own counts, so records differ in length: 21 bytes, plus 4 for
      // each pair and 10 for each group. One pair and one group make 35.
      out.I16(static_cast<long>(pairs.size()));
      for (const auto& p : pairs) {
        if (!p.is_array() || p.size() != 2) throw Bad("a pair is [a, b]");
        for (const auto& v : p) out.I16(v.get<long>());
      }
      const json& groups = List(s, "groups");
      out.I16(static_cast<long>(groups.size()));
      for (const auto& g : groups) {
        if (!g.is_array() || g.size() != 5) throw Bad("a group is five numbers");
        for (const auto& v : g) out.I16(v.get<long>());
      }
    }
  }

  at.boxes = out.bytes.size();
  const json& collision = List(d, "collisionBoxes");
  const json& attack = List(d, "attackBoxes");
  // Both counts come before the first box. With two collision boxes of 8 bytes, the attack boxes
  // start 20 bytes after at.boxes.
  out.I16(CountOr(d, "collisionBoxes", static_cast<long>(collision.size())));
  out.I16(CountOr(d, "attackBoxes", static_cast<long>(attack.size())));
  for (const auto& b : collision) Box(out, b);
  for (const auto& b : attack) Box(out, b);

  at.mech = out.bytes.size();
  const json& mech = List(d, "mech");
  out.I16(CountOr(d, "mech", static_cast<long>(mech.size())));
  for (const auto& model : mech) {
    if (!model.is_array() || model.size() != 5) throw Bad("a mech model is five bytes");
    for (const auto& v : model) out.U8(v.get<long>());
  }

  at.transforms = out.bytes.size();
  const json& transforms = List(d, "transforms");
  out.I16(CountOr(d, "transforms", static_cast<long>(transforms.size())));
  for (const auto& t : transforms) {
    out.I16(Int(t, "rotation", 0));
    const json& scale = List(t, "scale");
    const double sx = scale.size() > 0 ? scale[0].get<double>() : 1.0, sy = scale.size() > 1 ? scale[1].get<double>() : 1.0;
    // Scale is stored in hundredths. Rounding matters because 0.29 * 100 falls just below 29 in a
    // double and truncation would give 28.
    out.I32(std::llround(sx * 100));
    out.I32(std::llround(sy * 100));
    out.I32(t.contains("color") ? Argb(t["color"]) : 0xFFFFFFFFu);
  }
  at.end = out.bytes.size();

  if (d.contains("cut")) {
    const long cut = Int(d, "cut", 0);
    // A cut can only shorten: a negative one, or one at or past the end, changes nothing.
    if (cut >= 0 && static_cast<size_t>(cut) < out.bytes.size()) out.bytes.resize(static_cast<size_t>(cut));
  }
  for (const auto& f : List(d, "flips")) {
    if (!f.is_array() || f.size() != 2) throw Bad("a flip is [offset, xor]");
    const long offset = f[0].get<long>();
    // Runs after the cut, so offsets in the removed part are skipped. Flips of the same byte add
    // up, and the same flip given twice restores it.
    if (offset >= 0 && static_cast<size_t>(offset) < out.bytes.size()) out.bytes[offset] ^= static_cast<uint8_t>(f[1].get<long>());
  }
}

}  // namespace

std::vector<uint8_t> WriteClip(const nlohmann::json& description, std::string& why, Layout& layout) {
  Out out;
  // Cleared first, so offsets from an earlier call do not survive a failure.
  layout = {};
  try {
    Write(description, out, layout);
  } catch (const std::exception& e) {
    why = e.what();
    return {};
  }
  why.clear();
  // bytes is a member of a local, which a plain return would copy; the move hands the buffer over.
  return std::move(out.bytes);
}

std::vector<uint8_t> WriteClip(const nlohmann::json& description, std::string& why) {
  Layout layout;
  return WriteClip(description, why, layout);
}

}  // namespace clipanim
