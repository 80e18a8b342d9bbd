/*
 * Writes two skeletons as JSON documents in memory, a bottle and its splash. A builder fills one
 * Rig: bones first, then slots with their default attachments, for the bottle also the colour
 * skins, and last the animations. The parts refer to one another by plain strings that nothing
 * here checks, so a rename has to reach each use, including MagicPotionBottleView, which plays and
 * tints by the same names.
 */
#include "collections/magicpotion/PotionSkeletonAuthoring.h"

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace UI::Window::MagicPotion::PotionSkeletonAuthoring {

using nlohmann::json;

namespace {

// A shape attachment, in skeleton units (y up, origin at the bottle's foot).
json Shape(float w, float h, float x, float y, const char* color, float radius = 0, float rotation = 0) {
  json shape = {{"type", radius > 0 ? "roundedRect" : "rectangle"}, {"width", w}, {"height", h}, {"x", x}, {"y", y},
                {"color", color}};
  if (radius > 0) shape["radius"] = radius;
  if (rotation != 0) shape["rotation"] = rotation;
  return shape;
}

// Timeline keys: (time, x, y) for translate and scale, (time, angle), (time, colour).
using Pairs = std::vector<std::tuple<float, float, float>>;
json Moves(const Pairs& keys) {
  json out = json::array();
  for (const auto& [t, x, y] : keys) out.push_back({{"time", t}, {"x", x}, {"y", y}});
  return out;
}
json Turns(const std::vector<std::pair<float, float>>& keys) {
  json out = json::array();
  for (const auto& [t, angle] : keys) out.push_back({{"time", t}, {"angle", angle}});
  return out;
}
json Tints(const std::vector<std::pair<float, const char*>>& keys) {
  json out = json::array();
  for (const auto& [t, color] : keys) out.push_back({{"time", t}, {"color", color}});
  return out;
}

struct Rig {
  json doc = {{"skeleton", {{"fps", 30}}}, {"bones", json::array()},   {"slots", json::array()},
              {"skins", {{"default", json::object()}}}, {"events", json::object()}, {"animations", json::object()}};

  // An empty parent leaves the key out and so marks the root. Bones are stored in call order, and
  // both builders add a parent before its children.
  void Bone(const std::string& name, const std::string& parent, float x = 0, float y = 0) {
    json bone = {{"name", name}, {"x", x}, {"y", y}};
    if (!parent.empty()) bone["parent"] = parent;
    doc["bones"].push_back(std::move(bone));
  }
  // Slot, attachment and skin entry share one name, so a colour skin can replace the attachment
  // without touching the slot. Call order is the drawing order.
  void Slot(const std::string& name, const std::string& bone, json shape) {
    doc["slots"].push_back({{"name", name}, {"bone", bone}, {"color", "ffffffff"}, {"attachment", name}});
    doc["skins"]["default"][name] = {{name, std::move(shape)}};
  }
  void SkinSlot(const std::string& skin, const std::string& slot, json shape) {
    doc["skins"][skin][slot] = {{slot, std::move(shape)}};
  }
  // Returns a reference into doc, so tracks written through it land in the document. A second call
  // with the same name would wipe the tracks already there.
  json& Animation(const std::string& name, float duration) {
    json& a = doc["animations"][name];
    a = {{"bones", json::object()}, {"slots", json::object()}, {"events", json::array()}, {"duration", duration}};
    return a;
  }
};

// The skins by potion colour: the cork and the label band.
struct Skin {
  const char* name;
  const char* cork;
  const char* label;
};
// The names must match the skin strings in MagicPotionBottleView::InitBottle. Colours are eight
// hex digits with alpha last, as the fades to 00 below show.
constexpr Skin kSkins[] = {{"meihong", "c2477fff", "ffd3e8ff"}, {"huang", "c89a1eff", "fff2c2ff"},
                           {"zi", "7446b8ff", "e6d8ffff"},      {"shenlan", "2f4fa8ff", "d3defcff"},
                           {"lv", "2f8f46ff", "d6f5dcff"},      {"ju", "d0701cff", "ffe3c8ff"},
                           {"hong", "b8322eff", "ffd6d3ff"},    {"lan", "2d8fc4ff", "d3f0ffff"}};

constexpr float kBodyW = 104, kBodyH = 112;  // the round belly
constexpr float kNeckW = 44, kNeckH = 44;

}  // namespace

json BuildBottle() {
  Rig r;
  r.Bone("root", "");
  r.Bone("bottle", "root");
  r.Bone("liquid", "bottle");
  r.Bone("dropL", "bottle", -34, 130);
  r.Bone("dropR", "bottle", 34, 130);
  r.Bone("stream", "bottle", 0, 150);
  // Back to front: the glass, the liquid, the glass's shine, neck and cork.
  r.Slot("glass", "bottle", Shape(kBodyW + 12, kBodyH + 12, 0, kBodyH / 2 + 2, "e8f4ffaa", 44));
  // The liquid is 76.16 high around y 44.32, so it reaches from 6.24 to 82.4; the "mian" slot
  // after it is centred at 78.4 and covers that top edge.
  r.Slot("ye", "liquid", Shape(kBodyW - 10, kBodyH * 0.68f, 0, kBodyH * 0.36f + 4, "ffffffff", 36));
  r.Slot("mian", "liquid", Shape(kBodyW - 22, 14, 0, kBodyH * 0.70f, "ffffffff", 7));
  // The centre is 112 + 22 - 4 = 130, so the neck spans 108 to 152 and sinks 4 units into the
  // belly. The cork, centred at 162, starts at 150 and covers the neck's rim.
  r.Slot("neck", "bottle", Shape(kNeckW, kNeckH, 0, kBodyH + kNeckH / 2 - 4, "e8f4ffcc", 10));
  r.Slot("shuizhu", "stream", Shape(16, 90, 0, 40, "ffffff00", 8));
  r.Slot("shuidi_zuo", "dropL", Shape(16, 22, 0, 0, "ffffff00", 8));
  r.Slot("shuidi_you", "dropR", Shape(16, 22, 0, 0, "ffffff00", 8));
  r.Slot("label", "bottle", Shape(kBodyW - 24, 22, 0, kBodyH * 0.42f, "ffffffcc", 6));
  r.Slot("shine", "bottle", Shape(14, 50, -30, kBodyH * 0.58f, "ffffff99", 7, -12));
  r.Slot("cork", "bottle", Shape(kNeckW + 10, 24, 0, kBodyH + kNeckH + 6, "8a5a33ff", 8));
  r.Slot("shard1", "bottle", Shape(30, 20, -24, 40, "e8f4ff00", 4, 20));
  r.Slot("shard2", "bottle", Shape(26, 18, 26, 56, "e8f4ff00", 4, -30));
  r.Slot("shard3", "bottle", Shape(22, 16, 0, 90, "e8f4ff00", 4, 45));
  // These repeat the default cork and label geometry in other colours, so a change of size or
  // place has to be made in both spots.
  for (const Skin& s : kSkins) {
    r.SkinSlot(s.name, "cork", Shape(kNeckW + 10, 24, 0, kBodyH + kNeckH + 6, s.cork, 8));
    r.SkinSlot(s.name, "label", Shape(kBodyW - 24, 22, 0, kBodyH * 0.42f, s.label, 6));
  }

  r.Animation("stand", 1.0f);
  json& wave = r.Animation("huangdong", 1.6f);
  // The liquid turns against the bottle and peaks 0.1 s later, so it seems to lag. Both tracks
  // begin and end at 0, which lets the loop that SetStepView plays repeat without a jump.
  wave["bones"]["bottle"]["rotate"] = Turns({{0, 0}, {0.4f, 4}, {1.2f, -4}, {1.6f, 0}});
  wave["bones"]["liquid"]["rotate"] = Turns({{0, 0}, {0.5f, -3}, {1.3f, 3}, {1.6f, 0}});
  json& hop = r.Animation("tiao", 0.45f);
  hop["bones"]["bottle"]["translate"] = Moves({{0, 0, 0}, {0.18f, 0, 46}, {0.36f, 0, 0}, {0.45f, 0, 0}});
  hop["bones"]["bottle"]["scale"] = Moves({{0, 1.1f, 0.9f}, {0.12f, 0.94f, 1.08f}, {0.36f, 1.08f, 0.92f}, {0.45f, 1, 1}});
  json& shake = r.Animation("dou", 0.24f);
  shake["bones"]["bottle"]["rotate"] = Turns({{0, 0}, {0.06f, 7}, {0.18f, -7}, {0.24f, 0}});
  json& zoom = r.Animation("fangda", 0.3f);
  // Ends at 1.25 rather than 1, the scale at which both pours start, so a pour can follow without
  // a jump.
  zoom["bones"]["bottle"]["scale"] = Moves({{0, 1, 1}, {0.2f, 1.35f, 1.35f}, {0.3f, 1.25f, 1.25f}});
  // The pour: tipped over the target, the stream runs, the bottle fades out.
  for (const auto& [name, side] : {std::pair<const char*, float>{"qingdao_zuo", 1}, {"qingdao_you", -1}}) {
    json& pour = r.Animation(name, 0.9f);
    // The side only flips the sign: "qingdao_zuo" turns to 120 and on to 125, "qingdao_you" to
    // -120 and -125. The tilt is reached at 0.25, when the stream's track gets to full alpha.
    pour["bones"]["bottle"]["rotate"] = Turns({{0, 0}, {0.25f, 120 * side}, {0.75f, 125 * side}, {0.9f, 125 * side}});
    pour["bones"]["bottle"]["scale"] = Moves({{0, 1.25f, 1.25f}, {0.9f, 1.0f, 1.0f}});
    pour["slots"]["shuizhu"]["color"] = Tints({{0, "ffffff00"}, {0.25f, "ffffffff"}, {0.7f, "ffffffff"}, {0.8f, "ffffff00"}});
    const char* drop = side > 0 ? "shuidi_zuo" : "shuidi_you";
    pour["slots"][drop]["color"] = Tints({{0.3f, "ffffffff"}, {0.75f, "ffffff00"}});
    pour["bones"][side > 0 ? "dropL" : "dropR"]["translate"] = Moves({{0.3f, 0, 0}, {0.75f, 0, -60}});
    // The surface is gone at 0.6 and the liquid at 0.7, before the glass parts begin to fade at
    // 0.75, so the bottle empties first.
    pour["slots"]["ye"]["color"] = Tints({{0.3f, "ffffffff"}, {0.7f, "ffffff00"}});
    pour["slots"]["mian"]["color"] = Tints({{0.3f, "ffffffff"}, {0.6f, "ffffff00"}});
    for (const char* slot : {"glass", "neck", "cork", "label", "shine"})
      pour["slots"][slot]["color"] = Tints({{0.75f, "ffffffff"}, {0.9f, "ffffff00"}});
  }
  // The break: a jolt, the glass flies apart in shards and everything fades.
  json& brk = r.Animation("posui", 0.6f);
  brk["bones"]["bottle"]["scale"] = Moves({{0, 1, 1}, {0.08f, 1.12f, 0.9f}, {0.16f, 1.05f, 1.05f}});
  // These parts fade from 0.1 to 0.2 while the shard tracks rise from 0.1 to 0.14, so the two
  // overlap.
  for (const char* slot : {"glass", "neck", "cork", "label", "shine", "ye", "mian"})
    brk["slots"][slot]["color"] = Tints({{0.1f, "ffffffff"}, {0.2f, "ffffff00"}});
  for (const char* slot : {"shard1", "shard2", "shard3"})
    brk["slots"][slot]["color"] = Tints({{0.1f, "e8f4ff00"}, {0.14f, "e8f4ffff"}, {0.5f, "e8f4ffff"}, {0.6f, "e8f4ff00"}});
  return r.doc;
}

json BuildSplash() {
  Rig r;
  r.Bone("root", "");
  r.Bone("splash", "root", 0, 60);
  r.Slot("shui", "splash", Shape(120, 70, 0, 0, "ffffffff", 34));
  r.Slot("shui2", "splash", Shape(54, 40, 40, 40, "ffffffff", 20));
  // Four shapes: the blot and its drop at different turns and sizes.
  const float turns[SplashVariants] = {0, 25, -20, 60};
  // Both tables need one entry per variant: raising SplashVariants alone would fill the new sizes
  // with 0 and scale that splash to nothing.
  const float sizes[SplashVariants] = {1.0f, 0.85f, 1.1f, 0.92f};
  for (int v = 0; v < SplashVariants; ++v) {
    const std::string n = std::to_string(v + 1);
    json& show = r.Animation("yaoshui_show" + n, 0.4f);
    show["bones"]["splash"]["rotate"] = Turns({{0, turns[v]}});
    // Grows past its size and settles: variant 3 goes from 0.2 to 1.32 at 0.18 s and to 1.1 at 0.4
    // s.
    show["bones"]["splash"]["scale"] =
        Moves({{0, 0.2f, 0.2f}, {0.18f, sizes[v] * 1.2f, sizes[v] * 1.2f}, {0.4f, sizes[v], sizes[v]}});
    show["slots"]["shui2"]["color"] = Tints({{0, "ffffff00"}, {0.2f, "ffffffff"}});
    json& stand = r.Animation("yaoshui_stand" + n, 1.0f);
    // A single key holds the turn and size on which the matching show ends, so going from one to
    // the other does not jump.
    stand["bones"]["splash"]["rotate"] = Turns({{0, turns[v]}});
    stand["bones"]["splash"]["scale"] = Moves({{0, sizes[v], sizes[v]}});
  }
  return r.doc;
}

}  // namespace UI::Window::MagicPotion::PotionSkeletonAuthoring
