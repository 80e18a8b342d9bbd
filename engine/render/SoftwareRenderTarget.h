#pragma once
// The rasteriser every picture goes through: the window's frames and the
// headless screenshots alike. Triangles of a draw list are filled with
// exact edge rules (fixed point, so shared edges never draw twice),
// textures sampled bilinearly in premultiplied alpha (no dark fringes),
// blended over an opaque RGBA picture, clipped per batch, with the shader
// kinds implemented per pixel (gray, spotlight, stencil write and test,
// additive, shine bands). Rows are filled span by span, in horizontal
// bands on a few threads, with shortcuts for flat colours, flat textures
// and plain sprites; none of that changes a pixel: RenderReference draws
// the same list pixel by pixel on one thread, and Render must match it.
// Render also keeps the picture of a frame's leading batches while they
// stay the same from frame to frame (a level's backdrop under a moving
// board) and starts the next frame from it instead of drawing them again,
// and of a frame with the same batches as the last it draws only the bands
// of rows where a changed batch was or is; the rest is the last frame's.
#include <cstdint>
#include <string>
#include <utility>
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
  // The same picture the slow way: every pixel of every triangle's box
  // tested and shaded by the general per-pixel path, no shortcuts, no
  // bands, on the calling thread. For tests that hold Render to it.
  void RenderReference(const DrawList& list);
  // Bands Render splits a frame into (0, the default: bands of 16 rows).
  // The picture is the same for any count.
  void SetBands(int bands) { bands_ = bands < 0 ? 0 : bands; }

  // RGBA, row 0 at the top, opaque.
  const std::vector<uint8_t>& pixels() const { return rgba_; }
  // A pixel in screen coordinates (origin bottom left).
  Color32 PixelAt(int x, int y) const;
  bool SavePng(const std::string& path, std::string* error = nullptr) const;

  // Leading batches the last Render started from the kept picture.
  size_t lastRestored() const { return lastRestored_; }
  // Rows the last Render drew (the others were the frame before's), and
  // the first and the end of them ([0, 0) when none).
  int lastRowsDrawn() const { return lastRowsDrawn_; }
  std::pair<int, int> lastRowSpan() const { return lastRowSpan_; }
  // Drops the kept picture and the last frame: the next Render draws every
  // batch over the whole picture.
  void ForgetKept() {
    keptKeys_.clear();
    lastKeys_.clear();
  }

private:
  void Clear(const DrawList& list, int rowBegin, int rowEnd);
  // Rows [rowBegin, rowEnd) of the picture and stencil to or from the kept ones.
  void Keep(int rowBegin, int rowEnd);
  void Restore(int rowBegin, int rowEnd);
  int w_, h_;
  int bands_ = 0;
  std::vector<uint8_t> rgba_;
  std::vector<uint8_t> stencil_;
  // The picture (and stencil) after the batches keyed by keptKeys_, over keptClear_.
  std::vector<uint8_t> keptRgba_, keptStencil_;
  std::vector<uint64_t> keptKeys_, lastKeys_;
  // The rows each batch of the last frame reached, [first, end).
  std::vector<std::pair<int, int>> lastRows_;
  uint32_t keptClear_ = 0, lastClear_ = 0;
  size_t lastRestored_ = 0;
  int lastRowsDrawn_ = 0;
  std::pair<int, int> lastRowSpan_{0, 0};
};

}  // namespace engine
