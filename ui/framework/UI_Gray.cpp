/*
 * Awake loads the gray material unless one is set and records the image's own, and SetGray puts
 * one or the other on the image and its renderer. When no image is found, the request is stored in
 * mGrayTag, which Start reads.
 */
#include "ui/framework/UI_Gray.h"

#include "engine/core/Log.h"
#include "engine/routine/Waits.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"

namespace ZelmoCoreEx {

namespace {
constexpr const char* kGrayMaterial = "__UI__/UI_Gray";
}

void UI_Gray::Awake() {
  if (!mMat_) mMat_ = engine::Material::Load(kGrayMaterial);
  mCR_ = engine::Ref<engine::Image>(GetComponent<engine::Image>());
  if (engine::Image* image = mCR_.get()) mPreMat_ = image->material();
}

void UI_Gray::Start() {
  if (!mGrayTag) return;
  SetGray(true, false);
  mGrayTag = false;
}

void UI_Gray::SetGray(bool set, bool /*recursion*/) {
  if (!mCR_) mCR_ = engine::Ref<engine::Image>(GetComponent<engine::Image>());
  engine::Image* image = mCR_.get();
  if (!image) {
    engine::Debug::Log("[UI_Gray] no image yet on " + gameObject()->name() + "; graying on the first frame");
    mGrayTag = set;
    return;
  }
  image->SetMaterial(set ? mMat_ : mPreMat_);
  // The new material is also written to slot 0 of the canvas renderer, provided it has a slot at
  // all.
  auto* renderer = GetComponent<engine::CanvasRenderer>();
  if (renderer && renderer->materialCount() > 0) renderer->SetMaterial(image->material(), 0);
}

engine::Routine UI_Gray::WaitToInitCR(bool set) {
  co_await engine::NextFrame();
  mCR_ = engine::Ref<engine::Image>(GetComponent<engine::Image>());
  SetGray(set, false);
}

}  // namespace ZelmoCoreEx
