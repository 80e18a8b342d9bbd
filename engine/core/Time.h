#pragma once
// Frame time, as the game reads it. The frame loop (engine::App) is the only
// writer; everything else reads. Values are in seconds.
namespace engine {

namespace detail {
struct TimeState {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float time = 0;
  float unscaledTime = 0;
  double realtimeSinceStartup = 0;
  int frameCount = 0;
  float timeScale = 1;
  int targetFrameRate = -1;
};
}  // namespace detail

class Time {
public:
  static float deltaTime() { return s_.deltaTime; }
  static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
  static float time() { return s_.time; }                  // scaled, since start
  static float unscaledTime() { return s_.unscaledTime; }  // unscaled, since start
  static double realtimeSinceStartup() { return s_.realtimeSinceStartup; }
  static int frameCount() { return s_.frameCount; }
  static float timeScale() { return s_.timeScale; }
  static void SetTimeScale(float scale) { s_.timeScale = scale < 0 ? 0 : scale; }
  static int targetFrameRate() { return s_.targetFrameRate; }  // -1: as fast as possible
  static void SetTargetFrameRate(int fps) { s_.targetFrameRate = fps; }

  // Called by the frame loop at the start of a frame with the real time that passed.
  static void BeginFrame(double unscaledDelta) {
    s_.unscaledDeltaTime = static_cast<float>(unscaledDelta);
    s_.deltaTime = static_cast<float>(unscaledDelta * s_.timeScale);
    s_.unscaledTime += s_.unscaledDeltaTime;
    s_.time += s_.deltaTime;
    s_.realtimeSinceStartup += unscaledDelta;
    ++s_.frameCount;
  }
  // Real time passing outside frames (a background stay).
  static void AdvanceRealtime(double seconds) { s_.realtimeSinceStartup += seconds; }
  static void Reset() { s_ = detail::TimeState{}; }

private:
  static inline detail::TimeState s_{};
};

}  // namespace engine
