#pragma once
// Writes clip-animation files from a readable JSON description. Written from
// the file layout on its own (it shares nothing with the game's reader), so a
// round trip through both catches a field either one gets wrong.
//
// The description (every key optional; numbers are whole unless said):
//   "header": 0                       the first byte, which readers skip
//   "textures": [{"name": "Art0", "suits": ["Art0_Night"]}]
//   "modules": [{"name": "body", "texture": 0, "rect": [x, y, w, h]}]
//   "reserved": {"n": 0, "bytes": [], "shorts": [], "ints": []}
//        n may be negative; n bytes (n > 0) and n + 1 shorts (n >= 0) are
//        written, taken from the lists and padded with zeros; then m =
//        "m" (default: the length of "ints") and m ints
//   "transforms": [{"name": "tilt", "rotation": 30, "scale": [1.2, 0.8],
//                   "color": "#AARRGGBB" or [r, g, b, a] in 0..1}]
//   "frames": [{"name": "idle0", "boxes": [0, 0],
//               "sprites": [{"module": "body" or 0, "flip": 0-7, "at": [x, y],
//                            "transform": "tilt" or an index (default -1),
//                            "particle": 0, "effect": 0, "skeleton": 0}]}]
//   "actions": [{"mech": 0, "sequences": [{"frame": "idle0" or 0, "duration": 4,
//                "before": [4 shorts], "after": [3 shorts],
//                "pairs": [[a, b]], "groups": [[a, b, c, d, e]]}]}]
//   "collisionBoxes", "attackBoxes": [[left, top, right, bottom]]
//   "mech": [[5 bytes]]
// Made-to-break files for tests:
//   "counts": {"modules", "frames", "sprites", "actions", "sequences",
//              "collisionBoxes", "attackBoxes", "mech", "transforms"}
//        write that count instead of the real one (the records stay as listed)
//   "frameOffsets", "sequenceOffsets": the whole offset table (count + 1 values)
//   "frameSpriteCounts", "actionSequenceCounts": per-entry counts
//   "cut": N                          keep only the first N bytes
//   "flips": [[offset, xor], ...]     flip bits of bytes after writing
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace clipanim {

// The file's bytes; empty with why set when the description is wrong.
std::vector<uint8_t> WriteClip(const nlohmann::json& description, std::string& why);

// Where each part of the last written file starts (byte offsets), for tests
// that cut or poke a file at a chosen place.
struct Layout {
  size_t modules = 0, reserved = 0, frames = 0, sprites = 0, actions = 0, sequences = 0, boxes = 0, mech = 0,
         transforms = 0, end = 0;
};
std::vector<uint8_t> WriteClip(const nlohmann::json& description, std::string& why, Layout& layout);

}  // namespace clipanim
