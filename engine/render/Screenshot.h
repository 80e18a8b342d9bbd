#pragma once
// A PNG of what the screen shows now, drawn by the software rasteriser at
// the screen's size (headless too: no window needed).
#include <string>

namespace engine {

class SoftwareRenderTarget;

class Screenshot {
public:
  // False (and a logged error naming the path) when the file cannot be written.
  static bool Capture(const std::string& path, std::string* error = nullptr);
  // Draws the current frame into target, resized to the screen.
  static void RenderTo(SoftwareRenderTarget& target);
};

}  // namespace engine
