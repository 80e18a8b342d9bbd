#pragma once
// Clip files for the tests, made by the writer (tools/clipanim) from
// descriptions, and assets made in code around them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Material.h"
#include "engine/ui/Texture2D.h"
#include "runtime/animation/ClipAnimationData.h"
#include "runtime/animation/ClipAnimationDataAsset.h"
#include "tools/clipanim/ClipWriter.h"

namespace cliptest {

using nlohmann::json;

inline std::vector<uint8_t> Write(const json& description, clipanim::Layout* layout = nullptr) {
  std::string why;
  clipanim::Layout at;
  auto bytes = clipanim::WriteClip(description, why, at);
  EXPECT_TRUE(why.empty()) << why;
  if (layout) *layout = at;
  return bytes;
}

inline std::shared_ptr<ZelmoCoreEx::ClipAnimationData> Parse(const std::vector<uint8_t>& bytes) {
  return ZelmoCoreEx::ClipAnimationDataAsset::ReadClipAnimationData(bytes);
}

inline engine::MaterialPtr TexturedMaterial(int width, int height) {
  auto m = std::make_shared<engine::Material>();
  m->mainTexture = std::make_shared<engine::Texture2D>(width, height);
  return m;
}

// An asset holding bytes and the given materials.
inline std::shared_ptr<ZelmoCoreEx::ClipAnimationDataAsset> MakeAsset(const std::vector<uint8_t>& bytes,
                                                                      std::vector<engine::MaterialPtr> materials,
                                                                      std::string name = "Fixture") {
  auto asset = std::make_shared<ZelmoCoreEx::ClipAnimationDataAsset>();
  asset->name = std::move(name);
  asset->ClipAnimationBin_ = std::make_shared<ZelmoCoreEx::ClipAnimationBin>();
  asset->ClipAnimationBin_->bytes = bytes;
  asset->SourceMaterialList_ = std::move(materials);
  return asset;
}

// The same with one fresh material per texture size given.
inline std::shared_ptr<ZelmoCoreEx::ClipAnimationDataAsset> MakeAsset(const std::vector<uint8_t>& bytes,
                                                                      std::vector<std::pair<int, int>> textures = {{64, 32}},
                                                                      std::string name = "Fixture") {
  std::vector<engine::MaterialPtr> materials;
  for (auto [w, h] : textures) materials.push_back(TexturedMaterial(w, h));
  return MakeAsset(bytes, std::move(materials), std::move(name));
}

// The smallest file that loads: one texture, one module (10 x 4), one frame
// with that module at (0, 0), one action of one step of 2 frames, one mech model.
inline json Minimal() {
  return json::parse(R"({
    "textures": [{"name": "T0"}],
    "modules": [{"name": "m", "texture": 0, "rect": [0, 0, 10, 4]}],
    "frames": [{"name": "f0", "sprites": [{"module": "m"}]}],
    "actions": [{"sequences": [{"frame": "f0", "duration": 2}]}],
    "mech": [[0, 0, 0, 0, 0]]
  })");
}

}  // namespace cliptest
