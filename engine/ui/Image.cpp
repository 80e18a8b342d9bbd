/*
 * Builds the mesh of a sprite in one of four ways: one stretched quad, nine slices, repeated
 * tiles, or a quad cut down to a fill amount. The setters mark the graphic stale, and
 * OnPopulateMesh picks the generator for the type at the next rebuild. The generators share the
 * same pieces: DrawingDimensions fits the sprite into the rect, pixelsPerUnit turns sprite pixels
 * into local units, and AddQuad appends the result. Cuts are made to positions and texture
 * coordinates alike, so a partial image is uncovered and not squeezed. The sprite also serves hit
 * tests, where its alpha can reject a point.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

void AddQuad(VertexHelper& vh, const Vector2 xy[4], Color32 c, const Vector2 uv[4]) {
  // Indices are offset by the vertices already present, so quads can be added one after another.
  // The corners must go round the quad, since the two triangles share the diagonal from corner 0
  // to corner 2.
  int start = vh.currentVertCount();
  for (int i = 0; i < 4; ++i) vh.AddVert({xy[i].x, xy[i].y, 0}, c, uv[i]);
  vh.AddTriangle(start, start + 1, start + 2);
  vh.AddTriangle(start + 2, start + 3, start);
}

void AddQuad(VertexHelper& vh, Vector2 posMin, Vector2 posMax, Color32 c, Vector2 uvMin, Vector2 uvMax) {
  Vector2 xy[4] = {{posMin.x, posMin.y}, {posMin.x, posMax.y}, {posMax.x, posMax.y}, {posMax.x, posMin.y}};
  Vector2 uv[4] = {{uvMin.x, uvMin.y}, {uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}};
  AddQuad(vh, xy, c, uv);
}

// Cuts a quad (corner i0 is where the sweep starts) down to the part swept by
// the angle whose cosine and sine are given.
void RadialCut(Vector2 xy[4], float cos, float sin, bool invert, int corner) {
  int i0 = corner, i1 = (corner + 1) % 4, i2 = (corner + 2) % 4, i3 = (corner + 3) % 4;
  // Corners are numbered clockwise from the bottom left, so the neighbour at i1 lies across a
  // horizontal edge for odd corners and a vertical one for even corners. That is why the two
  // branches move different axes.
  if ((corner & 1) == 1) {
    if (sin > cos) {
      cos /= sin;
      sin = 1;
      if (invert) {
        xy[i1].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
        xy[i2].x = xy[i1].x;
      }
    } else if (cos > sin) {
      sin /= cos;
      cos = 1;
      if (!invert) {
        xy[i2].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
        xy[i3].y = xy[i2].y;
      }
    } else {
      cos = 1;
      sin = 1;
    }
    if (!invert) {
      xy[i3].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
    } else {
      xy[i1].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
    }
  } else {
    if (cos > sin) {
      // The angle is measured from the horizontal edge. Below 45 degrees the ray leaves through
      // the far vertical side, at a height of sin / cos. At 22.5 degrees that is about 0.41 of the
      // quad's height, and the four points collapse into a triangle.
      sin /= cos;
      cos = 1;
      if (!invert) {
        xy[i1].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
        xy[i2].y = xy[i1].y;
      }
    } else if (sin > cos) {
      cos /= sin;
      sin = 1;
      if (invert) {
        xy[i2].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
        xy[i3].x = xy[i2].x;
      }
    } else {
      // At exactly 45 degrees the ray runs through the opposite corner, so half of the quad
      // remains.
      cos = 1;
      sin = 1;
    }
    if (invert) {
      xy[i3].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
    } else {
      xy[i1].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
    }
  }
}

bool RadialCut(Vector2 xy[4], Vector2 uv[4], float fill, bool invert, int corner) {
  // False tells the caller to add no quad at all.
  if (fill < 0.001f) return false;
  // A clockwise sweep starts at the horizontal edge on odd corners but ends there on even ones, so
  // the sense flips to keep one angle convention.
  if ((corner & 1) == 1) invert = !invert;
  if (!invert && fill > 0.999f) return true;
  float angle = Mathf::Clamp01(fill);
  // An inverted sweep keeps the part beyond the ray: a fill of 0.25 puts the ray at 67.5 degrees
  // and keeps the 22.5 degrees above it. A full fill gives angle 0, which leaves the quad whole.
  if (invert) angle = 1 - angle;
  angle *= 90 * (Mathf::PI / 180);
  float c = std::cos(angle), s = std::sin(angle);
  // Both cuts use the same ray, which keeps the texture in place as the fill changes.
  RadialCut(xy, c, s, invert, corner);
  RadialCut(uv, c, s, invert, corner);
  return true;
}

}  // namespace

void Image::SetSprite(SpritePtr s) {
  if (sprite_ == s) return;
  sprite_ = std::move(s);
  // A sprite can change the texture and the preferred size as well as the mesh, so the material
  // and layout are marked too.
  SetAllDirty();
}
void Image::SetOverrideSprite(SpritePtr s) {
  if (overrideSprite_ == s) return;
  overrideSprite_ = std::move(s);
  SetAllDirty();
}
void Image::SetType(Type t) {
  if (type_ == t) return;
  type_ = t;
  SetVerticesDirty();
}
void Image::SetPreserveAspect(bool v) {
  if (preserveAspect_ == v) return;
  preserveAspect_ = v;
  SetVerticesDirty();
}
void Image::SetFillCenter(bool v) {
  if (fillCenter_ == v) return;
  fillCenter_ = v;
  SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod m) {
  if (fillMethod_ == m) return;
  fillMethod_ = m;
  // An origin number means a different edge or corner for each method, so the old one is dropped.
  // Set the method before the origin.
  fillOrigin_ = 0;
  SetVerticesDirty();
}
void Image::SetFillAmount(float v) {
  // Clamped before the comparison, so setting 1.5 on a full image causes no rebuild.
  v = Mathf::Clamp01(v);
  if (fillAmount_ == v) return;
  fillAmount_ = v;
  SetVerticesDirty();
}
void Image::SetFillClockwise(bool v) {
  if (fillClockwise_ == v) return;
  fillClockwise_ = v;
  SetVerticesDirty();
}
void Image::SetFillOrigin(int v) {
  if (fillOrigin_ == v) return;
  fillOrigin_ = v;
  SetVerticesDirty();
}
void Image::SetPixelsPerUnitMultiplier(float v) {
  // The floor keeps this usable as a divisor in the sliced and tiled generators.
  pixelsPerUnitMultiplier_ = std::max(0.01f, v);
  SetVerticesDirty();
}

bool Image::hasBorder() const {
  const auto& s = activeSprite();
  if (!s) return false;
  Vector4 b = s->border();
  return b.x + b.y + b.z + b.w > 0;
}

float Image::pixelsPerUnit() const {
  float spritePpu = activeSprite() ? activeSprite()->pixelsPerUnit() : 100;
  Canvas* c = canvas();
  float refPpu = c ? c->referencePixelsPerUnit() : 100;
  // Sprite pixels per local unit: a sprite at 200 in a canvas with a reference of 100 gives 2, so
  // 64 pixels cover 32 units.
  return spritePpu / refPpu;
}

std::shared_ptr<Texture2D> Image::mainTexture() const {
  if (const auto& s = activeSprite()) return s->texture();
  if (auto m = material(); m && m->mainTexture) return m->mainTexture;
  return Texture2D::whiteTexture();
}

void Image::SetNativeSize() {
  const auto& s = activeSprite();
  auto* rt = rectTransform();
  if (!s || !rt) return;
  float ppu = pixelsPerUnit();
  Vector2 size{s->rect().width / ppu, s->rect().height / ppu};
  // Bringing the anchors together makes the size delta the whole size, whatever the parent's size
  // is.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(size);
  SetAllDirty();
}

float Image::preferredWidth() const {
  const auto& s = activeSprite();
  if (!s) return 0;
  // The middle of these types can shrink away, so they ask for their borders alone: 8 + 8 pixels
  // at a ratio of 1 gives 16, however wide the sprite is.
  if (type_ == Type::Sliced || type_ == Type::Tiled) return (s->border().x + s->border().z) / pixelsPerUnit();
  return s->rect().width / pixelsPerUnit();
}

float Image::preferredHeight() const {
  const auto& s = activeSprite();
  if (!s) return 0;
  if (type_ == Type::Sliced || type_ == Type::Tiled) return (s->border().y + s->border().w) / pixelsPerUnit();
  return s->rect().height / pixelsPerUnit();
}

Vector4 Image::DrawingDimensions(bool keepAspect) const {
  const auto& s = activeSprite();
  Rect r = GetPixelAdjustedRect();
  Vector2 size = s ? s->rect().size() : Vector2{};
  // The zero checks protect the ratios below; an empty rect or sprite keeps the rect as it is.
  if (keepAspect && size.x > 0 && size.y > 0 && r.width != 0 && r.height != 0) {
    float spriteRatio = size.x / size.y, rectRatio = r.width / r.height;
    Vector2 pivot = rectTransform() ? rectTransform()->pivot() : Vector2{0.5f, 0.5f};
    if (spriteRatio > rectRatio) {
      float old = r.height;
      r.height = r.width / spriteRatio;
      // The spare space is shared out by the pivot. A 2:1 sprite in a 100 by 100 rect becomes 50
      // high, and a pivot of 0.5 moves it up by 25.
      r.y += (old - r.height) * pivot.y;
    } else {
      float old = r.width;
      r.width = r.height * spriteRatio;
      r.x += (old - r.width) * pivot.x;
    }
  }
  // The result holds two corners, minimum then maximum, not a position and a size.
  return {r.x, r.y, r.x + r.width, r.y + r.height};
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  // The generators use the sprite without a null check, so this test must come before them.
  if (!activeSprite()) {
    Graphic::OnPopulateMesh(vh);
    return;
  }
  switch (type_) {
    case Type::Simple:
      GenerateSimple(vh, preserveAspect_);
      break;
    case Type::Sliced:
      GenerateSliced(vh);
      break;
    case Type::Tiled:
      GenerateTiled(vh);
      break;
    case Type::Filled:
      GenerateFilled(vh, preserveAspect_);
      break;
  }
}

void Image::GenerateSimple(VertexHelper& vh, bool keepAspect) {
  Vector4 v = DrawingDimensions(keepAspect);
  Vector4 uv = activeSprite()->outerUV();
  AddQuad(vh, {v.x, v.y}, {v.z, v.w}, Color32::From(color_), {uv.x, uv.y}, {uv.z, uv.w});
}

void Image::GenerateSliced(VertexHelper& vh) {
  if (!hasBorder()) {
    GenerateSimple(vh, false);
    return;
  }
  const auto& s = activeSprite();
  Vector4 outer = s->outerUV(), inner = s->innerUV();
  float ppu = pixelsPerUnit() * pixelsPerUnitMultiplier_;
  Vector4 border = s->border();
  border = {border.x / ppu, border.y / ppu, border.z / ppu, border.w / ppu};
  Rect r = GetPixelAdjustedRect();
  // Borders wider than the rect shrink in proportion so the slices never cross.
  float bx[2] = {border.x, border.z}, by[2] = {border.y, border.w};
  float sumX = bx[0] + bx[1], sumY = by[0] + by[1];
  if (sumX > std::fabs(r.width) && sumX > 0) {
    // Borders of 30 and 30 in a rect 40 wide are scaled by 2/3 to 20 each, and the middle column
    // gets no width.
    float k = std::fabs(r.width) / sumX;
    bx[0] *= k;
    bx[1] *= k;
  }
  if (sumY > std::fabs(r.height) && sumY > 0) {
    float k = std::fabs(r.height) / sumY;
    by[0] *= k;
    by[1] *= k;
  }
  // The four points lie along a diagonal, but their x and y are indexed separately below, which
  // gives the grid lines of all nine slices.
  Vector2 vert[4] = {{r.x, r.y}, {r.x + bx[0], r.y + by[0]}, {r.x + r.width - bx[1], r.y + r.height - by[1]},
                     {r.x + r.width, r.y + r.height}};
  Vector2 uvs[4] = {{outer.x, outer.y}, {inner.x, inner.y}, {inner.z, inner.w}, {outer.z, outer.w}};
  Color32 c = Color32::From(color_);
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      if (!fillCenter_ && x == 1 && y == 1) continue;
      AddQuad(vh, {vert[x].x, vert[y].y}, {vert[x + 1].x, vert[y + 1].y}, c, {uvs[x].x, uvs[y].y},
              {uvs[x + 1].x, uvs[y + 1].y});
    }
  }
}

void Image::GenerateTiled(VertexHelper& vh) {
  const auto& s = activeSprite();
  Vector4 outer = s->outerUV(), inner = s->innerUV();
  float ppu = pixelsPerUnit() * pixelsPerUnitMultiplier_;
  Vector4 border = s->border();
  border = {border.x / ppu, border.y / ppu, border.z / ppu, border.w / ppu};
  Rect r = GetPixelAdjustedRect();
  // A tile is the sprite without its borders: 64 pixels with borders of 8 gives 48 at a ratio of
  // 1. A sprite that is all border has no tile, and falls back to slices below.
  float tileW = (s->rect().width - s->border().x - s->border().z) / ppu;
  float tileH = (s->rect().height - s->border().y - s->border().w) / ppu;
  Color32 c = Color32::From(color_);
  float xMin = r.x + border.x, xMax = r.x + r.width - border.z;
  float yMin = r.y + border.y, yMax = r.y + r.height - border.w;
  // A huge rect with a tiny tile would make millions of quads: cap the count.
  if (tileW <= 0 || tileH <= 0 || (xMax - xMin) / tileW * (yMax - yMin) / tileH > 16384) {
    GenerateSliced(vh);
    return;
  }
  if (fillCenter_) {
    // The small slack stops rounding in the running sum from adding a sliver of a tile at the end.
    for (float y0 = yMin; y0 < yMax - 1e-4f; y0 += tileH) {
      float y1 = std::min(y0 + tileH, yMax);
      float v1 = inner.y + (inner.w - inner.y) * (y1 - y0) / tileH;
      for (float x0 = xMin; x0 < xMax - 1e-4f; x0 += tileW) {
        float x1 = std::min(x0 + tileW, xMax);
        // The last tile is cut, not squeezed. Over a width of 120, tiles of 48 leave 24 for the
        // third, which takes half of the texture range.
        float u1 = inner.x + (inner.z - inner.x) * (x1 - x0) / tileW;
        AddQuad(vh, {x0, y0}, {x1, y1}, c, {inner.x, inner.y}, {u1, v1});
      }
    }
  }
  if (!hasBorder()) return;
  // Borders: stretched edges and fixed corners, as sliced.
  Vector2 vert[4] = {{r.x, r.y}, {xMin, yMin}, {xMax, yMax}, {r.x + r.width, r.y + r.height}};
  Vector2 uvs[4] = {{outer.x, outer.y}, {inner.x, inner.y}, {inner.z, inner.w}, {outer.z, outer.w}};
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      // The middle is skipped even when it is to be filled, because the tiles above have covered
      // it.
      if (x == 1 && y == 1) continue;
      AddQuad(vh, {vert[x].x, vert[y].y}, {vert[x + 1].x, vert[y + 1].y}, c, {uvs[x].x, uvs[y].y},
              {uvs[x + 1].x, uvs[y + 1].y});
    }
  }
}

void Image::GenerateFilled(VertexHelper& vh, bool keepAspect) {
  if (fillAmount_ < 0.001f) return;
  Vector4 v = DrawingDimensions(keepAspect);
  Vector4 outer = activeSprite()->outerUV();
  Color32 c = Color32::From(color_);
  float tx0 = outer.x, ty0 = outer.y, tx1 = outer.z, ty1 = outer.w;
  if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
    if (fillMethod_ == FillMethod::Horizontal) {
      float fill = (tx1 - tx0) * fillAmount_;
      if (fillOrigin_ == 1) {
        // Origin 1 keeps the far end. At 0.3, a quad from 0 to 100 becomes 70 to 100 here and 0 to
        // 30 in the other branch, with the texture range cut by the same share.
        v.x = v.z - (v.z - v.x) * fillAmount_;
        tx0 = tx1 - fill;
      } else {
        v.z = v.x + (v.z - v.x) * fillAmount_;
        tx1 = tx0 + fill;
      }
    } else {
      float fill = (ty1 - ty0) * fillAmount_;
      if (fillOrigin_ == 1) {
        v.y = v.w - (v.w - v.y) * fillAmount_;
        ty0 = ty1 - fill;
      } else {
        v.w = v.y + (v.w - v.y) * fillAmount_;
        ty1 = ty0 + fill;
      }
    }
  }
  Vector2 xy[4] = {{v.x, v.y}, {v.x, v.w}, {v.z, v.w}, {v.z, v.y}};
  Vector2 uv[4] = {{tx0, ty0}, {tx0, ty1}, {tx1, ty1}, {tx1, ty0}};
  // Sets all corners to a part of the drawn area, given as fractions. RadialCut changes the arrays
  // in place, so each half or quarter needs this call before its own cut.
  auto setQuad = [&](float fx0, float fx1, float fy0, float fy1) {
    xy[0].x = xy[1].x = Mathf::Lerp(v.x, v.z, fx0);
    xy[2].x = xy[3].x = Mathf::Lerp(v.x, v.z, fx1);
    xy[0].y = xy[3].y = Mathf::Lerp(v.y, v.w, fy0);
    xy[1].y = xy[2].y = Mathf::Lerp(v.y, v.w, fy1);
    uv[0].x = uv[1].x = Mathf::Lerp(tx0, tx1, fx0);
    uv[2].x = uv[3].x = Mathf::Lerp(tx0, tx1, fx1);
    uv[0].y = uv[3].y = Mathf::Lerp(ty0, ty1, fy0);
    uv[1].y = uv[2].y = Mathf::Lerp(ty0, ty1, fy1);
  };
  // A full radial fill needs no cut and drops through to the single quad at the end, as do the
  // straight fills.
  if (fillAmount_ < 1 && fillMethod_ != FillMethod::Horizontal && fillMethod_ != FillMethod::Vertical) {
    if (fillMethod_ == FillMethod::Radial90) {
      if (RadialCut(xy, uv, fillAmount_, fillClockwise_, fillOrigin_)) AddQuad(vh, xy, c, uv);
    } else if (fillMethod_ == FillMethod::Radial180) {
      for (int side = 0; side < 2; ++side) {
        float fx0, fx1, fy0, fy1;
        // Origins 0 and 2 split the area into left and right halves, the others into top and
        // bottom. This swaps the halves for the higher origins, so that side 0 is the first one a
        // clockwise sweep meets.
        int even = fillOrigin_ > 1 ? 1 : 0;
        if (fillOrigin_ == 0 || fillOrigin_ == 2) {
          fy0 = 0;
          fy1 = 1;
          if (side == even) {
            fx0 = 0;
            fx1 = 0.5f;
          } else {
            fx0 = 0.5f;
            fx1 = 1;
          }
        } else {
          fx0 = 0;
          fx1 = 1;
          if (side == even) {
            fy0 = 0.5f;
            fy1 = 1;
          } else {
            fy0 = 0;
            fy1 = 0.5f;
          }
        }
        setQuad(fx0, fx1, fy0, fy1);
        // Each half covers 0.5 of the amount. A clockwise fill of 0.75 gives 1.5, clamped to 1,
        // for side 0 and 0.5 for side 1; the other direction swaps them.
        float val = fillClockwise_ ? fillAmount_ * 2 - side : fillAmount_ * 2 - (1 - side);
        // The corner chosen is the one both halves share at the middle of the origin edge, so the
        // two cuts turn about one point.
        if (RadialCut(xy, uv, Mathf::Clamp01(val), fillClockwise_, (side + fillOrigin_ + 3) % 4)) AddQuad(vh, xy, c, uv);
      }
    } else {
      for (int corner = 0; corner < 4; ++corner) {
        float fx0 = corner < 2 ? 0 : 0.5f, fx1 = corner < 2 ? 0.5f : 1;
        float fy0 = (corner == 0 || corner == 3) ? 0 : 0.5f, fy1 = (corner == 0 || corner == 3) ? 0.5f : 1;
        setQuad(fx0, fx1, fy0, fy1);
        // Each quarter covers 0.25 of the amount. A clockwise 0.6 at origin 0 gives 2.4, 1.4, 0.4
        // and -0.6, so after clamping two quarters are whole, one is cut and the last is left out.
        float val = fillClockwise_ ? fillAmount_ * 4 - ((corner + fillOrigin_) % 4)
                                   : fillAmount_ * 4 - (3 - ((corner + fillOrigin_) % 4));
        // The opposite corner of each quarter is the centre of the whole area, where the sweep
        // turns.
        if (RadialCut(xy, uv, Mathf::Clamp01(val), fillClockwise_, (corner + 2) % 4)) AddQuad(vh, xy, c, uv);
      }
    }
    return;
  }
  AddQuad(vh, xy, c, uv);
}

bool Image::IsRaycastLocationValid(Vector2 sp, Camera* camera) {
  // At zero or below each point is accepted without touching the texture, and above 1 no alpha
  // could pass.
  if (alphaHitTestMinimumThreshold <= 0) return true;
  if (alphaHitTestMinimumThreshold > 1) return false;
  const auto& s = activeSprite();
  auto* rt = rectTransform();
  if (!s || !rt) return true;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, sp, camera, local)) return false;
  Rect r = rt->rect();
  float u = (local.x - r.x) / std::max(1e-6f, r.width), v = (local.y - r.y) / std::max(1e-6f, r.height);
  Rect sr = s->rect();
  int px = static_cast<int>(sr.x + u * sr.width);
  int pyBottom = static_cast<int>(sr.y + v * sr.height);
  // The sprite's rows count up from the bottom, while the pixel lookup takes rows from the top: in
  // a texture 64 high, row 10 becomes 53.
  int py = s->texture()->height() - 1 - pyBottom;
  // Alpha is a byte, so a threshold of 0.5 accepts 128 and rejects 127.
  return s->texture()->GetPixel(px, py).a / 255.f >= alphaHitTestMinimumThreshold;
}

}  // namespace engine
