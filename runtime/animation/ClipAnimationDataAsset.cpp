/*
 * Turns a clip asset's JSON text into materials and a raw byte blob, and parses that blob into
 * animation data when first asked. Load goes through Resources, whose loaders registered here
 * build the byte asset or call FromJson, which in turn loads the bytes and materials it names.
 * GetClipAnimationData keeps the parsed record in the asset, so later callers share one object.
 * ReadMaterialsInfo takes a separate path: it walks the names at the head of a clip file and
 * resets the material slots without touching the parsed record.
 */
#include "runtime/animation/ClipAnimationDataAsset.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <filesystem>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/io/Resources.h"
#include "engine/ui/SpriteAtlas.h"
#include "runtime/animation/ZelmoBinaryReader.h"

namespace ZelmoCoreEx {

namespace {

// "DemoClip.asset.json" -> "DemoClip".
std::string StemOf(const std::string& file) {
  std::string stem = std::filesystem::path(file).filename().string();
  // The suffixes are tried once each in this order, so "DemoClip.asset.json" first loses ".json"
  // and then ".asset". The size test keeps a name that consists of nothing but a suffix from
  // becoming empty.
  for (const char* ext : {".json", ".asset", ".bytes"}) {
    const std::string e = ext;
    if (stem.size() > e.size() && stem.ends_with(e)) stem.resize(stem.size() - e.size());
  }
  return stem;
}

engine::MaterialPtr ReadMaterial(const nlohmann::json& j, const std::string& where) {
  if (j.is_null()) return nullptr;
  if (j.is_string()) return engine::Material::Load(j.get<std::string>());
  if (!j.is_object()) {
    engine::Debug::LogError("[ClipAnimationDataAsset] " + where + ": a material is null, a path or an object");
    return nullptr;
  }
  // The texture and colour below are written into an instance, so other users of the shared
  // material at that path keep theirs. A path that does not load falls back to a new plain
  // material.
  engine::MaterialPtr material;
  if (j.contains("material") && j["material"].is_string()) {
    if (auto shared = engine::Material::Load(j["material"].get<std::string>())) {
      material = engine::Material::Instantiate(*shared);
    }
  }
  if (!material) material = std::make_shared<engine::Material>();
  if (j.contains("texture")) {
    const std::string atlasPath = j["texture"].is_string() ? j["texture"].get<std::string>() : std::string();
    auto atlas = atlasPath.empty() ? nullptr : engine::SpriteAtlas::Load(atlasPath);
    // A missing atlas is logged but does not discard the material, which goes on without the atlas
    // picture.
    if (!atlas || !atlas->texture()) {
      engine::Debug::LogError("[ClipAnimationDataAsset] " + where + ": no texture atlas \"" + atlasPath + "\"");
    } else {
      material->mainTexture = atlas->texture();
      material->name = atlas->name();
    }
  }
  if (j.contains("color") && j["color"].is_array() && j["color"].size() == 4) {
    const auto& c = j["color"];
    // A component that is not a number counts as 1, so [0.2, "x", 0.5, 1] gives (0.2, 1, 0.5, 1).
    auto at = [&c](size_t i) { return c[i].is_number() ? c[i].get<float>() : 1.f; };
    material->SetColor({at(0), at(1), at(2), at(3)});
  }
  return material;
}

}  // namespace

void ClipAnimationDataAsset::RegisterKinds() {
  // The static initialiser runs its lambda once, on the first call, so the repeated calls from
  // Load and FromJson do not register the kinds again.
  static const bool done = [] {
    engine::Resources::RegisterKind<ClipAnimationBin>(
        {".bytes"}, [](const std::string& file, const std::string& bytes) {
          auto bin = std::make_shared<ClipAnimationBin>();
          bin->name = StemOf(file);
          bin->bytes.assign(bytes.begin(), bytes.end());
          return bin;
        });
    engine::Resources::RegisterKind<ClipAnimationDataAsset>(
        {".asset.json"}, [](const std::string& file, const std::string& text) { return FromJson(file, text); });
    return true;
  }();
  (void)done;
}

std::shared_ptr<ClipAnimationDataAsset> ClipAnimationDataAsset::Load(const std::string& path) {
  RegisterKinds();
  auto asset = engine::Resources::Load<ClipAnimationDataAsset>(path);
  if (!asset) engine::Debug::LogError("[ClipAnimationDataAsset] no clip animation asset at \"" + path + "\"");
  return asset;
}

std::shared_ptr<ClipAnimationDataAsset> ClipAnimationDataAsset::FromJson(const std::string& fileName,
                                                                         const std::string& text) {
  // FromJson can be called without Load, and the clip file below is loaded through Resources,
  // which needs its kind registered first.
  RegisterKinds();
  // With exceptions turned off, malformed text yields a discarded value, which the check below
  // turns into a null result.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  const std::string name = StemOf(fileName);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::Debug::LogError("[ClipAnimationDataAsset] " + fileName + " is not a clip animation asset (a JSON object)");
    return nullptr;
  }
  auto asset = std::make_shared<ClipAnimationDataAsset>();
  asset->name = name;
  if (doc.contains("DefaultScale_") && doc["DefaultScale_"].is_number()) {
    asset->DefaultScale_ = doc["DefaultScale_"].get<float>();
  }
  if (doc.contains("ClipAnimationBin_") && doc["ClipAnimationBin_"].is_string()) {
    const std::string bin = doc["ClipAnimationBin_"].get<std::string>();
    asset->ClipAnimationBin_ = engine::Resources::Load<ClipAnimationBin>(bin);
    if (!asset->ClipAnimationBin_) {
      engine::Debug::LogError("[ClipAnimationDataAsset] " + name + ": no clip file \"" + bin + "\"");
    }
  }
  if (doc.contains("SourceMaterialList_") && doc["SourceMaterialList_"].is_array()) {
    for (const auto& m : doc["SourceMaterialList_"]) {
      // A null result is pushed as well, because the position in this list is the texture index.
      asset->SourceMaterialList_.push_back(ReadMaterial(m, name + " SourceMaterialList_"));
    }
  }
  if (doc.contains("SuitMaterialsDic_") && doc["SuitMaterialsDic_"].is_object()) {
    for (const auto& [key, list] : doc["SuitMaterialsDic_"].items()) {
      int index = -1;
      try {
        size_t used = 0;
        index = std::stoi(key, &used);
        // stoi stops at the first character that is no digit: "3x" gives 3 with one character used
        // out of two, and is refused here. Text without a number, or too large for an int, throws
        // and ends as -1 too.
        if (used != key.size()) index = -1;
      } catch (const std::exception&) {
        index = -1;
      }
      if (index < 0 || !list.is_array()) {
        engine::Debug::LogError("[ClipAnimationDataAsset] " + name + ": SuitMaterialsDic_ needs texture indexes with lists, not \"" +
                                key + "\"");
        continue;
      }
      auto& suits = asset->SuitMaterialsDic_[index];
      for (const auto& m : list) suits.push_back(ReadMaterial(m, name + " SuitMaterialsDic_ " + key));
    }
  }
  return asset;
}

