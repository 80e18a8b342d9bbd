/*
 * Runs the UI's placement and layout pass once per frame unless forced. g_lastFrame holds the
 * frame of the last pass, and a repeat call in that frame runs just the newly marked layouts.
 */
#include "engine/ui/CanvasUpdate.h"

#include "engine/core/Time.h"
#include "engine/object/App.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

namespace {
int g_lastFrame = -1;
}

void CanvasUpdate::PerformUpdate(bool force) {
  if (!force && App::InFrame() && g_lastFrame == Time::frameCount()) {
    // Layouts marked since the pass still run.
    if (LayoutRebuilder::HasPending()) LayoutRebuilder::RebuildPending();
    return;
  }
  g_lastFrame = App::InFrame() ? Time::frameCount() : -1;
  for (Canvas* c : Canvas::RootCanvases()) c->UpdateRootPlacement();
  LayoutRebuilder::RebuildPending();
}

void CanvasUpdate::Install() {
  g_lastFrame = -1;
  static int hook = 0;
  // Dropping the old hook keeps a repeated Install from adding a second pass.
  App::RemoveFrameHook(hook);
  hook = App::AddFrameHook(FramePhase::Render, [] { PerformUpdate(true); });
}

}  // namespace engine
