#pragma once
// Turns an image gray by swapping in the gray material and back to the one it
// had when the component was made. A request that comes before the image is
// found waits for the first frame.
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Material.h"

namespace engine {
class Image;
}

namespace ZelmoCoreEx {

class UI_Gray : public engine::Component {
public:
  UI_Gray() = default;
  UI_Gray(const UI_Gray&) = default;

  engine::Ref<engine::Image> mCR_;
  engine::MaterialPtr mMat_;
  int mMatIndex_ = 0;               // kept for templates; not read
  engine::Ref<engine::Image> mImage_;  // kept for templates; not read
  engine::MaterialPtr mPreMat_;
  bool mGrayTag = false;

  // recursion is not consulted.
  void SetGray(bool set, bool recursion);
  // Waits a frame, finds the image again and applies set.
  engine::Routine WaitToInitCR(bool set);

  void Awake() override;
  void Start() override;
};

}  // namespace ZelmoCoreEx
