#pragma once
// Skeleton data: the shared, read-only description of a rig (bones with their
// setup pose, slots in draw order with colour and attachment, skins of
// attachments, named events and animations). Loaded from our own JSON; one
// SkeletonData is shared by every Skeleton made from it.
//
// JSON (times in seconds as "time", or in frames as "frame" at "fps"):
// {
//   "skeleton": {"fps": 30},
//   "bones": [{"name": "root"}, {"name": "body", "parent": "root", "x": 0, "y": 10,
//              "rotation": 0, "scaleX": 1, "scaleY": 1}],
//   "slots": [{"name": "WaterObject_1", "bone": "body", "color": "ffffffff", "attachment": "water"}],
//   "skins": {"default": {"WaterObject_1": {"water": {"type": "rectangle", "width": 40, "height": 20,
//              "x": 0, "y": 0, "rotation": 0, "color": "ffffffff"}}}},
//             ("type" is "rectangle", "roundedRect" (with "radius") or "region" (with "region": sprite path))
//   "events": {"p4": {"int": 0, "float": 0, "string": ""}},
//   "animations": {"rig_in": {
//      "bones": {"body": {"rotate": [{"frame": 0, "angle": 0, "curve": "stepped"}],
//                         "translate": [{"time": 0, "x": 0, "y": 0}], "scale": [{"time": 0, "x": 1, "y": 1}]}},
//      "slots": {"WaterObject_1": {"color": [{"time": 0, "color": "ff0000ff"}],
//                                  "attachment": [{"time": 0, "name": "water"}]}},
//      "events": [{"frame": 15, "name": "s1"}],
//      "duration": 2.0}}}      ("duration" optional: the last key time otherwise)
// Rotate and translate keys are offsets from the bone's setup pose, scale keys
// multiply it. "curve" is "linear" (default), "stepped" or [cx1, cy1, cx2, cy2].
// Colours are "rrggbbaa" hex or [r, g, b, a] floats.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct BoneData {
  std::string name;
  int index = 0;
  int parent = -1;  // index of the parent bone, -1 for a root
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

enum class AttachmentType { Rectangle = 0, RoundedRectangle = 1, Region = 2 };

// What a slot shows: a shape placed relative to the slot's bone.
struct Attachment {
  std::string name;
  AttachmentType type = AttachmentType::Rectangle;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  float width = 0, height = 0;
  float radius = 0;    // rounded rectangles
  std::string region;  // atlas regions: the sprite's path
  Color color{};
};

struct SlotData {
  std::string name;
  int index = 0;
  int bone = 0;
  Color color{};
  std::string attachmentName;  // setup attachment, empty for none
};

class Skin {
public:
  explicit Skin(std::string name = {}) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  const Attachment* Find(int slotIndex, const std::string& attachmentName) const;
  void Add(int slotIndex, Attachment attachment);
  // Every (slot, attachment) pair, for tools.
  const std::unordered_map<int, std::unordered_map<std::string, Attachment>>& entries() const { return entries_; }

private:
  std::string name_;
  std::unordered_map<int, std::unordered_map<std::string, Attachment>> entries_;
};

struct SkeletonEventData {
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

// One event placed on an animation's event timeline.
struct SkeletonEventKey {
  float time = 0;
  const SkeletonEventData* data = nullptr;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
  const std::string& name() const { return data->name; }
};

enum class CurveType { Linear = 0, Stepped = 1, Bezier = 2 };
struct KeyCurve {
  CurveType type = CurveType::Linear;
  float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
  // Eased progress between two keys for t in [0, 1].
  float Apply(float t) const;
};

enum class TimelineType { Rotate = 0, Translate = 1, Scale = 2, Color = 3, Attachment = 4, Event = 5 };

// Keys for one property of one bone or slot, or the animation's events.
class Timeline {
public:
  TimelineType type() const { return type_; }
  int boneIndex() const { return target_; }  // rotate, translate, scale
  int slotIndex() const { return target_; }  // colour, attachment
  int keyCount() const { return static_cast<int>(times_.size()); }
  const std::vector<float>& times() const { return times_; }
  // The events of an event timeline, in time order.
  const std::vector<SkeletonEventKey>& events() const { return events_; }

  // Value of a numeric timeline at time t (stride: rotate 1, translate/scale 2, colour 4).
  void Sample(float t, float* out) const;
  // Attachment name in force at t (empty: none); nullopt before the first key.
  std::optional<std::string_view> AttachmentAt(float t) const;

private:
  friend class SkeletonDataReader;
  TimelineType type_ = TimelineType::Rotate;
  int target_ = -1;
  int stride_ = 1;
  std::vector<float> times_;
  std::vector<float> values_;
  std::vector<KeyCurve> curves_;          // curve from key i to key i + 1
  std::vector<std::string> attachments_;  // attachment keys
  std::vector<SkeletonEventKey> events_;
};

class SkeletonAnimationData {
public:
  const std::string& name() const { return name_; }
  float duration() const { return duration_; }
  // Every timeline in the order read; the event timeline (if any) is last.
  const std::vector<Timeline>& timelines() const { return timelines_; }
  const Timeline* eventTimeline() const { return eventTimeline_ < 0 ? nullptr : &timelines_[eventTimeline_]; }

private:
  friend class SkeletonDataReader;
  std::string name_;
  float duration_ = 0;
  std::vector<Timeline> timelines_;
  int eventTimeline_ = -1;
};

class SkeletonData {
public:
  SkeletonData() = default;
  SkeletonData(const SkeletonData&) = delete;  // events point into their own data
  SkeletonData& operator=(const SkeletonData&) = delete;

  // Reads our JSON. On a broken file: null, and a logged error naming it.
  static std::shared_ptr<SkeletonData> FromJson(std::string_view json, const std::string& name);
  // Registers the ".json" skeleton kind with Resources (done once at start).
  static void RegisterAssetKind();

  const std::string& name() const { return name_; }
  float fps() const { return fps_; }
  const std::vector<BoneData>& bones() const { return bones_; }
  const std::vector<SlotData>& slots() const { return slots_; }
  const std::vector<Skin>& skins() const { return skins_; }
  const Skin* defaultSkin() const { return skins_.empty() ? nullptr : &skins_[0]; }
  const std::vector<SkeletonEventData>& events() const { return events_; }
  const std::vector<SkeletonAnimationData>& animations() const { return animations_; }

  int FindBoneIndex(std::string_view name) const;
  int FindSlotIndex(std::string_view name) const;
  const Skin* FindSkin(std::string_view name) const;
  const SkeletonEventData* FindEvent(std::string_view name) const;
  const SkeletonAnimationData* FindAnimation(std::string_view name) const;
  // The duration of a named animation; 0 when there is none.
  float AnimationDuration(std::string_view name) const;

private:
  friend class SkeletonDataReader;
  std::string name_;
  float fps_ = 30;
  std::vector<BoneData> bones_;
  std::vector<SlotData> slots_;
  std::vector<Skin> skins_;  // "default" first
  std::vector<SkeletonEventData> events_;
  std::vector<SkeletonAnimationData> animations_;
};

}  // namespace engine
