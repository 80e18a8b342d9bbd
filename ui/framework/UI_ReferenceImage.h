#pragma once
// A layout reference picture for the editor; in the game it switches its
// own object off on the first frame.
#include <string>

#include "engine/core/Math.h"
#include "engine/object/Component.h"

namespace ZelmoCoreEx {

class UI_ReferenceImage : public engine::Component {
public:
  UI_ReferenceImage() = default;
  UI_ReferenceImage(const UI_ReferenceImage&) = default;

  std::string m_ImagePath;
  engine::Vector3 m_LastPos{-1, -1, 0};
  engine::Vector2 m_LastSize{0, 0};

  const std::string& ReferenceImagePath() const { return m_ImagePath; }
  void SetReferenceImagePath(const std::string& path) { LoadReferenceImage(path); }
  void LoadReferenceImage(const std::string& path) {
    if (path != m_ImagePath) m_ImagePath = path;
  }
  void Init() {}
  void Start() override;
};

// Shared UI constants, and picture loaders from outside the resources that
// the game never uses (they give nothing).
class UI_Utility {
public:
  static inline engine::Vector2 CenterPivot{0.5f, 0.5f};
  static std::nullptr_t LoadTextureFromExternalResource(const std::string&) { return nullptr; }
  static std::nullptr_t LoadSpriteFromExternalResource(const std::string&) { return nullptr; }
};

}  // namespace ZelmoCoreEx
