/*
 * Declares components and a cell interface that keep their fields and signatures but do no work:
 * the methods are empty or return values that stay at zero.
 */
#pragma once
// Editor-era helpers kept so templates that name them still load; nothing
// in the game calls them and their bodies do nothing.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Text.h"  // before the input field, which holds one
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace Utility {

class InputSliderCtrl : public engine::Component {
public:
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::InputField> inputField;
  // Does not read the slider, so the result is 0 wherever the slider stands.
  float GetValue() const { return 0; }
  void OnSliderValueChanged(float) {}
  void OnInputFieldEndEdit(const std::string&) {}
};

enum class ScreenScaleType { ScaleToFit = 0, ScaleToFill = 1 };

class ScreenScaleArea : public engine::Component {
public:
  // The mode and the preferred sizes are only stored; the methods below do not read them.
  ScreenScaleType screenScaleType = ScreenScaleType::ScaleToFit;
  float preferWidth = 0;
  float preferHeight = 0;
  engine::Ref<engine::RectTransform> rectTransform;
  void AdaptScreenScale() {}
  void FitScreenScale() {}
  void FillScreenScale() {}
};

class IScrollGridCell {
public:
  // Virtual, so that a cell deleted through an interface pointer also runs its component
  // destructor.
  virtual ~IScrollGridCell() = default;
  virtual int X() const = 0;
  virtual int Y() const = 0;
  virtual int Index() const = 0;
  virtual int ObjIndex() const = 0;
  virtual void UpdatePos(int x, int y, int index) = 0;
  virtual void SetObjIndex(int objIndex) = 0;
};

class ScrollGridCell : public engine::Component, public IScrollGridCell {
public:
  int X() const override { return x_; }
  int Y() const override { return y_; }
  int Index() const override { return index_; }
  int ObjIndex() const override { return objIndex_; }
  // Drops its arguments, as SetObjIndex does, so the getters above keep returning the initial 0.
  void UpdatePos(int, int, int) override {}
  void SetObjIndex(int) override {}

private:
  int x_ = 0, y_ = 0, index_ = 0, objIndex_ = 0;
};

class ScrollGridVertical : public engine::Component {
public:
  // A raw pointer, like those in cellList: this class does not delete the cells it points to.
  IScrollGridCell* cellPrefab = nullptr;
  int cellCount = 0;
  float cellWidth = 0;
  float cellHeight = 0;
  std::vector<std::function<void(IScrollGridCell*)>> onCellListUpdate;
  engine::Ref<engine::ScrollRect> scrollRect;
  int row = 0;
  int col = 0;
  std::vector<IScrollGridCell*> cellList;
  // Init does not set this, so it stays false unless outside code writes it.
  bool isInit = false;
  // Leaves cellCount as it is; the field has to be written directly to change.
  void SetCellCount(int) {}
  void Init() {}
  void CreatCells() {}
  void OnScrollRectValueChange(engine::Vector2) {}
};

}  // namespace Utility
