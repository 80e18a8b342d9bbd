#include "puzzle/board/PipeSkeletonAuthoring.h"

#include <algorithm>
#include <cmath>

#include "puzzle/board/RigTypes.h"
#include "puzzle/board/SkeletonJsonBuilder.h"

namespace ScriptsCode::UI::PipeSkeletonAuthoring {

using nlohmann::json;
using namespace SkeletonJson;

namespace {

constexpr int F = Rig::FrameNumber_OneAnimation;

// The pipe's look, in the template's units (y up, pivot at the top centre).
struct Shape {
  float width, height;
  float glassW, glassH;
  float innerW, bottom, layerH;  // the water column inside the glass
  float tiltPivot;               // the tilt turns about this depth below the mouth
};

Shape ShapeOf(const PipeArt& art) {
  Shape s{};
  s.width = art.width;
  s.height = art.height;
  s.glassW = art.width - 20;
  s.glassH = art.height - 20;
  s.innerW = s.glassW - 26;
  s.bottom = -(art.height - 25);
  const float usable = art.height - 25 - (art.kind == PipeKind::Short ? 30 : 84);
  s.layerH = art.kind == PipeKind::Special ? usable : usable / static_cast<float>(art.capacity);
  s.tiltPivot = 100;
  // The flask's round bulb holds a narrower column of water.
  if (art.vessel == Vessel::Flask) s.innerW = s.glassW * 0.8f;
  return s;
}

// ------------------------------------------------------------------ pipes

class PipeWriter {
public:
  PipeWriter(const PipeArt& art, json& doc) : art_(art), s_(ShapeOf(art)), b_(doc) {}

  void Write() {
    Rig();
    Stands();
    if (art_.kind != PipeKind::Special) {
      Tilt("rig_out_left", 1);
      Tilt("rig_out_right", -1);
      Returns("rig_out_left_p", 1);
      Returns("rig_out_right_p", -1);
      Full();
    }
    Fill();
    Waves();
    Jump();
  }

private:
  bool Special() const { return art_.kind == PipeKind::Special; }
  int Stages() const { return art_.capacity; }
  // A stage's water bone name; the big pipe has one, reached by the bare prefix.
  std::string WaterBone(int k) const { return Special() ? "shui" : Named("shui_", k); }
  float StageBottom(int k) const { return s_.bottom + s_.layerH * static_cast<float>(k - 1); }
  float LevelY(int stage) const {
    return Special() ? s_.bottom + s_.layerH * static_cast<float>(stage) / Stages() : s_.bottom + s_.layerH * stage;
  }
  float TiltAngle(int frame) const {
    // Level at rest, 62 degrees as the first layer leaves a full pipe, 112 when it is empty.
    const int first = ::ScriptsCode::Rig::PourEventFrame(Stages(), Stages());
    const int last = ::ScriptsCode::Rig::PourEventFrame(0, Stages());
    if (frame <= first) return 62.f * frame / first;
    return 62.f + 50.f * static_cast<float>(frame - first) / static_cast<float>(last - first);
  }

  void Rig() {
    const float p = s_.tiltPivot;
    b_.Bone("root", "", 0, 0);
    b_.Bone("pipe", "root", 0, -p);
    const float cy = -s_.height / 2 + p;  // the glass centre in the tilt bone's space
    b_.Slot("glass_back", "pipe", Rect(s_.glassW, s_.glassH, 0, cy, "ffffffff", s_.glassW * GlassRoundness()), "cfe8f84a");
    for (int k = 1; k <= (Special() ? 1 : Stages()); ++k)
      b_.Bone(WaterBone(k), "pipe", 0, (Special() ? s_.bottom : StageBottom(k)) + p);
    auto slotName = [&](const char* prefix, int k) { return Special() ? std::string(prefix) : prefix + std::to_string(k); };
    const float h = s_.layerH;
    for (int k = 1; k <= (Special() ? 1 : Stages()); ++k)
      b_.Slot(slotName(UI::RigSlotName::WaterObject, k), WaterBone(k),
              Rect(s_.innerW, h + 1, 0, h / 2, "ffffffff", k == 1 ? std::min(BottomRadius(), h / 2) : 0));
    for (int k = 1; k <= (Special() ? 1 : Stages()); ++k) {
      b_.Slot(slotName(UI::RigSlotName::WaterLink, k), WaterBone(k), Rect(s_.innerW, 4, 0, 2, "ffffffff"));
      b_.Slot(slotName(UI::RigSlotName::WaterFace, k), WaterBone(k), Rect(s_.innerW, 12, 0, h - 6, "ffffffff"));
    }
    b_.Bone("wave", "pipe", 0, s_.bottom + p, 0, 0);
    b_.Bone("wave_end", "pipe", 0, s_.bottom + p, 0, 0);
    b_.Slot("WaterWave_up", "wave", Rect(s_.innerW * 0.8f, 10, 0, 3, "ffffffff", 5));
    b_.Slot("WaterWave_end_1", "wave_end", Rect(s_.innerW * 0.9f, 12, 0, 2, "ffffffff", 6));
    VesselParts(cy);
    b_.Slot("glass_shine", "pipe", Rect(10, s_.glassH * 0.7f, -s_.glassW * 0.3f, cy + 10, "ffffffff", 5), "ffffff59");
    b_.Slot("glass_rim", "pipe", Rect(s_.glassW + 8, 10, 0, p - 4, "ffffffff", 5), "e6f4ffb3");
    if (!Special()) {
      b_.Slot(UI::RigSlotName::pipeNeck, "pipe", Rect(s_.glassW + 14, 16, 0, p - 2, "ffffffff", 6), "bfd9ecff");
      b_.Slot(UI::RigSlotName::WaterStart_left, "pipe", Rect(16, 36, -s_.glassW / 2, p + 12, "ffffffff", 6));
      b_.Slot(UI::RigSlotName::WaterStart_right, "pipe", Rect(16, 36, s_.glassW / 2, p + 12, "ffffffff", 6));
    }
  }

