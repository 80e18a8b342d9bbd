/*
 * Holds display settings as plain values: the image settings can be copied onto an image in one
 * call, while the skeleton settings are only stored for whoever plays it.
 */
#pragma once
// How a check box draws its image and plays its skeleton in each state.
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"

namespace ZelmoCoreEx::UI {

struct ImageOptions {
  engine::Color m_Color{1, 1, 1, 1};
  engine::MaterialPtr m_Material;
  engine::Image::Type m_ImageType = engine::Image::Type::Sliced;
  bool m_PreserveAspect = false;
  engine::Image::FillMethod m_FillMethod = engine::Image::FillMethod::Horizontal;
  int m_FillOrigin = 0;
  float m_FillAmount = 0.5f;
  bool m_Clockwise = true;

  // Writes each field whatever the image type, fill values included, so nothing from previously
  // applied options remains. An empty material is passed on too, and a null image is ignored.
  void SynchronousToImage(engine::Image* srcImage) const {
    if (!srcImage) return;
    srcImage->SetColor(m_Color);
    srcImage->SetMaterial(m_Material);
    srcImage->SetType(m_ImageType);
    srcImage->SetPreserveAspect(m_PreserveAspect);
    srcImage->SetFillMethod(m_FillMethod);
    srcImage->SetFillOrigin(m_FillOrigin);
    srcImage->SetFillClockwise(m_Clockwise);
    srcImage->SetFillAmount(m_FillAmount);
  }
};

struct RigOptions {
  engine::Color m_Color{1, 1, 1, 1};
  bool m_Loop = true;
  float m_TimeScale = 1;
  bool m_UnScaleTime = false;
  bool m_Freeze = false;
};

}  // namespace ZelmoCoreEx::UI