std::shared_ptr<ClipAnimationData> ClipAnimationDataAsset::ReadClipAnimationData(std::span<const uint8_t> bytes) {
  MemoryByteStream stream(bytes);
  auto data = std::make_shared<ClipAnimationData>();
  ZelmoBinaryReader reader(stream);
  data->ReadData(reader);
  return data;
}

std::shared_ptr<ClipAnimationData> ClipAnimationDataAsset::GetClipAnimationData(bool quiet) {
  if (!ClipAnimationBin_) {
    if (!quiet) engine::Debug::LogError("ClipAnimationBin file not set for ClipAnimationDataAsset: " + name);
    // Taking the file away also drops the cached record; a player that still holds the shared
    // pointer keeps its copy of that pointer alive.
    ClipAnimationData_.reset();
    return nullptr;
  }
  if (ClipAnimationData_) return ClipAnimationData_;
  try {
    auto data = ReadClipAnimationData(ClipAnimationBin_->bytes);
    // Name and scale are set before the record is cached, so a caller never gets one without them.
    // A parse that throws has not reached the cache.
    data->source = name;
    data->DefaultScale_ = DefaultScale_;
    ClipAnimationData_ = data;
    return data;
  } catch (const std::exception& e) {
    if (!quiet) {
      // No stack trace to give in C++: the failure's type stands in for it.
      engine::Debug::LogError("Error reading ClipAnimationBin file for ClipAnimationDataAsset: " + name + "\n" + e.what() +
                              "\n" + engine::DemangledFullName(typeid(e)));
    }
    return nullptr;
  }
}

// Before the first parse there is nothing to update, since GetClipAnimationData copies the current
// scale into a new record.
void ClipAnimationDataAsset::DefaultScaleChanged() {
  if (ClipAnimationData_) ClipAnimationData_->DefaultScale_ = DefaultScale_;
}

// Expects the reader at the very start of the file. Rows come in file order, each texture followed
// by its suits: two textures, the first with three suits, give five rows. Each row points back to
// this asset without owning it, so the list must not outlive the asset.
std::vector<ClipAnimationMaterialInfo> ClipAnimationDataAsset::ReadMaterialsInfo(ZelmoBinaryReader& reader) {
  std::vector<ClipAnimationMaterialInfo> list;
  reader.ReadByte();
  const int textureCount = reader.ReadByte();
  SourceMaterialList_.assign(textureCount, nullptr);
  for (int t = 0; t < textureCount; ++t) {
    ClipAnimationMaterialInfo source;
    source.TextureName_ = reader.ReadStringUTF();
    source.Data_ = this;
    source.SourceMaterialIndex_ = t;
    list.push_back(std::move(source));
    const int suitCount = reader.ReadByte();
    // Skipping here keeps operator[] from adding an empty suit list for a texture without suits.
    if (suitCount <= 0) continue;
    SuitMaterialsDic_[t].assign(suitCount, nullptr);
    for (int k = 0; k < suitCount; ++k) {
      ClipAnimationMaterialInfo suit;
      suit.TextureName_ = reader.ReadStringUTF() + ".png";
      suit.Data_ = this;
      suit.SuitPositionIndex_ = t;
      suit.SuitChangeIndex_ = k;
      list.push_back(std::move(suit));
    }
  }
  return list;
}

}  // namespace ZelmoCoreEx
