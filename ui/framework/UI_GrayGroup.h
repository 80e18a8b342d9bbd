#pragma once
// Grays a list of images together. The materials they had on the group's
// first frame are what un-graying restores; an image first seen while
// graying keeps the material it had then. Changes made while gray are lost.
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/ui/Material.h"

namespace engine {
class Image;
}

namespace ZelmoCoreEx {

class UI_GrayGroup : public engine::Component {
public:
  UI_GrayGroup() = default;
  UI_GrayGroup(const UI_GrayGroup&) = default;

  engine::MaterialPtr mDefaultGrayMaterial_;
  std::vector<engine::Ref<engine::Image>> mImageList_;
  std::map<const engine::Image*, engine::MaterialPtr> mPreMaterialToImageDic_;

  void SetGray(bool set);

  void Start() override;
};

}  // namespace ZelmoCoreEx
