#pragma once
// A designer's reference to an addressable asset, by GUID. Loads by reference
// use the GUID string as the key, so a reference and its GUID text share
// one entry.
#include <string>

#include "engine/text/Json.h"

namespace ZelmoCoreEx {

struct AssetReference {
  std::string m_AssetGUID;

  AssetReference() = default;
  explicit AssetReference(std::string guid) : m_AssetGUID(std::move(guid)) {}
  const std::string& AssetGUID() const { return m_AssetGUID; }
  bool RuntimeKeyIsValid() const { return !m_AssetGUID.empty(); }

  static constexpr auto Fields = engine::json::Fields(engine::json::F("m_AssetGUID", &AssetReference::m_AssetGUID));
};

}  // namespace ZelmoCoreEx
