#pragma once
// Integer 2D and 3D vectors (grid positions, pixel offsets).
namespace core {

struct Vector2Int {
  int x = 0, y = 0;
  constexpr bool operator==(const Vector2Int&) const = default;
};

struct Vector3Int {
  int x = 0, y = 0, z = 0;
  constexpr bool operator==(const Vector3Int&) const = default;
};

}  // namespace core
