#pragma once
// The framework's vector helpers: random scatter within a box, component
// products and distances, for float and integer vectors.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

#include "core/extensions/VectorInt.h"

using core::Vector2Int;
using core::Vector3Int;

class VectorExtension {
public:
  // Each component a float in [-|c|/2, |c|/2] (a draw in [0, |c|] minus |c|/2).
  static engine::Vector3 Random(engine::Vector3 randomVec) {
    return {Half(randomVec.x), Half(randomVec.y), Half(randomVec.z)};
  }
  static engine::Vector2 Random(engine::Vector2 randomVec) { return {Half(randomVec.x), Half(randomVec.y)}; }
  // Each component an int in [0, |c|) minus floor(|c| / 2).
  static Vector3Int Random(Vector3Int randomVec) { return {HalfInt(randomVec.x), HalfInt(randomVec.y), HalfInt(randomVec.z)}; }
  static Vector2Int Random(Vector2Int randomVec) { return {HalfInt(randomVec.x), HalfInt(randomVec.y)}; }

  static engine::Vector3 Multiply(engine::Vector3 a, engine::Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

  static float DistanceWithOutSqrt(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
  }
  static float DistanceWithOutSqrt(engine::Vector2 a, engine::Vector2 b) {
    const engine::Vector2 d = a - b;
    return d.x * d.x + d.y * d.y;
  }
  static float Distance(engine::Vector3 a, engine::Vector3 b) { return std::sqrt(DistanceWithOutSqrt(a, b)); }
  static float Distance(engine::Vector2 a, engine::Vector2 b) { return std::sqrt(DistanceWithOutSqrt(a, b)); }
  // Squared distances of integer vectors, from float differences truncated to int.
  static int DistanceWithOutSqrt(Vector3Int a, Vector3Int b) {
    const float dx = static_cast<float>(a.x - b.x), dy = static_cast<float>(a.y - b.y), dz = static_cast<float>(a.z - b.z);
    return static_cast<int>(dx * dx + dy * dy + dz * dz);
  }
  static int DistanceWithOutSqrt(Vector2Int a, Vector2Int b) {
    const float dx = static_cast<float>(a.x - b.x), dy = static_cast<float>(a.y - b.y);
    return static_cast<int>(dx * dx + dy * dy);
  }
  // The 3D integer form sums the squares in (wrapping) 32-bit integers first.
  static float Distance(Vector3Int a, Vector3Int b) {
    const uint32_t dx = static_cast<uint32_t>(a.x) - static_cast<uint32_t>(b.x);
    const uint32_t dy = static_cast<uint32_t>(a.y) - static_cast<uint32_t>(b.y);
    const uint32_t dz = static_cast<uint32_t>(a.z) - static_cast<uint32_t>(b.z);
    const int32_t sum = static_cast<int32_t>(dx * dx + dy * dy + dz * dz);
    return std::sqrt(static_cast<float>(sum));
  }
  static float Distance(Vector2Int a, Vector2Int b) { return std::sqrt(static_cast<float>(DistanceWithOutSqrt(a, b))); }

private:
  static float Half(float c) {
    const float a = std::fabs(c);
    return engine::Random::Range(0.0f, a) - a / 2;
  }
  static int HalfInt(int c) {
    const int a = c < 0 ? (c == INT32_MIN ? INT32_MAX : -c) : c;
    return engine::Random::Range(0, a) - a / 2;
  }
};
