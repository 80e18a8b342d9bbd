/*
 * Turns edges into per-pixel coverage in two stages. Quad, Cubic and Polygon cut their outlines
 * into straight pieces for Line, which adds each piece's signed area to acc_ as differences
 * between neighbouring cells; Coverage then sums the cells in order. The sum runs on from one row
 * to the next, so outlines must be closed, or what is left open smears over the pixels after it.
 * Add the outlines first, then read the coverage, and call Clear before reusing the buffer.
 */
#include "engine/ui/art/CoverageRaster.h"

#include <algorithm>
#include <cmath>

namespace engine::art {

CoverageRaster::CoverageRaster(int width, int height) : CoverageRaster(width, height, 0, std::max(1, height)) {}

// The four spare cells take writes past the last row: in a picture one pixel wide, Line's second
// cell is already the next row's.
CoverageRaster::CoverageRaster(int width, int height, int rowBegin, int rowEnd)
    : w_(std::max(1, width)),
      h_(std::max(1, height)),
      rowBegin_(std::clamp(rowBegin, 0, h_)),
      rowEnd_(std::clamp(rowEnd, rowBegin_, h_)),
      acc_(static_cast<size_t>(w_) * (rowEnd_ - rowBegin_) + 4, 0.f) {}

void CoverageRaster::Clear() { std::fill(acc_.begin(), acc_.end(), 0.f); }

void CoverageRaster::Line(Vector2 p0, Vector2 p1) {
  // Outside the buffer on the left or right: pinned to the edge column, so
  // the winding stays closed. A picture one pixel wide has only column 0.
  const float maxX = std::max(0.f, static_cast<float>(w_) - 1.001f);
  p0.x = std::clamp(p0.x, 0.f, maxX);
  p1.x = std::clamp(p1.x, 0.f, maxX);
  // A level edge spans no height and adds nothing; leaving here also keeps the slope below from
  // dividing by zero.
  if (!std::isfinite(p0.y) || !std::isfinite(p1.y) || std::fabs(p0.y - p1.y) <= 1e-7f) return;
  float dir = 1;
  if (p0.y > p1.y) {
    std::swap(p0, p1);
    dir = -1;
  }
  float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
  float x = p0.x;
  // An edge that starts above the picture is entered where it crosses y = 0: from y = -2 with
  // slope 0.5, x moves on by 1.
  if (p0.y < 0) x -= p0.y * dxdy;
  int yStart = std::max(0, static_cast<int>(std::floor(p0.y)));
  int yEnd = std::min(h_, static_cast<int>(std::ceil(p1.y)));
  // Rows outside those kept are left out (the caller keeps every row an outline reaches).
  if (yStart < rowBegin_ || yEnd > rowEnd_) return;
  for (int y = yStart; y < yEnd; ++y) {
    size_t row = static_cast<size_t>(y - rowBegin_) * w_;
    float dy = std::min(static_cast<float>(y + 1), p1.y) - std::max(static_cast<float>(y), p0.y);
    float xnext = x + dxdy * dy;
    float d = dy * dir;
    // Rounding may step a hair past the pinned columns; never past the buffer.
    float x0 = std::clamp(std::min(x, xnext), 0.f, maxX), x1 = std::clamp(std::max(x, xnext), 0.f, maxX);
    float x0floor = std::floor(x0);
    int x0i = static_cast<int>(x0floor);
    float x1ceil = std::ceil(x1);
    int x1i = static_cast<int>(x1ceil);
    // The edge stays within one column, so its mean x splits d over two cells. A full-height edge
    // at x = 2.25 adds 0.75 to cell 2 and 0.25 to cell 3, which sum to coverage 0.75, then 1.
    if (x1i <= x0i + 1) {
      float xmf = 0.5f * (x + xnext) - x0floor;
      acc_[row + x0i] += d - d * xmf;
      acc_[row + x0i + 1] += d * xmf;
    } else {
      // The edge crosses several columns, and the shares still add up to d. From x = 0.5 to 2.5
      // over a full row, s is 0.5 and the cells get 0.0625, 0.4375, 0.4375 and 0.0625, so coverage
      // climbs 0.0625, 0.5, 0.9375, 1.
      float s = 1.f / (x1 - x0);
      float x0f = x0 - x0floor;
      float a0 = 0.5f * s * (1 - x0f) * (1 - x0f);
      float x1f = x1 - x1ceil + 1;
      float am = 0.5f * s * x1f * x1f;
      acc_[row + x0i] += d * a0;
      if (x1i == x0i + 2) {
        acc_[row + x0i + 1] += d * (1 - a0 - am);
      } else {
        float a1 = s * (1.5f - x0f);
        acc_[row + x0i + 1] += d * (a1 - a0);
        for (int xi = x0i + 2; xi < x1i - 1; ++xi) acc_[row + xi] += d * s;
        float a2 = a1 + static_cast<float>(x1i - x0i - 3) * s;
        acc_[row + x1i - 1] += d * (1 - a2 - am);
      }
      acc_[row + x1i] += d * am;
    }
    x = xnext;
  }
}

void CoverageRaster::Quad(Vector2 p0, Vector2 c, Vector2 p1) {
  // How far the control point is from making the curve straight sets the number of pieces: (0, 0),
  // (50, 100), (100, 0) gives 200, so sqrt(800) + 1 makes 29. At t = 1 the point is exactly p1,
  // which keeps the outline closed.
  float dev = std::fabs(p0.x - 2 * c.x + p1.x) + std::fabs(p0.y - 2 * c.y + p1.y);
  int n = std::clamp(static_cast<int>(std::sqrt(dev * 4)) + 1, 1, 64);
  Vector2 prev = p0;
  for (int i = 1; i <= n; ++i) {
    float t = static_cast<float>(i) / n, u = 1 - t;
    Vector2 p{u * u * p0.x + 2 * u * t * c.x + t * t * p1.x, u * u * p0.y + 2 * u * t * c.y + t * t * p1.y};
    Line(prev, p);
    prev = p;
  }
}

void CoverageRaster::Cubic(Vector2 p0, Vector2 c0, Vector2 c1, Vector2 p1) {
  float dev = std::fabs(p0.x - 2 * c0.x + c1.x) + std::fabs(p0.y - 2 * c0.y + c1.y) + std::fabs(c0.x - 2 * c1.x + p1.x) +
              std::fabs(c0.y - 2 * c1.y + p1.y);
  // The same measure taken over both control points.
  int n = std::clamp(static_cast<int>(std::sqrt(dev * 6)) + 1, 1, 96);
  Vector2 prev = p0;
  for (int i = 1; i <= n; ++i) {
    float t = static_cast<float>(i) / n, u = 1 - t;
    float a = u * u * u, b = 3 * u * u * t, cc = 3 * u * t * t, d = t * t * t;
    Vector2 p{a * p0.x + b * c0.x + cc * c1.x + d * p1.x, a * p0.y + b * c0.y + cc * c1.y + d * p1.y};
    Line(prev, p);
    prev = p;
  }
}

void CoverageRaster::Polygon(const std::vector<Vector2>& pts) {
  if (pts.size() < 3) return;
  for (size_t i = 0; i < pts.size(); ++i) Line(pts[i], pts[(i + 1) % pts.size()]);
}

std::vector<float> CoverageRaster::Coverage() const {
  std::vector<float> out(static_cast<size_t>(w_) * h_);
  float sum = 0;
  const size_t first = static_cast<size_t>(rowBegin_) * w_, kept = static_cast<size_t>(rowEnd_ - rowBegin_) * w_;
  for (size_t i = 0; i < kept; ++i) {
    sum += acc_[i];
    // The absolute value lets either winding fill, and the cap holds overlaps at full.
    out[first + i] = std::min(1.f, std::fabs(sum));
  }
  for (size_t i = first + kept; i < out.size(); ++i) out[i] = std::min(1.f, std::fabs(sum));
  return out;
}

void CoverageRaster::Coverage(int colBegin, int colEnd, std::vector<float>& out, Carried& carried) const {
  colBegin = std::clamp(colBegin, 0, w_);
  colEnd = std::clamp(colEnd, colBegin, w_);
  const int rows = rowEnd_ - rowBegin_;
  const size_t cols = static_cast<size_t>(colEnd - colBegin);
  out.resize(cols * static_cast<size_t>(rows));
  carried.left.assign(static_cast<size_t>(rows), 0.f);
  carried.right.assign(static_cast<size_t>(rows), 0.f);
  // The running sum takes the same cells in the same order as the whole
  // picture's: the columns between are empty, except column 0, where an
  // edge at the right border spills over from the row above.
  auto cover = [](float sum) { return std::min(1.f, std::fabs(sum)); };
  float sum = 0;
  float* o = out.data();
  for (int y = 0; y < rows; ++y) {
    const float* row = &acc_[static_cast<size_t>(y) * w_];
    if (colBegin > 0) {
      sum += row[0];
      carried.left[y] = cover(sum);
    }
    for (int x = colBegin; x < colEnd; ++x) {
      sum += row[x];
      *o++ = cover(sum);
    }
    carried.right[y] = cover(sum);
  }
  // The cell after the kept rows is column 0 of the next row, which the whole picture would add
  // before covering anything there.
  if (rowEnd_ < h_) sum += acc_[static_cast<size_t>(rows) * w_];
  carried.below = cover(sum);
}

}  // namespace engine::art
