/*
 * Supplies one rig as JSON text, with a helper that parses it, so that several tests can work from
 * the same known numbers. Three chained bones carry three slots, two skins dress them, and three
 * animations mix bone, slot and event keys. Expected values in the tests are worked out from this
 * text, so a changed key, offset or colour must be changed there too.
 */
#pragma once
// A small pipe-like rig for the skeleton tests: 30 frames a second, 15 frames a layer.
#include <memory>
#include <string>

#include "engine/skeleton/SkeletonData.h"

namespace skeleton_test {

// Keys may give a frame, which is divided by fps (15 becomes 0.5 seconds), or a time directly.
// Colours likewise come as hex text or as an array, so both spellings get exercised. The gold skin
// covers only glass, which leaves the other slots to the default skin.
inline const char* kPipeJson = R"({
  "skeleton": {"fps": 30},
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 10},
    {"name": "neck", "parent": "body", "y": 50, "rotation": 0}
  ],
  "slots": [
    {"name": "glass", "bone": "body", "attachment": "glass"},
    {"name": "WaterObject_1", "bone": "body", "color": "ff0000ff", "attachment": "water"},
    {"name": "pingzi_fengkou", "bone": "neck", "color": [1, 1, 1, 0.5], "attachment": "neck"}
  ],
  "skins": {
    "default": {
      "glass": {"glass": {"type": "region", "region": "pipe/glass", "width": 60, "height": 200}},
      "WaterObject_1": {"water": {"type": "rectangle", "width": 50, "height": 40},
                        "wave": {"type": "roundedRect", "width": 50, "height": 10, "radius": 4}},
      "pingzi_fengkou": {"neck": {"type": "roundedRect", "width": 30, "height": 10, "radius": 3}}
    },
    "gold": {"glass": {"glass": {"type": "region", "region": "pipe/glass_gold"}}}
  },
  "events": {"p4": {}, "p3": {}, "s0": {}, "s1": {}, "s2": {}, "hit": {"int": 7, "float": 0.5, "string": "x"}},
  "animations": {
    "rig_out_left": {
      "bones": {"body": {"rotate": [{"frame": 0, "angle": 0}, {"frame": 40, "angle": -80}]}},
      "events": [{"frame": 10, "name": "p4"}, {"frame": 25, "name": "p3"}]
    },
    "rig_in": {
      "slots": {"WaterObject_1": {"color": [{"frame": 0, "color": "ff000000"}, {"frame": 30, "color": "ff0000ff"}]}},
      "events": [{"frame": 0, "name": "s0"}, {"frame": 15, "name": "s1"}, {"frame": 30, "name": "s2"}],
      "duration": 1.0
    },
    "rig_wave": {
      "slots": {"WaterObject_1": {"attachment": [{"time": 0, "name": "wave"}, {"time": 0.25, "name": null}]}},
      "bones": {"neck": {"translate": [{"time": 0, "x": 0, "y": 0, "curve": "stepped"}, {"time": 0.5, "x": 10, "y": 0}],
                         "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.5, "x": 2, "y": 1}]}},
      "events": [{"time": 0.25, "name": "hit"}],
      "duration": 0.5
    }
  }
})";

// Parses the text on each call; a parse failure would come back as null, so tests check the
// pointer before using it.
inline std::shared_ptr<engine::SkeletonData> Pipe() { return engine::SkeletonData::FromJson(kPipeJson, "pipe"); }

}  // namespace skeleton_test
