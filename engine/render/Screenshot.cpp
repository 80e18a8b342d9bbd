#include "engine/render/Screenshot.h"

#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SoftwareRenderTarget.h"
#include "engine/ui/text/Font.h"

namespace engine {

void Screenshot::RenderTo(SoftwareRenderTarget& target) {
  // Where a glyph sits in the atlas shifts its texture coordinates' last
  // bits; from an empty atlas the picture is the frame's alone.
  Font::StartAtlasAfresh();
  DrawList list;
  SceneRenderer::BuildDrawList(list);
  if (target.width() != list.width || target.height() != list.height) target.Resize(list.width, list.height);
  target.Render(list);
}

bool Screenshot::Capture(const std::string& path, std::string* error) {
  SoftwareRenderTarget target(Screen::width(), Screen::height());
  RenderTo(target);
  std::string why;
  if (!target.SavePng(path, &why)) {
    Debug::LogError("[Screenshot] " + path + ": " + why);
    if (error) *error = why;
    return false;
  }
  Debug::Log("[Screenshot] wrote " + path);
  return true;
}

}  // namespace engine
