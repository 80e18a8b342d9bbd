/*
 * Turns skeleton JSON into a SkeletonData and answers look-ups and timeline sampling on it.
 * FromJson parses the text and hands it to SkeletonDataReader, which fills bones, slots, skins,
 * events and animations in that order, because later stages resolve names against earlier ones. An
 * exception thrown while reading ends in FromJson as a log line and a null result, so callers get
 * a whole rig or none. When animations use undeclared events, the read is repeated into a fresh
 * object with those events added. Timeline::Sample later picks the surrounding keys and
 * KeyCurve::Apply eases between them.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/text/Json.h"

namespace engine {

using Json = nlohmann::json;

// ---------------------------------------------------------------------------
// Skin, curves, timelines

const Attachment* Skin::Find(int slotIndex, const std::string& attachmentName) const {
  // A slot without entries and an unknown name both give null. The pointer refers to the stored
  // entry, so it must not outlive the skin.
  auto s = entries_.find(slotIndex);
  if (s == entries_.end()) return nullptr;
  auto a = s->second.find(attachmentName);
  return a == s->second.end() ? nullptr : &a->second;
}

void Skin::Add(int slotIndex, Attachment attachment) {
  std::string key = attachment.name;
  // Adding the same slot and name again replaces the earlier attachment.
  entries_[slotIndex][key] = std::move(attachment);
}

// Stepped gives 0, which holds the left key's value until the next key is reached.
float KeyCurve::Apply(float t) const {
  switch (type) {
    case CurveType::Linear: return t;
    case CurveType::Stepped: return 0;
    case CurveType::Bezier: break;
  }
  // Solve x(s) = t on the cubic from (0,0) to (1,1), then read y(s).
  auto bez = [](float s, float p1, float p2) {
    float u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
  };
  // Bisection with t itself as the first guess. It relies on x(s) rising with s, which holds when
  // cx1 and cx2 lie in [0, 1]. With cx1 = cx2 = 1 and t = 0.5, x(0.5) = 0.875 is too far, so s
  // becomes 0.25; x(0.25) is about 0.578, still too far, so s becomes 0.125, and so on.
  float lo = 0, hi = 1, s = t;
  for (int i = 0; i < 12; ++i) {
    float x = bez(s, cx1, cx2);
    if (std::fabs(x - t) < 1e-5f) break;
    if (x < t) lo = s; else hi = s;
    s = (lo + hi) / 2;
  }
  return bez(s, cy1, cy2);
}

namespace {
// Index of the last key at or before t, or -1 before the first.
int KeyAt(const std::vector<float>& times, float t) {
  // upper_bound finds the first key after t, so one step back also picks the last of several keys
  // at the same time. For times 0, 0.5, 0.5, 1 and t = 0.5 it returns 3 - 1 = 2.
  auto it = std::upper_bound(times.begin(), times.end(), t);
  return static_cast<int>(it - times.begin()) - 1;
}
}  // namespace

// Times outside the keys are held at the first or last value, never extrapolated. The caller's out
// must have room for stride_ floats.
void Timeline::Sample(float t, float* out) const {
  int n = keyCount();
  if (n == 0) {
    for (int i = 0; i < stride_; ++i) out[i] = 0;
    return;
  }
  int k = KeyAt(times_, t);
  if (k < 0) k = 0;
  const float* a = &values_[static_cast<size_t>(k) * stride_];
  // The last key has no successor to blend with, and t <= times_[k] covers an exact hit as well as
  // a t before the first key, where k was raised to 0.
  if (k >= n - 1 || t <= times_[k]) {
    for (int i = 0; i < stride_; ++i) out[i] = a[i];
    return;
  }
  const float* b = a + stride_;
  float span = times_[k + 1] - times_[k];
  float p = span > 0 ? curves_[k].Apply((t - times_[k]) / span) : 1;
  // Plain linear blend: with 10 at 0.5 s and 30 at 1.0 s, t = 0.75 gives p = 0.5 and 20. Rotations
  // get no shortest-way treatment, so 350 to 10 turns back through 180.
  for (int i = 0; i < stride_; ++i) out[i] = a[i] + (b[i] - a[i]) * p;
}

// Meant for attachment timelines, where attachments_ runs parallel to times_; other types leave it
// empty. The view points into this timeline and must not outlive it.
std::optional<std::string_view> Timeline::AttachmentAt(float t) const {
  int k = KeyAt(times_, t);
  if (k < 0) return std::nullopt;
  return std::string_view(attachments_[k]);
}

// ---------------------------------------------------------------------------
// SkeletonData look-ups

int SkeletonData::FindBoneIndex(std::string_view name) const {
  // The reader also calls this while bones_ is still filling, to spot duplicates and to resolve
  // parents among the bones read so far.
  for (auto& b : bones_)
    if (b.name == name) return b.index;
  return -1;
}
int SkeletonData::FindSlotIndex(std::string_view name) const {
  for (auto& s : slots_)
    if (s.name == name) return s.index;
  return -1;
}
const Skin* SkeletonData::FindSkin(std::string_view name) const {
  for (auto& s : skins_)
    if (s.name() == name) return &s;
  return nullptr;
}
// The result points into events_, and event keys keep such pointers for good, so events_ must not
// grow once animations are being read.
const SkeletonEventData* SkeletonData::FindEvent(std::string_view name) const {
  for (auto& e : events_)
    if (e.name == name) return &e;
  return nullptr;
}
const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view name) const {
  for (auto& a : animations_)
    if (a.name() == name) return &a;
  return nullptr;
}
float SkeletonData::AnimationDuration(std::string_view name) const {
  const SkeletonAnimationData* a = FindAnimation(name);
  return a ? a->duration() : 0;
}

// ---------------------------------------------------------------------------
// Reader

class SkeletonDataReader {
public:
  // Writes straight into the private fields of d as a friend and appends to its lists, so each
  // read needs a new, empty SkeletonData.
  explicit SkeletonDataReader(SkeletonData& d) : d_(d) {}

  void Read(const Json& root) {
    if (!root.is_object()) throw std::runtime_error("the root is not an object");
    // fps comes first because KeyTime divides by it; zero would break that division and a negative
    // rate would reverse the key order.
    if (auto s = root.find("skeleton"); s != root.end() && s->is_object()) d_.fps_ = Num(*s, "fps", 30);
    if (d_.fps_ <= 0) throw std::runtime_error("fps must be above 0");
    ReadBones(root);
    ReadSlots(root);
    ReadSkins(root);
    ReadEvents(root);
    ReadAnimations(root);
  }

private:
  // Only a missing key takes the fallback; a null or a text throws. Str differs in that it treats
  // null as missing.
  static float Num(const Json& o, const char* key, float fallback) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    if (!it->is_number()) throw std::runtime_error(std::string("\"") + key + "\" is not a number");
    return it->get<float>();
  }
  static std::string Str(const Json& o, const char* key, const std::string& fallback = {}) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return fallback;
    if (!it->is_string()) throw std::runtime_error(std::string("\"") + key + "\" is not a text");
    return it->get<std::string>();
  }
  static Color ReadColor(const Json& v) {
    if (v.is_string()) {
      std::string hex = v.get<std::string>();
      if (hex.size() != 6 && hex.size() != 8) throw std::runtime_error("colour \"" + hex + "\" is not rrggbb[aa]");
      auto byte = [&](size_t i) {
        size_t used = 0;
        int b = std::stoi(hex.substr(i, 2), &used, 16);
        // stoi stops quietly at the first bad digit: "1g" yields 1 with used = 1, which this
        // catches. A pair such as "gg" makes stoi throw by itself.
        if (used != 2) throw std::runtime_error("colour \"" + hex + "\" is not hex");
        return b;
      };
      // "ff000080" becomes bytes 255, 0, 0, 128; the six-digit "ff0000" gets alpha 255. The array
      // form below takes floats as they are, without dividing by 255.
      return Color::FromBytes(byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 255);
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
      for (auto& c : v)
        if (!c.is_number()) throw std::runtime_error("colour channels must be numbers");
      return Color(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.f);
    }
    throw std::runtime_error("a colour is \"rrggbbaa\" or [r, g, b, a]");
  }
  float KeyTime(const Json& k) const {
    // "frame" wins when a key has both: frame 15 at 30 fps is 0.5 s.
    if (k.contains("frame")) return Num(k, "frame", 0) / d_.fps_;
    return Num(k, "time", 0);
  }
  // The curve shapes the stretch from its own key to the next, so the one on the last key has no
  // effect in Sample.
  static KeyCurve ReadCurve(const Json& k) {
    KeyCurve c;
    auto it = k.find("curve");
    if (it == k.end()) return c;
    if (it->is_string()) {
      std::string s = it->get<std::string>();
      if (s == "stepped") c.type = CurveType::Stepped;
      else if (s != "linear") throw std::runtime_error("unknown curve \"" + s + "\"");
      return c;
    }
    if (it->is_array() && it->size() == 4) {
      c.type = CurveType::Bezier;
      c.cx1 = (*it)[0].get<float>();
      c.cy1 = (*it)[1].get<float>();
      c.cx2 = (*it)[2].get<float>();
      c.cy2 = (*it)[3].get<float>();
      return c;
    }
    throw std::runtime_error("a curve is \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]");
  }
  static const Json& Array(const Json& o, const char* key) {
    // A static empty list lets a missing section be returned by reference and read as having no
    // entries. Otherwise the reference points into o, which must stay alive while it is used.
    static const Json empty = Json::array();
    auto it = o.find(key);
    if (it == o.end()) return empty;
    if (!it->is_array()) throw std::runtime_error(std::string("\"") + key + "\" is not a list");
    return *it;
  }
  static const Json& Object(const Json& o, const char* key) {
    static const Json empty = Json::object();
    auto it = o.find(key);
    if (it == o.end()) return empty;
    if (!it->is_object()) throw std::runtime_error(std::string("\"") + key + "\" is not an object");
    return *it;
  }

  void ReadBones(const Json& root) {
    for (auto& b : Array(root, "bones")) {
      BoneData bone;
      bone.name = Str(b, "name");
      // An entry that is not an object also ends here, since find on it matches nothing and the
      // name stays empty.
      if (bone.name.empty()) throw std::runtime_error("a bone has no name");
      if (d_.FindBoneIndex(bone.name) >= 0) throw std::runtime_error("bone \"" + bone.name + "\" appears twice");
      std::string parent = Str(b, "parent");
      if (!parent.empty()) {
        // Only bones already read can be found, so a parent must come before its children in the
        // file and a bone cannot be its own parent. This keeps every parent index below the
        // child's index and rules out cycles.
        bone.parent = d_.FindBoneIndex(parent);
        if (bone.parent < 0) throw std::runtime_error("bone \"" + bone.name + "\" has an unknown parent \"" + parent + "\"");
      }
      bone.x = Num(b, "x", 0);
      bone.y = Num(b, "y", 0);
      bone.rotation = Num(b, "rotation", 0);
      bone.scaleX = Num(b, "scaleX", 1);
      bone.scaleY = Num(b, "scaleY", 1);
      // index equals the position in bones_; parents, slots and timelines refer to bones by it.
      bone.index = static_cast<int>(d_.bones_.size());
      d_.bones_.push_back(std::move(bone));
    }
    // ReadSlots uses bones_[0] as the default bone, so an empty list has to stop here.
    if (d_.bones_.empty()) throw std::runtime_error("there are no bones");
  }

  void ReadSlots(const Json& root) {
    for (auto& s : Array(root, "slots")) {
      SlotData slot;
      slot.name = Str(s, "name");
      if (slot.name.empty()) throw std::runtime_error("a slot has no name");
      if (d_.FindSlotIndex(slot.name) >= 0) throw std::runtime_error("slot \"" + slot.name + "\" appears twice");
      std::string bone = Str(s, "bone", d_.bones_[0].name);
      slot.bone = d_.FindBoneIndex(bone);
      if (slot.bone < 0) throw std::runtime_error("slot \"" + slot.name + "\" is on an unknown bone \"" + bone + "\"");
      if (auto c = s.find("color"); c != s.end()) slot.color = ReadColor(*c);
      // Kept as a plain name, not checked against any skin: the skins are read later, and each may
      // supply its own attachment under that name.
      slot.attachmentName = Str(s, "attachment");
      slot.index = static_cast<int>(d_.slots_.size());
      d_.slots_.push_back(std::move(slot));
    }
  }

  void ReadSkins(const Json& root) {
    // Created even when the file has no skins, so skins_[0] is the default skin after every
    // successful load.
    d_.skins_.emplace_back("default");
    for (auto& [skinName, slots] : Object(root, "skins").items()) {
      if (!slots.is_object()) throw std::runtime_error("skin \"" + skinName + "\" is not an object");
      Skin* skin = nullptr;
      if (skinName == "default") {
        skin = &d_.skins_[0];
      } else {
        d_.skins_.emplace_back(skinName);
        // Taken after emplace_back, because growing the vector may move its elements. The pointer
        // is used only within this pass, before the next skin is added.
        skin = &d_.skins_.back();
      }
      for (auto& [slotName, attachments] : slots.items()) {
        int slot = d_.FindSlotIndex(slotName);
        if (slot < 0) throw std::runtime_error("skin \"" + skinName + "\" names an unknown slot \"" + slotName + "\"");
        if (!attachments.is_object()) throw std::runtime_error("skin \"" + skinName + "\" slot \"" + slotName + "\" is not an object");
        for (auto& [attName, a] : attachments.items()) skin->Add(slot, ReadAttachment(attName, a));
      }
    }
  }

  Attachment ReadAttachment(const std::string& name, const Json& a) {
    if (!a.is_object()) throw std::runtime_error("attachment \"" + name + "\" is not an object");
    Attachment att;
    att.name = name;
    std::string type = Str(a, "type", "rectangle");
    if (type == "rectangle") att.type = AttachmentType::Rectangle;
    else if (type == "roundedRect") att.type = AttachmentType::RoundedRectangle;
    else if (type == "region") att.type = AttachmentType::Region;
    else throw std::runtime_error("attachment \"" + name + "\" has an unknown type \"" + type + "\"");
    att.x = Num(a, "x", 0);
    att.y = Num(a, "y", 0);
    att.rotation = Num(a, "rotation", 0);
    att.scaleX = Num(a, "scaleX", 1);
    att.scaleY = Num(a, "scaleY", 1);
    att.width = Num(a, "width", 0);
    att.height = Num(a, "height", 0);
    att.radius = Num(a, "radius", 0);
    // A region attachment without "region" uses its own name as the sprite path; for the other
    // types the field stays empty.
    att.region = Str(a, "region", att.type == AttachmentType::Region ? name : std::string());
    if (auto c = a.find("color"); c != a.end()) att.color = ReadColor(*c);
    return att;
  }

  void ReadEvents(const Json& root) {
    // nlohmann::json keeps object keys sorted, so events, like skins and animations, are stored by
    // name and not in file order.
    for (auto& [name, e] : Object(root, "events").items()) {
      SkeletonEventData ev;
      ev.name = name;
      // A value that is not an object, such as null, still declares the event, with zero values.
      if (e.is_object()) {
        ev.intValue = static_cast<int>(Num(e, "int", 0));
        ev.floatValue = Num(e, "float", 0);
        ev.stringValue = Str(e, "string");
      }
      d_.events_.push_back(std::move(ev));
    }
  }

  // Keys of one timeline, sorted by time (a later key at the same time wins).
  template <class Fn>
  void ReadKeys(Timeline& tl, const Json& keys, Fn value) {
    // value must append exactly stride_ floats per key to v, because Sample finds key k at
    // values_[k * stride_]. With stride 2, key 1 starts at index 2, after x and y of key 0.
    if (!keys.is_array()) throw std::runtime_error("a timeline is not a list of keys");
    struct K {
      float t;
      std::vector<float> v;
      KeyCurve c;
      std::string att;
    };
    std::vector<K> ks;
    for (auto& k : keys) {
      if (!k.is_object()) throw std::runtime_error("a key is not an object");
      K one{KeyTime(k), {}, ReadCurve(k), {}};
      value(k, one.v, one.att);
      ks.push_back(std::move(one));
    }
    // Stability keeps keys of equal time in file order; KeyAt then picks the last of them.
    std::stable_sort(ks.begin(), ks.end(), [](const K& a, const K& b) { return a.t < b.t; });
    for (auto& k : ks) {
      tl.times_.push_back(k.t);
      tl.values_.insert(tl.values_.end(), k.v.begin(), k.v.end());
      tl.curves_.push_back(k.c);
      if (tl.type_ == TimelineType::Attachment) tl.attachments_.push_back(k.att);
      // Gathers the latest time over all timelines of the animation, for its default duration.
      maxTime_ = std::max(maxTime_, k.t);
    }
  }

  void ReadAnimations(const Json& root) {
    for (auto& [name, a] : Object(root, "animations").items()) {
      if (!a.is_object()) throw std::runtime_error("animation \"" + name + "\" is not an object");
      SkeletonAnimationData anim;
      anim.name_ = name;
      // Reset for each animation, or a long one would stretch the default duration of those after
      // it.
      maxTime_ = 0;
      // Inner errors know only the bone, slot or key, so they are rethrown below with the
      // animation's name; FromJson then adds the asset's name.
      try {
        for (auto& [boneName, props] : Object(a, "bones").items()) {
          int bone = d_.FindBoneIndex(boneName);
          if (bone < 0) throw std::runtime_error("unknown bone \"" + boneName + "\"");
          for (auto& [prop, keys] : props.items()) {
            Timeline tl;
            tl.target_ = bone;
            if (prop == "rotate") {
              tl.type_ = TimelineType::Rotate;
              tl.stride_ = 1;
              ReadKeys(tl, keys, [](const Json& k, std::vector<float>& v, std::string&) { v = {Num(k, "angle", 0)}; });
            } else if (prop == "translate" || prop == "scale") {
              bool scale = prop == "scale";
              tl.type_ = scale ? TimelineType::Scale : TimelineType::Translate;
              tl.stride_ = 2;
              // A left-out axis gets the neutral value, 0 to add or 1 to multiply, so a key with
              // only "x" leaves y at the setup pose.
              float def = scale ? 1.f : 0.f;
              ReadKeys(tl, keys, [def](const Json& k, std::vector<float>& v, std::string&) {
                v = {Num(k, "x", def), Num(k, "y", def)};
              });
            } else {
              throw std::runtime_error("bone \"" + boneName + "\" has an unknown timeline \"" + prop + "\"");
            }
            anim.timelines_.push_back(std::move(tl));
          }
        }
        for (auto& [slotName, props] : Object(a, "slots").items()) {
          int slot = d_.FindSlotIndex(slotName);
          if (slot < 0) throw std::runtime_error("unknown slot \"" + slotName + "\"");
          for (auto& [prop, keys] : props.items()) {
            Timeline tl;
            tl.target_ = slot;
            if (prop == "color") {
              tl.type_ = TimelineType::Color;
              tl.stride_ = 4;
              ReadKeys(tl, keys, [](const Json& k, std::vector<float>& v, std::string&) {
                auto c = k.find("color");
                Color col = c == k.end() ? Color() : ReadColor(*c);
                v = {col.r, col.g, col.b, col.a};
              });
            } else if (prop == "attachment") {
              tl.type_ = TimelineType::Attachment;
              // No floats per key: the names go to attachments_. A key without "name" stores an
              // empty text, meaning no attachment.
              tl.stride_ = 0;
              ReadKeys(tl, keys, [](const Json& k, std::vector<float>&, std::string& att) { att = Str(k, "name"); });
            } else {
              throw std::runtime_error("slot \"" + slotName + "\" has an unknown timeline \"" + prop + "\"");
            }
            anim.timelines_.push_back(std::move(tl));
          }
        }
        const Json& events = Array(a, "events");
        // An empty list makes no timeline, so eventTimeline() stays null.
        if (!events.empty()) {
          Timeline tl;
          tl.type_ = TimelineType::Event;
          tl.stride_ = 0;
          for (auto& e : events) {
            if (!e.is_object()) throw std::runtime_error("an event key is not an object");
            std::string evName = Str(e, "name");
            // Keys store this pointer, so a missing event is not appended to events_ here: growth
            // could move the elements and leave earlier keys dangling.
            const SkeletonEventData* data = d_.FindEvent(evName);
            if (!data) {
              // An event used without a declaration: declare it with zero values.
              undeclared_.push_back(evName);
              // Dropping the key loses nothing, as a non-empty undeclared_ makes FromJson discard
              // this whole result.
              continue;
            }
            SkeletonEventKey key;
            key.time = KeyTime(e);
            key.data = data;
            // A key overrides only the fields it names: with a declared int of 3, a key without
            // "int" fires with 3.
            key.intValue = static_cast<int>(Num(e, "int", static_cast<float>(data->intValue)));
            key.floatValue = Num(e, "float", data->floatValue);
            key.stringValue = Str(e, "string", data->stringValue);
            tl.events_.push_back(std::move(key));
            maxTime_ = std::max(maxTime_, tl.events_.back().time);
          }
          std::stable_sort(tl.events_.begin(), tl.events_.end(),
                           [](const SkeletonEventKey& x, const SkeletonEventKey& y) { return x.time < y.time; });
          // Filled after the sort, so that times_[i] belongs to events_[i].
          for (auto& k : tl.events_) tl.times_.push_back(k.time);
          // The size before the push is the new timeline's position. An index, unlike a pointer,
          // survives growth of timelines_.
          anim.eventTimeline_ = static_cast<int>(anim.timelines_.size());
          anim.timelines_.push_back(std::move(tl));
        }
      } catch (const std::exception& e) {
        throw std::runtime_error("animation \"" + name + "\": " + e.what());
      }
      // A given duration is taken as it stands, even if it ends before the last key. Without one,
      // a last key at frame 60 and 30 fps gives 2.0.
      anim.duration_ = a.contains("duration") ? Num(a, "duration", maxTime_) : maxTime_;
      if (anim.duration_ < 0) throw std::runtime_error("animation \"" + name + "\" has a negative duration");
      d_.animations_.push_back(std::move(anim));
    }
  }

public:
  // Event names met in animations without a declaration, possibly repeated. If it is not empty
  // after Read, the data lacks those keys and must not be used.
  std::vector<std::string> undeclared_;

private:
  SkeletonData& d_;
  float maxTime_ = 0;
};

std::shared_ptr<SkeletonData> SkeletonData::FromJson(std::string_view text, const std::string& name) {
  auto data = std::make_shared<SkeletonData>();
  data->name_ = name;
  try {
    if (!engine::json::NestingWithin(text)) throw std::runtime_error("nested too deep");
    Json root = Json::parse(text);
    SkeletonDataReader reader(*data);
    // Events used by animations but not declared are declared first, then the read runs again.
    reader.Read(root);
    if (!reader.undeclared_.empty()) {
      // A new object is needed because the first one already holds the bones, which would now be
      // reported as appearing twice.
      auto again = std::make_shared<SkeletonData>();
      again->name_ = name;
      Json patched = root;
      for (auto& e : reader.undeclared_) {
        // The first read has proved "events" to be an object or absent, and indexing creates it
        // when absent. The contains check skips repeated names.
        if (!patched["events"].contains(e)) patched["events"][e] = Json::object();
      }
      SkeletonDataReader second(*again);
      second.Read(patched);
      return again;
    }
  } catch (const std::exception& e) {
    Debug::LogError("[SkeletonData] " + name + ": " + e.what());
    return nullptr;
  }
  return data;
}

void SkeletonData::RegisterAssetKind() {
  Resources::RegisterKind<SkeletonData>({".json"}, [](const std::string& file, const std::string& bytes) {
    std::string name = file;
    // Strips the folders, then everything from the first dot on: "rigs/water.skel.json" becomes
    // "water".
    auto slash = name.find_last_of('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    auto dot = name.find('.');
    if (dot != std::string::npos) name = name.substr(0, dot);
    return FromJson(bytes, name);
  });
}

namespace {
// Registers the kind during static initialisation. The order relative to statics in other source
// files is not fixed, so RegisterKind has to work that early.
const bool kKindRegistered = [] {
  SkeletonData::RegisterAssetKind();
  return true;
}();
}  // namespace

}  // namespace engine
