/*
 * Stores layout values that are read back through the ILayoutElement and ILayoutIgnorer
 * interfaces. Every setter writes its field first and then calls Dirty, so the queued rebuild
 * works from the new value.
 */
#pragma once
// Overrides the layout sizes of its object (priority 1 beats graphics' own
// sizes); ignoreLayout takes the object out of its parent's group.
#include "engine/object/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
  LayoutElement() = default;
  LayoutElement(const LayoutElement& other) = default;

  bool ignoreLayout() const override { return ignoreLayout_; }
  // No comparison with the old value: setting the same one again still requests a rebuild.
  void SetIgnoreLayout(bool v) { ignoreLayout_ = v; Dirty(); }
  float minWidth() const override { return minWidth_; }
  float minHeight() const override { return minHeight_; }
  float preferredWidth() const override { return preferredWidth_; }
  float preferredHeight() const override { return preferredHeight_; }
  float flexibleWidth() const override { return flexibleWidth_; }
  float flexibleHeight() const override { return flexibleHeight_; }
  int layoutPriority() const override { return layoutPriority_; }
  void SetMinWidth(float v) { minWidth_ = v; Dirty(); }
  void SetMinHeight(float v) { minHeight_ = v; Dirty(); }
  void SetPreferredWidth(float v) { preferredWidth_ = v; Dirty(); }
  void SetPreferredHeight(float v) { preferredHeight_ = v; Dirty(); }
  void SetFlexibleWidth(float v) { flexibleWidth_ = v; Dirty(); }
  void SetFlexibleHeight(float v) { flexibleHeight_ = v; Dirty(); }
  void SetLayoutPriority(int v) { layoutPriority_ = v; Dirty(); }

  // LayoutGroup honours ignoreLayout only from active, enabled components, so toggling this one
  // can change which children the parent arranges.
  void OnEnable() override { Dirty(); }
  void OnDisable() override { Dirty(); }

private:
  void Dirty();
  bool ignoreLayout_ = false;
  // Sizes start at -1 rather than 0, which keeps an untouched field distinct from an explicit
  // zero.
  float minWidth_ = -1, minHeight_ = -1, preferredWidth_ = -1, preferredHeight_ = -1;
  float flexibleWidth_ = -1, flexibleHeight_ = -1;
  int layoutPriority_ = 1;
};

}  // namespace engine
