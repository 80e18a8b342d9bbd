#pragma once
// The framework's colour helpers.
#include <cstdint>

#include "engine/core/Math.h"

class ColorExtension {
public:
  static engine::Color GetNewColorWithDifferentAlpha(engine::Color col, float alpha) { return {col.r, col.g, col.b, alpha}; }
  // 0xRRGGBB (the top byte ignored) with the given alpha.
  static engine::Color GetNewColorWithIntValue(int value, float alpha) {
    const uint32_t v = static_cast<uint32_t>(value);
    return {static_cast<float>((v >> 16) & 0xff) / 255.0f, static_cast<float>((v >> 8) & 0xff) / 255.0f,
            static_cast<float>(v & 0xff) / 255.0f, alpha};
  }
};