  // The lowest water's corners follow the glass's.
  float BottomRadius() const { return art_.vessel == Vessel::Flask ? s_.innerW * 0.4f : 24.f; }

  float GlassRoundness() const {
    switch (art_.vessel) {
      case Vessel::Flask: return 0.46f;
      case Vessel::Column: return 0.2f;
      case Vessel::Jar: return 0.16f;
      case Vessel::Plain: break;
    }
    return 0.42f;
  }

  // What tells the big pipes apart, drawn over the water in thin glass tints.
  void VesselParts(float cy) {
    const float p = s_.tiltPivot, w = s_.glassW, h = s_.glassH;
    switch (art_.vessel) {
      case Vessel::Flask:
        // A narrowing shoulder at the mouth and a round highlight on the bulb.
        b_.Slot("vessel_shoulder", "pipe", Rect(w * 0.62f, 70, 0, p - 40, "ffffffff", 30), "e6f4ff59");
        b_.Slot("vessel_bulb_shine", "pipe", Rect(46, 46, w * 0.22f, cy - h * 0.22f, "ffffffff", 23), "ffffff40");
        break;
      case Vessel::Column:
        // Three rings up the column and a foot under it.
        for (int i = 1; i <= 3; ++i)
          b_.Slot(Named("vessel_ring_", i), "pipe", Rect(w + 6, 12, 0, p - h * static_cast<float>(i) / 4, "ffffffff", 6),
                  "e6f4ff80");
        b_.Slot("vessel_foot", "pipe", Rect(w + 30, 18, 0, p - h - 4, "ffffffff", 9), "bfd9ecff");
        break;
      case Vessel::Jar:
        // A thick lip and a paper band across the middle.
        b_.Slot("vessel_lip", "pipe", Rect(w + 28, 28, 0, p - 10, "ffffffff", 12), "bfd9ecff");
        b_.Slot("vessel_band", "pipe", Rect(w - 4, 70, 0, cy, "ffffffff", 6), "fff4e04d");
        break;
      case Vessel::Plain: break;
    }
  }

  // Every body animation keys the tilt, the water bones and the wave, so
  // nothing of an earlier pose is left behind.
  void Pose(json& a, int frame, float angle, int filled, int waveStage) {
    Keys(a, "pipe", "rotate", json::array({Rotate(frame, angle)}));
    for (int k = 1; k <= (Special() ? 1 : Stages()); ++k) {
      const float sy = Special() ? static_cast<float>(filled) / Stages() : (k <= filled ? 1.f : 0.f);
      Keys(a, WaterBone(k), "scale", json::array({XY(frame, 1, sy)}));
    }
    Wave(a, frame, waveStage);
  }
  void Wave(json& a, int frame, int stage) {
    const float on = stage > 0 ? 1.f : 0.f;
    Keys(a, "wave", "translate", json::array({XY(frame, 0, LevelY(stage) - s_.bottom)}));
    Keys(a, "wave", "scale", json::array({XY(frame, on, on)}));
  }

