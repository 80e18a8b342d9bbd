#pragma once
// Exact-area anti-aliased coverage of closed outlines, the way font
// rasterisers do it: every edge adds its signed area to a buffer, a running
// sum turns that into coverage. Outlines with opposite winding subtract
// (rings, letter holes); overlaps of the same winding saturate at full.
// Coordinates are pixels, origin at the top left, y down.
#include <vector>

#include "engine/core/Math.h"

namespace engine::art {

class CoverageRaster {
public:
  CoverageRaster(int width, int height);
  int width() const { return w_; }
  int height() const { return h_; }

  void Line(Vector2 p0, Vector2 p1);
  void Quad(Vector2 p0, Vector2 control, Vector2 p1);
  void Cubic(Vector2 p0, Vector2 c0, Vector2 c1, Vector2 p1);
  // A closed polygon (the last point joins the first).
  void Polygon(const std::vector<Vector2>& points);

  // Coverage 0..1 per pixel, row by row.
  std::vector<float> Coverage() const;
  void Clear();

private:
  int w_, h_;
  std::vector<float> acc_;
};

}  // namespace engine::art
