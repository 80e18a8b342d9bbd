/*
 * Puts sprites on images and fits their size, and adds helpers for layers, child search, mesh
 * normals and rounding. Sprite names are split into atlas and sprite, the atlas is loaded, and its
 * sprite is set on the image. Pictures from disk take another route: path check, read, PNG decode,
 * then a new texture and sprite. Most failures leave the image's present picture in place, some
 * with a logged error.
 */
#include "core/extensions/EngineExten.h"

#include <algorithm>

#include "core/detail/Convert.h"
#include "core/detail/PathGuard.h"
#include "core/extensions/Geometry.h"
#include "core/extensions/UIImageAutoSize.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/io/Files.h"
#include "engine/render/PngReader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Texture2D.h"

namespace {

std::shared_ptr<engine::SpriteAtlas> LoadAtlas(std::string_view atlasName) {
  return engine::SpriteAtlas::Load("Sprites/" + std::string(atlasName));
}

// "atlas/sprite" -> (atlas, sprite); "DefaultAtlas" without a usable "/".
std::pair<std::string_view, std::string_view> SplitSpritePath(std::string_view name) {
  // Splits at the last slash: "ui/icons/sword" gives atlas "ui/icons" and sprite "sword". Both
  // parts are views into name, so they must not outlive its text.
  const size_t slash = name.rfind('/');
  if (slash == std::string_view::npos || slash == 0) return {"DefaultAtlas", name};
  return {name.substr(0, slash), name.substr(slash + 1)};
}

void SetRectSize(engine::RectTransform& rect, float width, float height) {
  rect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
  rect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

}  // namespace

// Returns the scale applied, or 1 when the image, its UIImageAutoSize, its rect or a usable size
// is missing.
float EngineExten::SetFitSize(engine::Image* img) {
  if (!img) return 1;
  auto* autoSize = img->GetComponent<UIImageAutoSize>();
  if (!autoSize) return 1;
  // Back to native size first, so that repeated calls do not scale an already scaled rect.
  img->SetNativeSize();
  engine::RectTransform* rect = img->rectTransform();
  if (!rect) return 1;
  const float width = rect->rect().width, height = rect->rect().height;
  if (width <= 0 || height <= 0) return 1;  // nothing to scale (no sprite yet)
  // The smaller ratio keeps the whole picture in the box: 200x50 in a 100x100 box gives min(0.5,
  // 2) = 0.5, so 100x25. Small pictures are enlarged in the same way.
  const float scale = std::min(autoSize->size.x / width, autoSize->size.y / height);
  SetRectSize(*rect, width * scale, height * scale);
  return scale;
}

void EngineExten::SetContainerSize(engine::Image* img) {
  if (!img) return;
  img->SetNativeSize();
  engine::RectTransform* rect = img->rectTransform();
  if (!rect) return;
  const engine::Rect parent = rect->ParentRect();
  const float width = rect->rect().width, height = rect->rect().height;
  if (parent.width <= 0 || parent.height <= 0) return;
  // The larger overshoot decides: 200x50 in a 100x100 parent gives 2, so 100x25. At 1 or below the
  // picture already fits and keeps its native size, so this only ever shrinks.
  const float ratio = std::max(width / parent.width, height / parent.height);
  if (ratio > 1) SetRectSize(*rect, width / ratio, height / ratio);
}

// The sprite is checked before the image, so a missing sprite is logged even when there is no
// image to set.
void EngineExten::SetDynamicSprite(engine::Image* img, engine::SpritePtr sprite) {
  if (!sprite) {
    engine::Debug::LogError("sprite== null");
    return;
  }
  if (!img) return;
  img->SetSprite(std::move(sprite));
  SetFitSize(img);
}

void EngineExten::SetSprite(engine::Image* img, std::string_view name, std::string_view atlasName) {
  if (!img) return;
  if (auto atlas = LoadAtlas(atlasName)) img->SetSprite(atlas->GetSprite(name));
}

void EngineExten::SetSprite(engine::Image* img, std::string_view name) {
  const auto [atlas, sprite] = SplitSpritePath(name);
  // The split yields the atlas first, but the overload takes the sprite name first. Both are
  // string_views, so the compiler would not notice a swap.
  SetSprite(img, sprite, atlas);
}

engine::SpritePtr EngineExten::GetSprite(std::string_view name, std::string_view atlasName) {
  auto atlas = LoadAtlas(atlasName);
  return atlas ? atlas->GetSprite(name) : nullptr;
}

engine::SpritePtr EngineExten::GetSprite(std::string_view name) {
  const auto [atlas, sprite] = SplitSpritePath(name);
  return GetSprite(sprite, atlas);
}

// Unlike SetSprite, this checks the sprite before assigning it, so an unknown item is logged and
// the old picture stays.
void EngineExten::SetItemSprite(engine::Image* img, std::string_view name) {
  auto atlas = LoadAtlas("ItemAtlas");
  if (!atlas) {
    engine::Debug::LogError("Sprites/ItemAtlas 图集不存在");
    return;
  }
  engine::SpritePtr sprite = atlas->GetSprite(name);
  if (!sprite) {
    engine::Debug::LogError("Sprites/ItemAtlas 图集中没有 : " + std::string(name));
    return;
  }
  if (img) img->SetSprite(std::move(sprite));
}

void EngineExten::SetAvatarSprite(engine::Image* img, std::string_view name) {
  // A name with "http" anywhere in it is taken as a web address, not an atlas entry, and the image
  // is left as it is.
  if (name.find("http") != std::string_view::npos) return;
  SetSprite(img, name, "AvatarAtlas");
}

void EngineExten::SetMainBGSprite(engine::Image* img, std::string_view name) { SetSprite(img, name, "MainBGAtlas"); }

void EngineExten::LoadSpriteInFile(engine::Image* img, const std::string& url, int width, int height) {
  if (!img || !core::detail::CheckGamePath("EngineExten", url)) return;
  engine::IoResult failure;
  const auto bytes = engine::Files::ReadAllBytes(url, engine::ReadLimit::Asset, &failure);
  if (!bytes) {
    engine::Debug::LogError("[EngineExten] LoadSpriteInFile: " + failure.message);
    return;
  }
  std::string why;
  auto picture = engine::PngReader::Decode(*bytes, &why);
  if (!picture) {
    engine::Debug::LogError("[EngineExten] LoadSpriteInFile: " + url + ": " + why);
    return;
  }
  // Asked for width x height, the texture takes the picture's own size.
  (void)width;
  (void)height;
  // The texture must have the picture's own dimensions, because the copy below writes all decoded
  // pixels into its buffer.
  auto texture = std::make_shared<engine::Texture2D>(picture->width, picture->height);
  std::copy(picture->rgba.begin(), picture->rgba.end(), texture->mutableData());
  texture->name = url;
  texture->Apply();
  img->SetSprite(engine::Sprite::Create(
      texture, engine::Rect{0, 0, static_cast<float>(picture->width), static_cast<float>(picture->height)}, {0.5f, 0.5f}));
}

void EngineExten::SetLayer(engine::GameObject* gameObject, int layer, bool includeChildren) {
  if (!gameObject) return;
  if (!includeChildren) {
    gameObject->layer = layer;
    return;
  }
  gameObject->ForEachInTree([layer](engine::GameObject& o) { o.layer = layer; });
}

// Depth first: a child's whole subtree is searched before its next sibling, so a deep match under
// the first child wins over a direct second child. trans itself is not compared.
engine::Transform* EngineExten::FindChildIteration(const engine::Transform* trans, std::string_view childName) {
  if (!trans) return nullptr;
  for (size_t i = 0; i < trans->childCount(); ++i) {
    engine::Transform* child = trans->GetChild(i);
    if (child->gameObject()->name() == childName) return child;
    if (engine::Transform* found = FindChildIteration(child, childName)) return found;
  }
  return nullptr;
}

engine::Vector3 EngineExten::SmoothedNormal(const core::physics::RaycastHit& hit) {
  // Declared outside the lambda because the lambda returns a reference to it. The mesh arrays are
  // copied on each call; use the cached variant for repeated hits.
  MeshDataChche scratch;
  return core::detail::SmoothedNormalOf<MeshDataChche>(hit, [&](const core::physics::Mesh& mesh) -> const MeshDataChche& {
    scratch.normals = mesh.normals;
    scratch.triangles = mesh.triangles;
    return scratch;
  });
}

engine::Vector3 EngineExten::SmoothedNormalWithCacheMNT(const core::physics::RaycastHit& hit,
                                                       std::unordered_map<const core::physics::Mesh*, MeshDataChche>& cache) {
  return core::detail::SmoothedNormalOf<MeshDataChche>(hit, [&](const core::physics::Mesh& mesh) -> const MeshDataChche& {
    // The key is the mesh's address and the arrays are copied only on first sight. Later changes
    // to the mesh go unseen until the caller removes its entry, which should also happen before
    // that address can belong to another mesh.
    auto [it, added] = cache.try_emplace(&mesh);
    if (added) {
      it->second.normals = mesh.normals;
      it->second.triangles = mesh.triangles;
    }
    return it->second;
  });
}

// Rounds to digits decimals, halves to even: 1.25 with 1 digit scales to 12.5, rounds to 12 and
// returns about 1.2. The scaled value must fit an int32_t, so 30000000 with 2 digits throws
// std::overflow_error.
float EngineExten::Fixed(float f, int digits) {
  const float scaled = f * std::pow(10.0f, static_cast<float>(digits));
  const int32_t whole = core::detail::CheckedRoundToInt32(static_cast<double>(scaled));
  return static_cast<float>(whole) * std::pow(0.1f, static_cast<float>(digits));
}

// Transposes the first three vectors as a 3x3 matrix: (1,2,3), (4,5,6), (7,8,9) become (1,4,7),
// (2,5,8), (3,6,9). Further elements are ignored.
std::vector<engine::Vector3> EngineExten::T(const std::vector<engine::Vector3>& vec3) {
  if (vec3.size() < 3) throw std::out_of_range("Index was outside the bounds of the array.");
  return {{vec3[0].x, vec3[1].x, vec3[2].x}, {vec3[0].y, vec3[1].y, vec3[2].y}, {vec3[0].z, vec3[1].z, vec3[2].z}};
}
