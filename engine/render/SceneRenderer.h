#pragma once
// Builds the frame's one sorted draw list (UI graphics of every canvas,
// mesh renderers, and what the render sources add) and hands it to the
// backend. Headless runs have the null backend, which needs no list, so no
// time goes into drawing unless someone looks (a screenshot builds its own).
#include <memory>

#include "engine/render/DrawList.h"

namespace engine {

class RenderBackend {
public:
  virtual ~RenderBackend() = default;
  virtual const char* name() const = 0;
  // Whether it wants a draw list every frame.
  virtual bool wantsFrames() const { return true; }
  virtual void Present(const DrawList& frame) = 0;
};

class NullBackend : public RenderBackend {
public:
  const char* name() const override { return "null"; }
  bool wantsFrames() const override { return false; }
  void Present(const DrawList&) override { ++frames; }
  int frames = 0;
};

class SceneRenderer {
public:
  // The frame as it would be drawn now, at the screen's size.
  static void BuildDrawList(DrawList& out);
  // Builds and presents when the backend wants frames.
  static void RenderFrame();

  static void SetBackend(std::shared_ptr<RenderBackend> backend);
  static RenderBackend& backend();
  // Adds the Render-phase frame hook (after the UI pass) and the particle drawer.
  static void Install();

private:
  static void BuildOnce(DrawList& out);
};

}  // namespace engine
