#pragma once
// The rasteriser every picture goes through: the window's frames and the
// headless screenshots alike. Triangles of a draw list are filled with
// exact edge rules (fixed point, so shared edges never draw twice),
// textures sampled bilinearly in premultiplied alpha (no dark fringes),
// blended over an opaque RGBA picture, clipped per batch, with the shader
// kinds implemented per pixel (gray, spotlight, stencil write and test,
// additive, shine bands). Rows are filled span by span, in horizontal
// bands on a few threads; the picture does not depend on the band count.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class SoftwareRenderTarget {
public:
  SoftwareRenderTarget(int width = 1, int height = 1);
  void Resize(int width, int height);
  int width() const { return w_; }
  int height() const { return h_; }

  // Clears to the list's colour and draws it (the list's size is ignored).
  void Render(const DrawList& list);
  // RGBA, row 0 at the top, opaque.
  const std::vector<uint8_t>& pixels() const { return rgba_; }
  // A pixel in screen coordinates (origin bottom left).
  Color32 PixelAt(int x, int y) const;
  bool SavePng(const std::string& path, std::string* error = nullptr) const;

private:
  // Draws the batch's part inside rows [rowBegin, rowEnd).
  void DrawBatch(const DrawList& list, const engine::DrawBatch& batch, int rowBegin, int rowEnd);
  int w_, h_;
  std::vector<uint8_t> rgba_;
  std::vector<uint8_t> stencil_;
};

}  // namespace engine
