#pragma once
// Fits the image on its object into a box (size, in canvas units) keeping
// the sprite's aspect: it touches the box on one axis, enlarging small
// sprites too. Fits whenever it is enabled with isAutoFitSize, and on demand.
#include "engine/core/Math.h"
#include "engine/object/Component.h"

class UIImageAutoSize : public engine::Component {
public:
  bool isAutoFitSize = true;
  bool scaleToFit = false;  // set by designers; the fitting does not read it
  engine::Vector2 size{100, 40};

  // Fits the image on this object now; nothing when there is none.
  void SetFitSize();

  void OnEnable() override;
};
