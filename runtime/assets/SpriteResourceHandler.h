#pragma once
// The atlas sprite cache of the resource manager. Atlases are registered
// under a key (the resource path, or the atlas's own name) and get an id;
// sprites handed out are cached per atlas id and name. An atlas whose load
// failed stays registered without an atlas: it logs once and gives nothing
// after that. A sprite missing from a loaded atlas logs on every request.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/routine/Routine.h"
#include "engine/ui/Sprite.h"

namespace engine {
class SpriteAtlas;
}

namespace ScriptsCode {

class SpriteResourceHandler {
public:
  using AtlasPtr = std::shared_ptr<engine::SpriteAtlas>;

  // Empties the static atlas tables; ids keep growing over the run.
  SpriteResourceHandler();

  engine::SpritePtr GetSpriteFromLocalSpriteAtlas(const std::string& atlas, const std::string& spriteName,
                                                  bool isAddressable);
  // "Atlas/Path/sprite": the atlas before the last "/", the sprite after it.
  engine::SpritePtr GetSpriteFromLocalSpriteAtlas(const std::string& fullPath, bool isAddressable);
  engine::SpritePtr GetSpriteFromSpriteAtlas(int atlasId, const std::string& spriteName);
  engine::SpritePtr GetSpriteFromSpriteAtlas(const AtlasPtr& spriteAtlas, const std::string& spriteName);
  // Calls complete only when the atlas key is registered (with the sprite or nothing).
  void GetSpriteFromSpriteAtlas(const std::string& atlas, const std::string& spriteName,
                                const std::function<void(engine::SpritePtr)>& complete);
  void AddLoadedSpriteAtlas(const std::string& atlas, AtlasPtr spriteAtlas);
  void UnLoadSpriteAtlasAsset(const AtlasPtr& atlas);
  // Ends on its first step without loading anything.
  engine::Routine LoadSpriteAtlasEnumerator(std::string atlas, std::function<void(int)> complete);
  void Log(const std::string& msg) const;

  // The id registered for a key, or 0.
  static int AtlasIdOf(const std::string& atlas);
  static int LastAtlasId() { return atlasID; }

private:
  std::unordered_map<int, std::unordered_map<std::string, engine::SpritePtr>> SpriteNameSpritesDic;
  static inline std::unordered_map<int, AtlasPtr> _atlases;
  static inline std::unordered_map<std::string, int> _atlasesIDs;
  static inline int atlasID = 0;
};

}  // namespace ScriptsCode
