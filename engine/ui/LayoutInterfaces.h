#pragma once
// The layout contracts. Elements report min, preferred and flexible sizes
// (computed bottom up); controllers set sizes and positions (top down):
// groups place their children, self controllers (content fitters) size
// their own rect. A negative size means "no opinion".
namespace engine {

class ILayoutElement {
public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const { return 0; }
  virtual float preferredWidth() const { return 0; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return 0; }
  virtual float preferredHeight() const { return 0; }
  virtual float flexibleHeight() const { return -1; }
  virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

class ILayoutGroup : public ILayoutController {};
class ILayoutSelfController : public ILayoutController {};

// Objects whose layout should be skipped by their parent's group.
class ILayoutIgnorer {
public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
