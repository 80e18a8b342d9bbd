#pragma once
// Writing our skeleton data as JSON (the format SkeletonData reads): bones,
// slots with one attachment each, skins, events and animations keyed in
// frames at 30 frames a second. Shared by the pipe and the blocker artwork,
// so every rig we author comes out of the same few calls.
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "puzzle/board/RigTypes.h"

namespace ScriptsCode::UI::SkeletonJson {

using nlohmann::json;

// A name with a number on its end, built by appending: GCC 12 at -O3 reads
// "literal" + std::to_string(n) as an overlapping copy (-Wrestrict).
inline std::string Named(std::string stem, int n) {
  stem += std::to_string(n);
  return stem;
}

inline json Key(int frame) { return json{{"frame", frame}}; }
inline json Rotate(int frame, float angle) {
  json k = Key(frame);
  k["angle"] = angle;
  return k;
}
inline json XY(int frame, float x, float y) {
  json k = Key(frame);
  k["x"] = x;
  k["y"] = y;
  return k;
}
// A colour key ("rrggbbaa").
inline json Tint(int frame, const std::string& color) {
  json k = Key(frame);
  k["color"] = color;
  return k;
}
// The same key, held until the next one.
inline json Held(json key) {
  key["curve"] = "stepped";
  return key;
}

inline json Rect(float w, float h, float x, float y, const char* color, float radius = 0, float rotation = 0) {
  json a{{"type", radius > 0 ? "roundedRect" : "rectangle"}, {"width", w}, {"height", h}, {"x", x}, {"y", y},
         {"color", color}};
  if (radius > 0) a["radius"] = radius;
  if (rotation != 0) a["rotation"] = rotation;
  return a;
}

class Builder {
public:
  explicit Builder(json& doc) : doc_(doc) {
    doc_["skeleton"] = {{"fps", Rig::FrameNumber_OneSecond}};
    doc_["bones"] = json::array();
    doc_["slots"] = json::array();
    doc_["skins"] = {{"default", json::object()}};
    doc_["events"] = json::object();
    doc_["animations"] = json::object();
  }
  void Bone(const std::string& name, const std::string& parent, float x, float y, float sx = 1, float sy = 1,
            float rotation = 0) {
    json b{{"name", name}, {"x", x}, {"y", y}, {"scaleX", sx}, {"scaleY", sy}};
    if (rotation != 0) b["rotation"] = rotation;
    if (!parent.empty()) b["parent"] = parent;
    doc_["bones"].push_back(b);
  }
  // Slots a script colours start clear: the code shows them.
  void Slot(const std::string& name, const std::string& bone, json attachment, const char* color = "ffffff00") {
    doc_["slots"].push_back({{"name", name}, {"bone", bone}, {"color", color}, {"attachment", "a"}});
    doc_["skins"]["default"][name] = {{"a", std::move(attachment)}};
  }
  // The slot's attachment in another skin (same attachment name, so a skin change swaps it).
  void SkinAttachment(const std::string& skin, const std::string& slot, json attachment) {
    doc_["skins"][skin][slot] = {{"a", std::move(attachment)}};
  }
  json& Anim(const std::string& name, int durationFrames) {
    json& a = doc_["animations"][name];
    a["bones"] = json::object();
    a["events"] = json::array();
    a["duration"] = Rig::FrameToTime(durationFrames);
    return a;
  }
  void Event(json& anim, int frame, const std::string& name) {
    doc_["events"][name] = {{"int", 0}, {"float", 0}, {"string", ""}};
    anim["events"].push_back({{"frame", frame}, {"name", name}});
  }

private:
  json& doc_;
};

inline void Keys(json& anim, const std::string& bone, const char* timeline, json keys) {
  anim["bones"][bone][timeline] = std::move(keys);
}
inline void SlotColors(json& anim, const std::string& slot, json keys) { anim["slots"][slot]["color"] = std::move(keys); }

}  // namespace ScriptsCode::UI::SkeletonJson
