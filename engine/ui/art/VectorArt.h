#pragma once
// Our art, drawn at load: anti-aliased vector shapes (rectangles, rounded
// rectangles, circles, ellipses, rings, lines, polygons, stars) and text
// glyphs, filled with a colour or a linear/radial gradient, with optional
// outlines, composited into an RGBA picture. Shapes are given in JSON (see
// SpriteAtlas.h); coordinates are pixels from the picture's top left.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/ui/UiTypes.h"

namespace engine::art {

using Contour = std::vector<Vector2>;

struct Paint {
  enum class Kind { Solid, Linear, Radial };
  Kind kind = Kind::Solid;
  Color color = Color::white();
  Vector2 from, to;      // linear: the gradient's axis
  Vector2 centre;        // radial
  float radius = 1;      // radial
  std::vector<std::pair<float, Color>> stops;
  Color At(Vector2 p) const;
  static Paint Solid(Color c) {
    Paint p;
    p.color = c;
    return p;
  }
};

class VectorCanvas {
public:
  VectorCanvas(int width, int height);
  int width() const { return w_; }
  int height() const { return h_; }

  // Fills the union of the contours (opposite windings cut holes).
  void Fill(const std::vector<Contour>& contours, const Paint& paint, float opacity = 1);
  void FillCoverage(const std::vector<float>& coverage, const Paint& paint, float opacity = 1);
  // RGBA, straight alpha, row 0 at the top.
  const std::vector<uint8_t>& pixels() const {
    Resolve();
    return rgba_;
  }

  // Shape outlines (clockwise on screen, i.e. y down).
  static Contour Rect(float x, float y, float w, float h);
  static Contour RoundRect(float x, float y, float w, float h, const float radii[4]);  // tl, tr, br, bl
  static Contour Ellipse(Vector2 centre, float rx, float ry);
  static Contour Star(Vector2 centre, int points, float outer, float inner, float rotationDegrees);
  static Contour Reversed(Contour c);
  // A thick line as a closed outline; round caps add half discs.
  static std::vector<Contour> Stroke(const Contour& path, float width, bool closed, bool roundJoins);

private:
  int w_, h_;
  std::vector<float> premul_;  // premultiplied RGBA accumulator
  mutable std::vector<uint8_t> rgba_;
  void Resolve() const;
  // Columns [x0, x1) of row y painted at one coverage.
  void FillRun(int y, int x0, int x1, float coverage, const Paint& paint, float opacity);
  void Blend(size_t index, const Color& c, float alpha);
  mutable bool dirty_ = true;
  friend class ShapeRenderer;
};

// Draws JSON shapes (an array) into a canvas. Errors (unknown types, bad
// numbers) are reported in error and that shape is skipped.
void DrawShapes(VectorCanvas& canvas, const nlohmann::json& shapes, std::string& error);
// "#rgb", "#rrggbb", "#rrggbbaa" or [r, g, b, a] in 0..1.
bool ParseColor(const nlohmann::json& value, Color& out);

}  // namespace engine::art
