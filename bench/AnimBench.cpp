// Frame cost of the animation stand-ins. Goals (Release): 1,000 running
// tweens under 0.3 ms a frame; 100 pipe-sized skeletons (30 bones, 25 slots,
// event timelines) with 3 tracks each under 0.5 ms a frame. The skeleton
// figure includes advancing the state, applying the pose, firing events and
// computing world transforms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace {

// The tween list is shared static state, so it is emptied before the run and again after it.
// Endless yoyo loops keep the tweens from finishing, and the durations run from 0.5 s to 1.499 s
// so that they do not all turn round on the same frame.
void BM_Tweens1000(benchmark::State& state) {
  engine::TweenManager::Clear();
  std::vector<float> values(1000);
  for (size_t i = 0; i < values.size(); ++i) {
    // The getter and setter keep this raw pointer, so values must not be resized while the tweens
    // exist.
    float* v = &values[i];
    engine::TweenManager::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 100.f, 0.5f + 0.001f * i)
        ->SetEase(engine::Ease::InOutCubic)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  for (auto _ : state) {
    engine::TweenManager::Update(1 / 60.f, 1 / 60.f);
    benchmark::DoNotOptimize(values.data());
  }
  state.counters["tweens"] = engine::TweenManager::ActiveCount();
  // Must come after the count is read, and before values goes out of scope and leaves the tweens'
  // pointers dangling.
  engine::TweenManager::Clear();
}
BENCHMARK(BM_Tweens1000)->Unit(benchmark::kMicrosecond);

// A pipe-like rig: 30 bones, 25 slots, three animations keyed every 15 frames.
std::string PipeRig() {
  std::string j = R"({"skeleton": {"fps": 30}, "bones": [{"name": "b0"})";
  for (int i = 1; i < 30; ++i) {
    // The parent index (i - 1) / 2 makes a binary tree: b1 and b2 hang from b0, b29 from b14. A
    // parent is thus listed before its children.
    j += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "b)" + std::to_string((i - 1) / 2) +
         R"(", "y": 10, "rotation": )" + std::to_string(i) + "}";
  }
  j += R"(], "slots": [)";
  for (int i = 0; i < 25; ++i) {
    if (i) j += ", ";
    // Slots s0 to s24 sit on bones b5 to b29, so the offset of 5 ends exactly at the last of the
    // 30 bones.
    j += R"({"name": "s)" + std::to_string(i) + R"(", "bone": "b)" + std::to_string(i + 5) + R"(", "attachment": "a"})";
  }
  j += R"(], "skins": {"default": {)";
  for (int i = 0; i < 25; ++i) {
    if (i) j += ", ";
    j += R"("s)" + std::to_string(i) + R"(": {"a": {"width": 10, "height": 10}, "b": {"type": "roundedRect", "radius": 2}})";
  }
  j += R"(}}, "animations": {)";
  // Repeats one key body at frames 0, 15, 30, 45 and 60, which spans 2 s at the rig's 30 fps.
  auto keys = [](const std::string& body) {
    std::string k;
    for (int f = 0; f <= 60; f += 15) {
      if (f) k += ", ";
      k += R"({"frame": )" + std::to_string(f) + ", " + body + "}";
    }
    return "[" + k + "]";
  };
  for (int a = 0; a < 3; ++a) {
    if (a) j += ", ";
    j += R"("anim)" + std::to_string(a) + R"(": {"bones": {)";
    for (int b = 0; b < 10; ++b) {
      if (b) j += ", ";
      // The animations key separate bones: anim0 has b0 to b9, anim1 b10 to b19 and anim2 b20 to
      // b29. Played together on three tracks, they cover the whole rig without overlapping.
      j += R"("b)" + std::to_string(a * 10 + b) + R"(": {"rotate": )" + keys(R"("angle": 15)") +
           R"(, "translate": )" + keys(R"("x": 2, "y": 1, "curve": [0.25, 0, 0.75, 1])") + "}";
    }
    j += R"(}, "slots": {)";
    for (int s = 0; s < 8; ++s) {
      if (s) j += ", ";
      // Eight slots per animation, again disjoint: s0 to s7, s8 to s15 and s16 to s23. Slot s24
      // has no timeline.
      j += R"("s)" + std::to_string(a * 8 + s) + R"(": {"color": )" + keys(R"("color": "ff8040c0")") +
           R"(, "attachment": [{"time": 0, "name": "a"}, {"time": 1, "name": "b"}]})";
    }
    j += R"(}, "events": [)";
    for (int e = 0; e <= 4; ++e) {
      if (e) j += ", ";
      j += R"({"frame": )" + std::to_string(e * 15) + R"(, "name": "s)" + std::to_string(e) + R"("})";
    }
    j += "]}";
  }
  j += "}}";
  return j;
}

void BM_Skeletons100x3Tracks(benchmark::State& state) {
  auto data = engine::SkeletonData::FromJson(PipeRig(), "bench");
  if (!data) {
    state.SkipWithError("rig did not load");
    // SkipWithError only marks the run as failed, so the function has to return by itself before
    // data is used.
    return;
  }
  struct Rig {
    std::unique_ptr<engine::Skeleton> skeleton;
    std::unique_ptr<engine::AnimationState> state;
  };
  std::vector<Rig> rigs;
  int events = 0;
  for (int i = 0; i < 100; ++i) {
    Rig r{std::make_unique<engine::Skeleton>(data), std::make_unique<engine::AnimationState>(data)};
    // Track t loops animation t. The start time shifts by 0.01 s per rig, up to 0.99 s for the
    // last, which spreads the events over different frames.
    for (int t = 0; t < 3; ++t) r.state->SetAnimation(t, "anim" + std::to_string(t), true)->SetTrackTime(0.01f * i);
    r.state->Event.Add([&events](engine::TrackEntry*, const engine::SkeletonEvent&) { ++events; });
    rigs.push_back(std::move(r));
  }
  for (auto _ : state) {
    for (auto& r : rigs) {
      // The order matters: the tracks advance, Apply poses the skeleton from them, and the world
      // transforms are then computed from that pose.
      r.state->Update(1 / 60.f);
      r.state->Apply(*r.skeleton);
      r.skeleton->UpdateWorldTransform();
    }
    benchmark::DoNotOptimize(events);
  }
  state.counters["bones"] = static_cast<double>(data->bones().size());
  state.counters["slots"] = static_cast<double>(data->slots().size());
}
BENCHMARK(BM_Skeletons100x3Tracks)->Unit(benchmark::kMicrosecond);

}  // namespace
