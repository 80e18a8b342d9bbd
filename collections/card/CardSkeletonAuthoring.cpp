#include "collections/card/CardSkeletonAuthoring.h"

#include <string>

namespace Card::View::CardSkeletonAuthoring {

using nlohmann::json;

namespace {

std::string Named(std::string stem, int n) {
  stem += std::to_string(n);
  return stem;
}

json Box(float w, float h, float x, float y, const char* color, float radius = 0, float rotation = 0) {
  json a{{"type", radius > 0 ? "roundedRect" : "rectangle"}, {"width", w}, {"height", h}, {"x", x}, {"y", y},
         {"color", color}};
  if (radius > 0) a["radius"] = radius;
  if (rotation != 0) a["rotation"] = rotation;
  return a;
}

json At(float t) { return json{{"time", t}}; }
json XY(float t, float x, float y) {
  json k = At(t);
  k["x"] = x;
  k["y"] = y;
  return k;
}
json Angle(float t, float angle) {
  json k = At(t);
  k["angle"] = angle;
  return k;
}
json Tint(float t, const char* color) {
  json k = At(t);
  k["color"] = color;
  return k;
}

class Doc {
public:
  Doc() {
    doc_["skeleton"] = {{"fps", 30}};
    doc_["bones"] = json::array();
    doc_["slots"] = json::array();
    doc_["skins"] = {{"default", json::object()}};
    doc_["events"] = json::object();
    doc_["animations"] = json::object();
  }
  void Bone(const std::string& name, const std::string& parent, float x = 0, float y = 0) {
    json b{{"name", name}, {"x", x}, {"y", y}};
    if (!parent.empty()) b["parent"] = parent;
    doc_["bones"].push_back(b);
  }
  void Slot(const std::string& name, const std::string& bone, json attachment) {
    doc_["slots"].push_back({{"name", name}, {"bone", bone}, {"color", "ffffffff"}, {"attachment", name}});
    doc_["skins"]["default"][name] = {{name, std::move(attachment)}};
  }
  void Skin(const std::string& skin, const std::string& slot, json attachment) {
    doc_["skins"][skin][slot] = {{slot, std::move(attachment)}};
  }
  json& Anim(const std::string& name, float duration) {
    json& a = doc_["animations"][name];
    a["bones"] = json::object();
    a["slots"] = json::object();
    a["events"] = json::array();
    a["duration"] = duration;
    return a;
  }
  void Event(json& anim, float time, const std::string& name) {
    doc_["events"][name] = {{"int", 0}, {"float", 0}, {"string", ""}};
    anim["events"].push_back({{"time", time}, {"name", name}});
  }
  json Take() { return std::move(doc_); }

private:
  json doc_;
};

void Keys(json& anim, const std::string& bone, const char* timeline, json keys) {
  anim["bones"][bone][timeline] = std::move(keys);
}
void SlotKeys(json& anim, const std::string& slot, json keys) { anim["slots"][slot]["color"] = std::move(keys); }

// The grades' colours: body, flap and the emblem's ring.
struct Grade {
  const char* skin;
  const char* body;
  const char* flap;
  const char* trim;
};
constexpr Grade kGrades[] = {{"lv", "4fbf64ff", "3a9a4dff", "d8f7dcff"},
                             {"lan", "4a93e8ff", "3470c0ff", "d6e8ffff"},
                             {"zi", "9a6ae6ff", "7449c2ff", "eadcffff"},
                             {"ju", "f59a2fff", "cc741aff", "ffe7c2ff"}};

constexpr float kPackW = 300, kPackH = 390;
constexpr float kFlapH = 96;
constexpr float kOpen = 0.3f;  // the tear
constexpr float kFlapGone = 0.75f;
constexpr float kDealGap = 0.16f;
constexpr float kAfterFlip = 0.4f;

}  // namespace

float OpenEventTime() { return kOpen; }
float DealEventTime(int card) { return kFlapGone + kDealGap * static_cast<float>(card); }
float FlipEventTime(int cards) { return DealEventTime(cards) + 0.1f; }

json BuildPack() {
  Doc d;
  d.Bone("root", "");
  d.Bone("pack", "root");
  d.Bone("flap", "pack", 0, kPackH / 2 - kFlapH / 2);
  d.Slot("shadow", "pack", Box(kPackW + 24, kPackH + 24, 0, -8, "00000055", 40));
  d.Slot("body", "pack", Box(kPackW, kPackH, 0, 0, "b8c2d0ff", 34));
  d.Slot("band", "pack", Box(kPackW, 60, 0, -40, "ffffff40"));
  d.Slot("emblem", "pack", Box(96, 96, 0, -40, "ffffffff", 16, 45));
  d.Slot("emblem_core", "pack", Box(56, 56, 0, -40, "ffd24dff", 10, 45));
  d.Slot("flap", "flap", Box(kPackW, kFlapH, 0, 0, "98a3b3ff", 30));
  d.Slot("zip", "flap", Box(kPackW - 40, 8, 0, -kFlapH / 2 + 10, "ffffffaa", 4));
  for (const Grade& g : kGrades) {
    d.Skin(g.skin, "body", Box(kPackW, kPackH, 0, 0, g.body, 34));
    d.Skin(g.skin, "flap", Box(kPackW, kFlapH, 0, 0, g.flap, 30));
    d.Skin(g.skin, "emblem", Box(96, 96, 0, -40, g.trim, 16, 45));
  }

  // It drops in from above and settles.
  json& show = d.Anim("show", 0.6f);
  Keys(show, "pack", "translate", json::array({XY(0, 0, 900), XY(0.35f, 0, -30), XY(0.5f, 0, 10), XY(0.6f, 0, 0)}));
  Keys(show, "pack", "scale", json::array({XY(0, 0.7f, 0.7f), XY(0.35f, 1.08f, 0.92f), XY(0.5f, 0.97f, 1.03f),
                                          XY(0.6f, 1, 1)}));

  for (int n = MinCards; n <= MaxCards; ++n) {
    // A shake, the tear, the flap flying off, then the pack sinks below the
    // cards it deals one by one, and they turn over.
    const float flip = FlipEventTime(n);
    json& open = d.Anim(Named("open", n), flip + kAfterFlip);
    Keys(open, "pack", "rotate", json::array({Angle(0, 0), Angle(0.08f, -6), Angle(0.16f, 6), Angle(0.24f, -4),
                                             Angle(kOpen, 0)}));
    Keys(open, "pack", "translate", json::array({XY(kOpen, 0, 0), XY(kFlapGone, 0, OpenedPackY)}));
    Keys(open, "pack", "scale", json::array({XY(kOpen, 1, 1), XY(kFlapGone, OpenedPackScale, OpenedPackScale)}));
    Keys(open, "flap", "translate", json::array({XY(0, 0, 0), XY(kOpen, 0, 0), XY(kFlapGone, 90, 420)}));
    Keys(open, "flap", "rotate", json::array({Angle(kOpen, 0), Angle(kFlapGone, 38)}));
    SlotKeys(open, "flap", json::array({Tint(kOpen, "ffffffff"), Tint(kFlapGone, "ffffff00")}));
    SlotKeys(open, "zip", json::array({Tint(kOpen, "ffffffff"), Tint(kOpen + 0.1f, "ffffff00")}));
    d.Event(open, kOpen, "open");
    for (int i = 0; i < n; ++i) d.Event(open, DealEventTime(i), "chuka");
    d.Event(open, flip, "fanpai");

    // The opened pack idles below its cards.
    json& stand = d.Anim(Named("stand", n), 1.2f);
    Keys(stand, "pack", "translate", json::array({XY(0, 0, OpenedPackY), XY(0.6f, 0, OpenedPackY + 14),
                                                 XY(1.2f, 0, OpenedPackY)}));
    Keys(stand, "pack", "scale", json::array({XY(0, OpenedPackScale, OpenedPackScale)}));
    SlotKeys(stand, "flap", json::array({Tint(0, "ffffff00")}));
    SlotKeys(stand, "zip", json::array({Tint(0, "ffffff00")}));

    // On claim it shrinks into the collection below.
    json& fly = d.Anim(Named("stand", n) + "_1", 0.55f);
    Keys(fly, "pack", "translate", json::array({XY(0, 0, OpenedPackY), XY(0.15f, 0, OpenedPackY + 40),
                                               XY(0.55f, 0, OpenedPackY - 250)}));
    Keys(fly, "pack", "scale", json::array({XY(0, OpenedPackScale, OpenedPackScale), XY(0.55f, 0.15f, 0.15f)}));
    SlotKeys(fly, "flap", json::array({Tint(0, "ffffff00")}));
    SlotKeys(fly, "zip", json::array({Tint(0, "ffffff00")}));
    for (const char* slot : {"body", "band", "emblem", "emblem_core", "shadow"}) {
      SlotKeys(fly, slot, json::array({Tint(0.3f, "ffffffff"), Tint(0.55f, "ffffff00")}));
    }
  }
  return d.Take();
}

json BuildTitle() {
  Doc d;
  d.Bone("root", "");
  d.Bone("ribbon", "root");
  d.Slot("tail_left", "ribbon", Box(120, 84, -300, -18, "c98a16ff", 10, -12));
  d.Slot("tail_right", "ribbon", Box(120, 84, 300, -18, "c98a16ff", 10, 12));
  d.Slot("band", "ribbon", Box(580, 116, 0, 0, "ffc23aff", 40));
  d.Slot("shine", "ribbon", Box(520, 30, 0, 30, "ffffff55", 14));
  json& pop = d.Anim("YourCards", 0.5f);
  Keys(pop, "ribbon", "scale", json::array({XY(0, 0.2f, 0.2f), XY(0.25f, 1.12f, 1.12f), XY(0.38f, 0.96f, 0.96f),
                                           XY(0.5f, 1, 1)}));
  return d.Take();
}

}  // namespace Card::View::CardSkeletonAuthoring
