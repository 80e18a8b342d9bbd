#pragma once
// The game's engine-object helpers: image fitting and sprites from atlases,
// layers, child search, smoothed mesh normals, small float and vector
// helpers, cloned sub-ranges and enum names.
#include <cmath>
#include <optional>
#include <string_view>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/extensions/MeshDataChche.h"
#include "core/extensions/PhysicsTypes.h"
#include "engine/core/Math.h"
#include "engine/text/EnumTable.h"
#include "engine/ui/Sprite.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

class EngineExten {
public:
  // Without a UIImageAutoSize on the image's object: 1, nothing changed.
  // Else the native size, scaled to fit the component's box; returns the
  // scale (1 when the image has no rect transform).
  static float SetFitSize(engine::Image* img);
  // Native size, then shrunk (never enlarged) to fit the parent's rect.
  static void SetContainerSize(engine::Image* img);
  // Sets the sprite and fits it; a missing sprite logs "sprite== null".
  static void SetDynamicSprite(engine::Image* img, engine::SpritePtr sprite);

  // Sprites from the atlases at "Sprites/" + atlas name. When the atlas
  // loads, the image gets its sprite of that name (none blanks the image);
  // when it does not, the image is left as it was.
  static void SetSprite(engine::Image* img, std::string_view name, std::string_view atlasName);
  // name is "atlas/sprite" split at its last "/"; without one (or with it
  // first) the atlas is "DefaultAtlas" and name is the sprite's.
  static void SetSprite(engine::Image* img, std::string_view name);
  static engine::SpritePtr GetSprite(std::string_view name, std::string_view atlasName);
  static engine::SpritePtr GetSprite(std::string_view name);
  // From "Sprites/ItemAtlas"; a missing atlas or sprite logs an error and
  // leaves the image as it was.
  static void SetItemSprite(engine::Image* img, std::string_view name);
  // From "Sprites/AvatarAtlas"; a web picture (a name with "http") is left alone.
  static void SetAvatarSprite(engine::Image* img, std::string_view name);
  static void SetMainBGSprite(engine::Image* img, std::string_view name);
  // A picture file made into a centred sprite on the image. Only files under
  // the persistent-data directory or the asset root are read (anything else
  // is refused with a logged error); the engine has no decoder for PNG or
  // JPG bytes yet, so a readable file logs that and the image stays as it was.
  static void LoadSpriteInFile(engine::Image* img, const std::string& url, int width, int height);

  // The object's layer, and with includeChildren every descendant's.
  static void SetLayer(engine::GameObject* gameObject, int layer, bool includeChildren);
  // Depth first, children in order, a child before its own children.
  static engine::Transform* FindChildIteration(const engine::Transform* trans, std::string_view childName);

  // The hit's normal, or on a mesh collider the blend of the hit triangle's
  // vertex normals by the barycentric coordinates, in world space.
  static engine::Vector3 SmoothedNormal(const core::physics::RaycastHit& hit);
  // The same, reading each mesh's normals and triangles once into cache.
  static engine::Vector3 SmoothedNormalWithCacheMNT(const core::physics::RaycastHit& hit,
                                                    std::unordered_map<const core::physics::Mesh*, MeshDataChche>& cache);

  static engine::Vector3 GetAbs(engine::Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
  // 0 when |f| < 0.00001.
  static float Decimal(float f) { return std::fabs(f) < 0.00001f ? 0.0f : f; }
  // f rounded to digits decimals: f * 10^digits in single precision, rounded
  // half to even, converted to a 32-bit int (out of range throws
  // std::overflow_error), times 0.1^digits.
  static float Fixed(float f, int digits);
  // The transpose of the 3x3 matrix whose rows are the three vectors.
  static std::vector<engine::Vector3> T(const std::vector<engine::Vector3>& vec3);

  // Clones of values[startId..endId]; nothing when startId < 0, endId <
  // startId or endId is past the end. A type with a Clone() member is cloned
  // through it, any other is copied.
  template <class T>
  static std::optional<std::vector<T>> GetRangeByClone(const std::vector<T>& values, int startId, int endId) {
    if (startId < 0 || endId < startId || endId >= static_cast<int>(values.size())) return std::nullopt;
    std::vector<T> out;
    out.reserve(static_cast<size_t>(endId - startId + 1));
    for (int i = startId; i <= endId; ++i) {
      if constexpr (requires(const T& v) { { v.Clone() } -> std::convertible_to<T>; }) {
        out.push_back(values[i].Clone());
      } else {
        out.push_back(values[i]);
      }
    }
    return out;
  }

  // The value's declared name; empty for a value without one.
  template <class E>
  static std::string ToEnumStr(E e) {
    for (const auto& entry : engine::EnumEntries<E>()) {
      if (entry.value == e) return std::string(entry.name);
    }
    return std::string();
  }
};