  void Stands() {
    if (Special()) {
      // One held pose per unit of fill: the level of stage k at frame 15 x k.
      json& a = b_.Anim("rig_stand", F * Stages() + 1);
      Keys(a, "pipe", "rotate", json::array({Rotate(0, 0)}));
      Keys(a, "shui", "scale", json::array({XY(0, 1, 0), XY(F * Stages(), 1, 1)}));
      Keys(a, "wave", "translate", json::array({XY(0, 0, 0), XY(F * Stages(), 0, LevelY(Stages()) - s_.bottom)}));
      Keys(a, "wave", "scale", json::array({XY(0, 0, 0), XY(1, 1, 1)}));
      return;
    }
    for (int n = 0; n <= Stages(); ++n) {
      json& a = b_.Anim(Named("rig_stand", n), 15);
      Pose(a, 0, 0, Stages(), n);
    }
  }

  void Tilt(const std::string& name, float side) {
    const int end = ::ScriptsCode::Rig::PourEventFrame(0, Stages());
    json& a = b_.Anim(name, end + 5);
    const int first = ::ScriptsCode::Rig::PourEventFrame(Stages(), Stages());
    Keys(a, "pipe", "rotate", json::array({Rotate(0, 0), Rotate(first, side * TiltAngle(first)),
                                           Rotate(end, side * TiltAngle(end))}));
    for (int k = 1; k <= Stages(); ++k) {
      // Layer k drains between its own "p" event and the next one down.
      const int from = ::ScriptsCode::Rig::PourEventFrame(k, Stages());
      Keys(a, WaterBone(k), "scale", json::array({XY(0, 1, 1), XY(from, 1, 1), XY(from + F, 1, 0)}));
    }
    Keys(a, "wave", "scale", json::array({XY(0, 0, 0)}));
    for (int k = Stages(); k >= 0; --k) {
      const int at = ::ScriptsCode::Rig::PourEventFrame(k, Stages());
      b_.Event(a, at, Named("p", k));
      if (k < Stages()) b_.Event(a, at - 3, Named("bianse", k));
    }
  }

  void Returns(const std::string& prefix, float side) {
    for (int s = 0; s <= std::min(3, Stages()); ++s) {
      json& a = b_.Anim(prefix + std::to_string(s), 10);
      const float from = side * TiltAngle(::ScriptsCode::Rig::PourEventFrame(s, Stages()));
      Pose(a, 0, from, s, 0);
      a["bones"]["pipe"]["rotate"] = json::array({Rotate(0, from), Rotate(10, 0)});
      a["bones"]["wave"]["scale"] = json::array({XY(0, 0, 0), XY(9, 0, 0), XY(10, s > 0 ? 1 : 0, s > 0 ? 1 : 0)});
      a["bones"]["wave"]["translate"] = json::array({XY(0, 0, LevelY(s) - s_.bottom)});
    }
  }

  void Fill() {
    json& a = b_.Anim("rig_in", F * Stages() + 2);
    Keys(a, "pipe", "rotate", json::array({Rotate(0, 0)}));
    if (Special()) {
      Keys(a, "shui", "scale", json::array({XY(0, 1, 0), XY(F * Stages(), 1, 1)}));
    } else {
      for (int k = 1; k <= Stages(); ++k)
        Keys(a, WaterBone(k), "scale",
             json::array({XY(0, 1, k == 1 ? 0.f : 0.f), XY(F * (k - 1), 1, 0), XY(F * k, 1, 1)}));
    }
    Keys(a, "wave", "translate", json::array({XY(0, 0, 0), XY(F * Stages(), 0, LevelY(Stages()) - s_.bottom)}));
    Keys(a, "wave", "scale", json::array({XY(0, 1, 1)}));
    for (int k = 1; k <= Stages(); ++k) b_.Event(a, F * k, Named("s", k));
  }

  void Waves() {
    for (int n = 1; n <= Stages(); ++n) {
      json& w = b_.Anim(Named("rig_wave", n), 15);
      Pose(w, 0, 0, Special() ? n : Stages(), n);
      w["bones"]["pipe"]["rotate"] = json::array({Rotate(0, 0), Rotate(4, 2.5f), Rotate(9, -1.5f), Rotate(15, 0)});
      w["bones"]["wave"]["scale"] =
          json::array({XY(0, 1, 1), XY(5, 0.85f, 1.6f), XY(10, 1.05f, 0.8f), XY(15, 1, 1)});

      // The settling wave plays over the body's pose (track 2): its own bone only.
      json& e = b_.Anim(Named("rig_wave_end", n), 15);
      Keys(e, "wave_end", "translate", json::array({XY(0, 0, LevelY(n) - s_.bottom)}));
      Keys(e, "wave_end", "scale",
           json::array({XY(0, 1, 1.8f), XY(5, 1.05f, 0.6f), XY(10, 1, 1.2f), XY(15, 0, 0)}));
    }
  }

