/*
 * Declares containers that place child rects in a row, a column or a grid. The base keeps the
 * child list and one set of computed sizes per axis, and the concrete groups override the two
 * calculation calls and the two placement calls. A rebuild runs them as horizontal calculation,
 * horizontal placement, vertical calculation, vertical placement, so widths are already set when
 * heights are worked out. The size getters only return what was last stored, so they mean nothing
 * before a calculation has run.
 */
#pragma once
// The base of the layout groups: padding, child alignment, the list of
// children it places (active, with a rect, not ignoring layout) and its own
// computed sizes. Children are anchored at the group's top left.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
  LayoutGroup() = default;
  // Copies the settings only. The child list and the totals start empty in the copy, since they
  // describe the other object's children, and are filled by the copy's own calculation.
  LayoutGroup(const LayoutGroup& other) : Component(other), padding_(other.padding_), childAlignment_(other.childAlignment_) {}

  RectOffset padding() const { return padding_; }
  void SetPadding(RectOffset p) { padding_ = p; SetDirty(); }
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor a) { childAlignment_ = a; SetDirty(); }

  void CalculateLayoutInputHorizontal() override;
  // Index 0 is horizontal and 1 is vertical in the three total arrays. Layout priority stays at
  // the interface's 0, so an element of higher priority on the same object overrides these values.
  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }

  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  void SetDirty();

protected:
  const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
  float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
  float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float GetAlignmentOnAxis(int axis) const;
  void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size, float scaleFactor = 1);
  void SetChildAlongAxisNoSize(RectTransform* rect, int axis, float pos, float scaleFactor = 1);

  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;

private:
  // Plain pointers that own nothing. Subclasses get read access only, through rectChildren().
  std::vector<RectTransform*> rectChildren_;
  float totalMin_[2] = {0, 0};
  float totalPreferred_[2] = {0, 0};
  // Starts at 0, not at the interface's -1, so even a group that was never calculated offers a
  // flexible size of 0.
  float totalFlexible_[2] = {0, 0};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
  float spacing() const { return spacing_; }
  void SetSpacing(float s) { spacing_ = s; SetDirty(); }
  // Unlike spacing, these are plain fields: assigning one does not call SetDirty, so code that
  // changes them after a layout calls it itself.
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childScaleWidth = false;
  bool childScaleHeight = false;
  bool reverseArrangement = false;

protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

private:
  void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                     float& flexible) const;
  float spacing_ = 0;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

class GridLayoutGroup : public LayoutGroup {
public:
  // The values work as two bits: bit 0 means right and bit 1 means lower, so LowerRight is 1 + 2 =
  // 3. Keep the numbers if entries are added or reordered.
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

private:
  void SetCellsAlongAxis(int axis);
};

}  // namespace engine
