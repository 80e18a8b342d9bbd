#pragma once
// A scene-object template as an asset: the registered builder's path, and,
// when it was loaded by addressable key, that key. Templates are builder
// functions, so there is no template object to carry the release marker:
// every instance built from a keyed template gets an AddressableAutoRelease
// with the key instead, and counts itself as a user of the template.
#include <string>

#include "engine/object/GameObject.h"

namespace ZelmoCoreEx {

class GameObjectTemplate {
public:
  GameObjectTemplate(std::string path, std::string key) : path_(std::move(path)), key_(std::move(key)) {}

  const std::string& path() const { return path_; }
  const std::string& key() const { return key_; }
  // The name an instance's root gets: the last segment of the path.
  std::string name() const;

  // A fresh instance under parent (or at the root of the active scene); null
  // (logged) when the builder is gone.
  engine::GameObject* Instantiate(engine::GameObject* parent = nullptr) const;

  // Whether a builder is registered under path.
  static bool Exists(const std::string& path);

private:
  std::string path_;
  std::string key_;
};

}  // namespace ZelmoCoreEx
