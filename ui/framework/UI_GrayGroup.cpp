/*
 * Swaps a list of images to one gray material and back, with a map from image to earlier material.
 */
#include "ui/framework/UI_GrayGroup.h"

#include "engine/ui/Image.h"

namespace ZelmoCoreEx {

void UI_GrayGroup::Start() {
  mPreMaterialToImageDic_.clear();
  for (auto& ref : mImageList_) {
    if (engine::Image* image = ref.get()) mPreMaterialToImageDic_[image] = image->material();
  }
  if (!mDefaultGrayMaterial_) mDefaultGrayMaterial_ = engine::Material::Load("__UI__/UI_Gray");
}

void UI_GrayGroup::SetGray(bool set) {
  for (auto& ref : mImageList_) {
    engine::Image* image = ref.get();
    if (!image) continue;
    if (set) {
      // try_emplace leaves an existing entry alone, so graying twice does not record the gray
      // material as the one to restore.
      mPreMaterialToImageDic_.try_emplace(image, image->material());
      image->SetMaterial(mDefaultGrayMaterial_);
    } else if (auto found = mPreMaterialToImageDic_.find(image); found != mPreMaterialToImageDic_.end()) {
      image->SetMaterial(found->second);
    }
  }
}

}  // namespace ZelmoCoreEx
