#pragma once
// Configuration assets are JSON records under assets/: this registers a
// record type as an asset kind, and ConfigLink is the hub's link to an asset
// of its own (a resource path in the JSON, the loaded record in memory).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/text/Json.h"

namespace runtime {

// A broken file logs where it broke and loads as nothing; the caller falls
// back to the record's defaults.
template <class T>
void RegisterConfigKind() {
  if (engine::Resources::IsKindRegistered<T>()) return;
  engine::Resources::RegisterKind<T>({".json"}, [](const std::string& file, const std::string& bytes) -> std::shared_ptr<T> {
    auto record = std::make_shared<T>();
    std::string error;
    if (!engine::json::FromText(bytes, *record, &error)) {
      engine::Debug::LogError("[ConfigAsset] " + file + ": " + error);
      return nullptr;
    }
    return record;
  }, engine::ReadLimit::Config);
}

// A record from a resource path, or the record's defaults (logged) when the
// file is missing or broken, so readers never meet a null configuration.
template <class T>
std::shared_ptr<T> LoadConfigOrDefault(std::string_view path) {
  RegisterConfigKind<T>();
  if (auto loaded = engine::Resources::Load<T>(path)) return loaded;
  engine::Debug::LogError("[ConfigAsset] " + std::string(path) + " is missing or broken; using the defaults");
  return std::make_shared<T>();
}

// The hub's link to another configuration asset. Written as its resource
// path; Resolve() loads it. Reads as the record's defaults until resolved or
// when the file is missing, never as null.
template <class T>
class ConfigLink {
public:
  ConfigLink() = default;
  explicit ConfigLink(std::string path) : path_(std::move(path)) {}

  const std::string& path() const { return path_; }
  void SetPath(std::string path) {
    path_ = std::move(path);
    asset_.reset();
  }
  void Set(std::shared_ptr<T> asset) { asset_ = std::move(asset); }

  void Resolve() {
    if (path_.empty()) {
      asset_ = std::make_shared<T>();
      return;
    }
    asset_ = LoadConfigOrDefault<T>(path_);
  }
  bool resolved() const { return asset_ != nullptr; }

  T* get() const {
    if (!asset_) asset_ = std::make_shared<T>();
    return asset_.get();
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  const std::shared_ptr<T>& shared() const {
    get();
    return asset_;
  }

private:
  std::string path_;
  mutable std::shared_ptr<T> asset_;
};

}  // namespace runtime

namespace engine::json {
template <class T>
struct Codec<runtime::ConfigLink<T>> {
  static void Write(const runtime::ConfigLink<T>& value, OrderedJson& out, WriteOptions) { out = value.path(); }
  static bool Read(const Json& in, runtime::ConfigLink<T>& value) {
    if (in.is_null()) return true;
    if (!in.is_string()) return false;
    value.SetPath(in.get<std::string>());
    return true;
  }
};
}  // namespace engine::json
