#pragma once
// How the three registration assets load: JSON files in the built-in
// resources, read through the engine's asset loader. A broken file logs why
// and loads as nothing, exactly like a missing one; so does one holding null,
// or listing nothing where the game needs entries (T::kMustList).
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/text/Json.h"

namespace ZelmoCoreEx::detail {

// "Resources/ZelmoCoreExData" + "UI_WindowRegisterData.asset" -> "ZelmoCoreExData/UI_WindowRegisterData".
std::string RegisterAssetPath(const std::string& dataFilePath, const std::string& dataFileName);

template <class T>
std::shared_ptr<T> LoadRegisterAsset(const std::string& path) {
  if (!engine::Resources::IsKindRegistered<T>()) {
    engine::Resources::RegisterKind<T>({".json"}, [](const std::string& file, const std::string& bytes) -> std::shared_ptr<T> {
      auto asset = std::make_shared<T>();
      std::string error;
      if (!engine::json::FromText(bytes, *asset, &error)) {
        engine::Debug::LogError("[" + std::string(T::kAssetName) + "] " + file + " is broken: " + error);
        return nullptr;
      }
      // Read before anything adds to it: a registration the game cannot
      // start without that lists nothing is as broken as a missing one.
      if (T::kMustList && asset->dataList_.empty()) {
        engine::Debug::LogError("[" + std::string(T::kAssetName) + "] " + file + " is broken: it lists nothing");
        return nullptr;
      }
      return asset;
    }, engine::ReadLimit::Config);
  }
  return engine::Resources::Load<T>(path);
}

}  // namespace ZelmoCoreEx::detail