  // A full pipe hops: it stretches up off the board, lands in a squash and
  // settles, while its glass flashes bright; all done before the cork comes.
  void Full() {
    json& a = b_.Anim("rig_full", 18);
    Pose(a, 0, 0, Stages(), Stages());
    struct Beat {
      int frame;
      float sx, sy, lift;
    };
    const Beat beats[] = {{0, 1, 1, 0},          {4, 0.93f, 1.08f, 34}, {8, 1.1f, 0.88f, 0},
                          {11, 0.97f, 1.04f, 8}, {14, 1.02f, 0.98f, 0}, {18, 1, 1, 0}};
    json scale = json::array(), move = json::array();
    for (const Beat& b : beats) {
      scale.push_back(XY(b.frame, b.sx, b.sy));
      // The root sits at the mouth: shift it so the squash keeps the bottom down.
      move.push_back(XY(b.frame, 0, s_.height * (b.sy - 1) + b.lift));
    }
    Keys(a, "root", "scale", scale);
    Keys(a, "root", "translate", move);
    SlotColors(a, "glass_back", json::array({Tint(0, "cfe8f84a"), Tint(4, "ffffffb0"), Tint(18, "cfe8f84a")}));
    SlotColors(a, "glass_shine", json::array({Tint(0, "ffffff59"), Tint(4, "ffffffff"), Tint(18, "ffffff59")}));
    SlotColors(a, "glass_rim", json::array({Tint(0, "e6f4ffb3"), Tint(4, "ffffffff"), Tint(18, "e6f4ffb3")}));
  }

  void Jump() {
    json& a = b_.Anim("rig_jump", 18);
    Keys(a, "pipe", "rotate", json::array({Rotate(0, 0)}));
    Keys(a, "root", "translate", json::array({XY(0, 0, 0), XY(8, 0, 40), XY(18, 0, 0)}));
  }

  const PipeArt& art_;
  Shape s_;
  Builder b_;
};

}  // namespace

std::vector<PipeArt> ShippedPipes() {
  return {
      {PipeKind::Common, 4, 150, 420, "Pipe/Skeleton/Pipe_Common"},
      {PipeKind::Small, 4, 150, 420, "Pipe/Skeleton/Pipe_Small"},
      {PipeKind::Short, 1, 150, 150, "Pipe/Skeleton/Pipe_Short"},
      {PipeKind::Special, SpecialCapacity, 300, 600, "Pipe/Skeleton/Pipe_Special_1", Vessel::Flask},
      {PipeKind::Special, SpecialCapacity, 260, 640, "Pipe/Skeleton/Pipe_Special_2", Vessel::Column},
      {PipeKind::Special, SpecialCapacity, 340, 560, "Pipe/Skeleton/Pipe_Special_3", Vessel::Jar},
  };
}

json BuildPipe(const PipeArt& art) {
  json doc;
  PipeWriter(art, doc).Write();
  return doc;
}

json BuildColumn() {
  json doc;
  Builder b(doc);
  // Drawn for a pour to the left: the stream leans a little toward +x as it falls.
  b.Bone("root", "", 0, 0);
  b.Bone("line", "root", 0, 150);
  b.Slot("WaterLine_body", "line", Rect(16, 520, 0, -260, "ffffffff", 8));
  b.Slot("WaterLine_splash", "line", Rect(46, 14, 0, -515, "ffffffff", 7));
  json& start = b.Anim("rig_line_1", 6);
  Keys(start, "line", "scale", json::array({XY(0, 1, 0), XY(6, 1, 1)}));
  Keys(start, "line", "translate", json::array({XY(0, 0, 0)}));
  json& keep = b.Anim("rig_line_2", 10);
  Keys(keep, "line", "scale", json::array({XY(0, 1, 1), XY(5, 1.18f, 1), XY(10, 1, 1)}));
  Keys(keep, "line", "translate", json::array({XY(0, 0, 0)}));
  json& end = b.Anim("rig_line_3", 12);
  Keys(end, "line", "scale", json::array({XY(0, 1, 1), XY(12, 0.6f, 0)}));
  Keys(end, "line", "translate", json::array({XY(0, 0, 0), XY(12, 0, -520)}));
  return doc;
}

}  // namespace ScriptsCode::UI::PipeSkeletonAuthoring
