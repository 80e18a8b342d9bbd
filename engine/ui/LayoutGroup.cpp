/*
 * Measures and places the children of row, column and grid groups, one axis at a time. The
 * horizontal input pass gathers the children, and the later passes reuse that list, so it must run
 * first. Input passes store totals per axis through SetLayoutInputForAxis; rows and columns read
 * them back when placing children on that axis. Horizontal layout should be finished before
 * vertical input, because a flexible grid derives its row count from the current width.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/ui/ComponentCast.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

namespace {
float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
Vector2 WithAxis(Vector2 v, int axis, float value) {
  if (axis == 0) {
    v.x = value;
  } else {
    v.y = value;
  }
  return v;
}
float ScaleAxis(const RectTransform* rt, int axis) { return axis == 0 ? rt->localScale().x : rt->localScale().y; }
}  // namespace

void LayoutGroup::SetDirty() {
  // Only tracking depends on the group being active; the rebuild below is requested either way, so
  // a group being switched off can still trigger one.
  if (isActiveAndEnabled()) detail::TrackLayoutController(this);
  if (auto* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
  // Cleared before the null check, so a group without an object keeps no old child pointers.
  rectChildren_.clear();
  if (!gameObject()) return;
  for (auto& child : gameObject()->children()) {
    if (!child->activeInHierarchy()) continue;
    RectTransform* rt = child->rectTransform();
    if (!rt) continue;
    bool ignore = false;
    // One active, enabled ignorer is enough to leave the child out, whatever its other components
    // say.
    for (auto& owned : child->components()) {
      auto* ig = ComponentCast<ILayoutIgnorer>(owned.get());
      if (ig && owned->isActiveAndEnabled() && ig->ignoreLayout()) ignore = true;
    }
    if (!ignore) rectChildren_.push_back(rt);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = totalPreferred;
  totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  // The alignment value counts through a 3 by 3 table row by row: the remainder gives the column,
  // the quotient the row. Value 5 yields 1.0 horizontally (5 % 3 = 2) and 0.5 vertically (5 / 3 =
  // 1).
  return axis == 0 ? (static_cast<int>(childAlignment_) % 3) * 0.5f : (static_cast<int>(childAlignment_) / 3) * 0.5f;
}

// Places a block by sharing out the space it leaves. With width 200, left padding 10, horizontal()
// 20 and a block of 100, the surplus is 80, so centring starts at 10 + 40 = 50. A negative surplus
// moves the start back by the same rule.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float requiredSpace = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
  float available = Axis(rectTransform()->rect().size(), axis);
  float surplus = available - requiredSpace;
  return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size, float scaleFactor) {
  if (!rect) return;
  // Both anchors sit on the parent's top-left corner, so sizeDelta is the actual size and
  // positions are measured from that corner.
  rect->SetAnchors({0, 1}, {0, 1});
  rect->SetSizeDelta(WithAxis(rect->sizeDelta(), axis, size));
  float pivot = Axis(rect->pivot(), axis);
  // pos is the distance from the left or top edge, while anchored y grows upwards, hence the minus
  // signs. For pos 10, size 40, pivot 0.5 and scale 1, x becomes 30 and y becomes -30.
  float value = axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1 - pivot) * scaleFactor;
  rect->SetAnchoredPosition(WithAxis(rect->anchoredPosition(), axis, value));
}

// Same placement as SetChildAlongAxis, but sizeDelta is read instead of written, for children
// whose size the group doesn't control.
void LayoutGroup::SetChildAlongAxisNoSize(RectTransform* rect, int axis, float pos, float scaleFactor) {
  if (!rect) return;
  rect->SetAnchors({0, 1}, {0, 1});
  float size = Axis(rect->sizeDelta(), axis);
  float pivot = Axis(rect->pivot(), axis);
  float value = axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1 - pivot) * scaleFactor;
  rect->SetAnchoredPosition(WithAxis(rect->anchoredPosition(), axis, value));
}

// ---- Horizontal and vertical ----------------------------------------------

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand,
                                                     float& min, float& preferred, float& flexible) const {
  // An uncontrolled child reports its current size as both minimum and preferred, so interpolating
  // between them can't shrink it.
  if (!controlSize) {
    min = Axis(child->sizeDelta(), axis);
    preferred = min;
    flexible = 0;
  } else {
    auto sizes = LayoutUtility::GetSizes(child, axis);
    min = sizes.min;
    preferred = sizes.preferred;
    flexible = sizes.flexible;
  }
  // Forced expansion gives a weight of at least 1. For an uncontrolled child only its cell grows,
  // and the child is aligned inside it.
  if (forceExpand) flexible = std::max(flexible, 1.f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float combinedPadding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
  bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
  // True for the axis across the stack: height in a row, width in a column.
  bool alongOtherAxis = isVertical ^ (axis == 1);
  const auto& children = rectChildren();
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    if (useScale) {
      float s = ScaleAxis(child, axis);
      min *= s;
      preferred *= s;
      flexible *= s;
    }
    if (alongOtherAxis) {
      // Across the stack the largest child decides; along it, sizes and gaps add up.
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing_;
      totalPreferred += preferred + spacing_;
      totalFlexible += flexible;
    }
  }
  // The loop adds a gap after each child, one too many. Padding 20, three children of 50 and
  // spacing 10 give 200 - 10 = 190. An empty group added no gap, so none is removed.
  if (!alongOtherAxis && !children.empty()) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  // A child may prefer less than its minimum; the group's preferred total is kept from falling
  // below its minimum.
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Reads the totals CalcAlongAxis stored for this axis, so that pass must come first.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  float size = Axis(rectTransform()->rect().size(), axis);
  bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
  bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float alignment = GetAlignmentOnAxis(axis);
  bool alongOtherAxis = isVertical ^ (axis == 1);
  float innerSize = size - (axis == 0 ? padding_.horizontal() : padding_.vertical());
  // A copy, so reversing it leaves the shared child order intact for other passes.
  std::vector<RectTransform*> children = rectChildren();
  if (reverseArrangement) std::reverse(children.begin(), children.end());
  if (alongOtherAxis) {
    for (RectTransform* child : children) {
      float min, preferred, flexible;
      GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
      float scale = useScale ? ScaleAxis(child, axis) : 1.f;
      // The inner max keeps the upper bound from dropping below min, as std::clamp requires. With
      // size 200, innerSize 180, min 50 and preferred 100, an inflexible child gets 100 and a
      // flexible one 180.
      float required = std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
      float start = GetStartOffset(axis, required * scale);
      if (controlSize) {
        SetChildAlongAxis(child, axis, start, required, scale);
      } else {
        float offsetInCell = (required - Axis(child->sizeDelta(), axis)) * alignment;
        SetChildAlongAxisNoSize(child, axis, start + offsetInCell, scale);
      }
    }
    return;
  }
  float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
  float itemFlexibleMultiplier = 0;
  float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0) {
    if (GetTotalFlexibleSize(axis) == 0) {
      // With no flexible child the whole block is aligned. Padding is taken off because
      // GetStartOffset adds it again.
      pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - (axis == 0 ? padding_.horizontal() : padding_.vertical()));
    } else if (GetTotalFlexibleSize(axis) > 0) {
      // Surplus is split by weight: 60 left over a total weight of 3 gives 20 per unit, so a child
      // of weight 2 grows by 40.
      itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
  }
  float minMaxLerp = 0;
  // Between the two totals, children take the same fraction of their own range: size 150 with
  // totals 100 and 200 gives 0.5. Below the minimum it clamps to 0, so children overflow rather
  // than shrink further. The test avoids dividing by zero.
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
    minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
  }
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    float scale = useScale ? ScaleAxis(child, axis) : 1.f;
    float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(child, axis, pos, childSize, scale);
    } else {
      float offsetInCell = (childSize - Axis(child->sizeDelta(), axis)) * alignment;
      SetChildAlongAxisNoSize(child, axis, pos + offsetInCell, scale);
    }
    pos += childSize * scale + spacing_;
  }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// ---- Grid -------------------------------------------------------------------

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  // Must precede the count, as it fills the child list.
  LayoutGroup::CalculateLayoutInputHorizontal();
  int count = static_cast<int>(rectChildren().size());
  int n = std::max(1, constraintCount);
  int minColumns = 0, preferredColumns = 0;
  if (constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = n;
  } else if (constraint == Constraint::FixedRowCount) {
    // Rounds up to whole columns: 7 children in 3 rows need 3. The small subtraction keeps a
    // quotient just above a whole number from adding a column.
    minColumns = preferredColumns = static_cast<int>(std::ceil(count / static_cast<float>(n) - 0.001f));
  } else {
    minColumns = 1;
    // Aims for a roughly square grid: 10 children have a root of about 3.16, hence 4 columns.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  // Each column counts one gap and the last is taken off: 3 cells of 100 with spacing 10 need 330
  // - 10 = 320 plus padding.
  SetLayoutInputForAxis(padding_.horizontal() + (cellSize.x + spacing.x) * minColumns - spacing.x,
                        padding_.horizontal() + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int count = static_cast<int>(rectChildren().size());
  int n = std::max(1, constraintCount);
  int minRows = 0;
  if (constraint == Constraint::FixedColumnCount) {
    minRows = static_cast<int>(std::ceil(count / static_cast<float>(n) - 0.001f));
  } else if (constraint == Constraint::FixedRowCount) {
    minRows = n;
  } else {
    float width = rectTransform()->rect().width;
    // Adding one gap to the width offsets the missing last one: without padding, 320 fits (320 +
    // 10) / 110 = 3 cells of 100 with spacing 10. The 0.001 keeps an exact fit from rounding down
    // to 2, and the divisor's floor prevents division by zero.
    int cellCountX = std::max(1, static_cast<int>(std::floor((width - padding_.horizontal() + spacing.x + 0.001f) /
                                                              std::max(1e-3f, cellSize.x + spacing.x))));
    minRows = static_cast<int>(std::ceil(count / static_cast<float>(cellCountX)));
  }
  float minSpace = padding_.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
  SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const auto& children = rectChildren();
  int count = static_cast<int>(children.size());
  if (axis == 0) {
    // This pass only sizes the cells. Placement needs both width and height, so both coordinates
    // are set in the vertical pass.
    for (RectTransform* child : children) {
      child->SetAnchors({0, 1}, {0, 1});
      child->SetSizeDelta(cellSize);
    }
    return;
  }
  // Needed before the clamps below, whose upper bound would be 0 against a lower bound of 1.
  if (count == 0) return;
  Rect r = rectTransform()->rect();
  int n = std::max(1, constraintCount);
  int cellCountX = 1, cellCountY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cellCountX = n;
    // Integer rounding up: 7 children in 3 columns give 2 full rows plus 1.
    cellCountY = count > cellCountX ? count / cellCountX + (count % cellCountX > 0 ? 1 : 0) : 1;
  } else if (constraint == Constraint::FixedRowCount) {
    cellCountY = n;
    cellCountX = count > cellCountY ? count / cellCountY + (count % cellCountY > 0 ? 1 : 0) : 1;
  } else {
    // A cell plus gap of zero or less can't be divided by, so the count is treated as unlimited
    // and clamped to the children later.
    cellCountX = cellSize.x + spacing.x <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((r.width - padding_.horizontal() + spacing.x + 0.001f) /
                                                               (cellSize.x + spacing.x))));
    cellCountY = cellSize.y + spacing.y <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((r.height - padding_.vertical() + spacing.y + 0.001f) /
                                                               (cellSize.y + spacing.y))));
  }
  // The remainder picks the right side and the quotient the bottom: corner value 3 sets both.
  int cornerX = static_cast<int>(startCorner) % 2;
  int cornerY = static_cast<int>(startCorner) / 2;
  int cellsPerMainAxis, actualX, actualY;
  if (startAxis == Axis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // Limits the block to the cells in use, so two children in a five-column grid are aligned as
    // two columns.
    actualX = std::clamp(cellCountX, 1, count);
    actualY = std::clamp(cellCountY, 1, static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis))));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, count);
    actualX = std::clamp(cellCountX, 1, static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis))));
  }
  Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y};
  Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < count; ++i) {
    int px, py;
    // With 3 cells per line, child 5 lands at column 2, row 1 when filling rows, and at column 1,
    // row 2 when filling columns.
    if (startAxis == Axis::Horizontal) {
      px = i % cellsPerMainAxis;
      py = i / cellsPerMainAxis;
    } else {
      px = i / cellsPerMainAxis;
      py = i % cellsPerMainAxis;
    }
    // Mirrors within the used cells: with 3 columns, column 0 becomes 2.
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    SetChildAlongAxis(children[i], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
    SetChildAlongAxis(children[i], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
  }
}

}  // namespace engine
