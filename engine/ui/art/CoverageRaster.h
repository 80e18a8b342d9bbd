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
  // Keeps rows [rowBegin, rowEnd) only: every outline drawn must lie within
  // them (see VectorCanvas::Fill). The rows kept hold exactly what the
  // whole picture's would.
  CoverageRaster(int width, int height, int rowBegin, int rowEnd);
  int width() const { return w_; }
  int height() const { return h_; }

  void Line(Vector2 p0, Vector2 p1);
  void Quad(Vector2 p0, Vector2 control, Vector2 p1);
  void Cubic(Vector2 p0, Vector2 c0, Vector2 c1, Vector2 p1);
  // A closed polygon (the last point joins the first).
  void Polygon(const std::vector<Vector2>& points);

  // Coverage 0..1 per pixel, row by row.
  std::vector<float> Coverage() const;
  // The same for columns [colBegin, colEnd) of the rows kept, which must
  // hold every column the outlines touched (and the one right of them).
  // The sum's rounding leaves a trace outside them (far under a level of
  // 255): carried says what the whole picture's coverage is there, so a
  // window paints exactly what the whole picture would.
  struct Carried {
    std::vector<float> left, right;  // per kept row: columns [0, colBegin) and [colEnd, width)
    float below = 0;                 // every row past the kept ones
  };
  void Coverage(int colBegin, int colEnd, std::vector<float>& out, Carried& carried) const;
  void Clear();

private:
  int w_, h_;
  int rowBegin_ = 0, rowEnd_ = 0;
  std::vector<float> acc_;
};

}  // namespace engine::art
