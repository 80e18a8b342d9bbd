/*
 * Declares a layout controller with a separate fit mode for each axis. The setters, enabling and
 * disabling only mark the layout dirty; the rect changes later, when the two SetLayout methods are
 * called, and both go through Fit.
 */
#pragma once
// Sizes its own rect to its content's min or preferred size, per axis.
#include "engine/object/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

  ContentSizeFitter() = default;
  ContentSizeFitter(const ContentSizeFitter& other) = default;

  FitMode horizontalFit() const { return horizontalFit_; }
  void SetHorizontalFit(FitMode m) { horizontalFit_ = m; SetDirty(); }
  FitMode verticalFit() const { return verticalFit_; }
  void SetVerticalFit(FitMode m) { verticalFit_ = m; SetDirty(); }

  // Axis 0 is horizontal and 1 vertical, the same numbering that Fit passes on to LayoutUtility.
  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }

  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  void SetDirty();

private:
  void Fit(int axis);
  FitMode horizontalFit_ = FitMode::Unconstrained;
  FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace engine
