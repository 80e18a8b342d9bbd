/*
 * Resolves an atlas key to an id, the id to an atlas, and the id with a sprite name to a cached
 * sprite. The key and id tables are static and shared by all handlers, while the sprite cache
 * belongs to one handler. Requests by key or by atlas register what is new and then end in the
 * lookup by id, which is the one place that reads and fills the cache.
 */
#include "runtime/assets/SpriteResourceHandler.h"

#include "core/log/Log.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/SpriteAtlas.h"
#include "runtime/assets/GameResourceManager.h"

namespace ScriptsCode {

SpriteResourceHandler::SpriteResourceHandler() {
  _atlases.clear();
  _atlasesIDs.clear();
}

// Ids are incremented before use and so start at 1, which leaves 0 free to mean "not registered".
int SpriteResourceHandler::AtlasIdOf(const std::string& atlas) {
  auto it = _atlasesIDs.find(atlas);
  return it == _atlasesIDs.end() ? 0 : it->second;
}

engine::SpritePtr SpriteResourceHandler::GetSpriteFromLocalSpriteAtlas(const std::string& atlas, const std::string& spriteName,
                                                                      bool isAddressable) {
  auto known = _atlasesIDs.find(atlas);
  // A key registered without an atlas also ends here and gives null, with no second load.
  if (known != _atlasesIDs.end()) return GetSpriteFromSpriteAtlas(known->second, spriteName);
  AtlasPtr loaded;
  if (!isAddressable) loaded = GameResourceManager::I()->Load<engine::SpriteAtlas>(atlas);
  // Registered also when the load failed, so a missing atlas is asked for once.
  AddLoadedSpriteAtlas(atlas, loaded);
  Log("GetSpriteFromLocalSpriteAtlas new " + atlas + " " + spriteName);
  // The key was unknown above, so the registration has just advanced atlasID and it is this
  // atlas's id: if the last id was 7, the new atlas is 8.
  return GetSpriteFromSpriteAtlas(atlasID, spriteName);
}

engine::SpritePtr SpriteResourceHandler::GetSpriteFromLocalSpriteAtlas(const std::string& fullPath, bool isAddressable) {
  if (fullPath.empty()) return nullptr;
  // For "ui/star" the slash is at 2, giving atlas "ui" and sprite "star". Without a slash there is
  // no atlas to name, so the result is null.
  auto slash = fullPath.find_last_of('/');
  if (slash == std::string::npos) return nullptr;
  return GetSpriteFromLocalSpriteAtlas(fullPath.substr(0, slash), fullPath.substr(slash + 1), isAddressable);
}

engine::SpritePtr SpriteResourceHandler::GetSpriteFromSpriteAtlas(int atlasId, const std::string& spriteName) {
  // Creates an empty entry for an id not seen before, even when the lookup then fails. The
  // reference stays valid because nothing below adds to the outer map.
  auto& sprites = SpriteNameSpritesDic[atlasId];
  if (auto cached = sprites.find(spriteName); cached != sprites.end()) return cached->second;
  auto registered = _atlases.find(atlasId);
  if (registered == _atlases.end() || !registered->second) return nullptr;
  engine::SpritePtr sprite = registered->second->GetSprite(spriteName);
  if (!sprite) {
    // Not cached: the next request asks the atlas (and logs) again.
    engine::Debug::LogError(engine::Format("atlasId= {0} spriteName= {1}", atlasId, spriteName));
    return nullptr;
  }
  sprites.emplace(spriteName, sprite);
  return sprite;
}

engine::SpritePtr SpriteResourceHandler::GetSpriteFromSpriteAtlas(const AtlasPtr& spriteAtlas, const std::string& spriteName) {
  if (!spriteAtlas) return nullptr;
  // Does nothing when the name is already registered, so the sprite then comes from the atlas
  // registered first, not necessarily from the one passed in. Either way the id lookup below finds
  // an entry.
  AddLoadedSpriteAtlas(spriteAtlas->name(), spriteAtlas);
  return GetSpriteFromSpriteAtlas(_atlasesIDs[spriteAtlas->name()], spriteName);
}

// Never loads an atlas. The callback runs inside this call, not later.
void SpriteResourceHandler::GetSpriteFromSpriteAtlas(const std::string& atlas, const std::string& spriteName,
                                                     const std::function<void(engine::SpritePtr)>& complete) {
  auto known = _atlasesIDs.find(atlas);
  if (known == _atlasesIDs.end()) return;
  engine::SpritePtr sprite = GetSpriteFromSpriteAtlas(known->second, spriteName);
  if (complete) complete(sprite);
}

void SpriteResourceHandler::AddLoadedSpriteAtlas(const std::string& atlas, AtlasPtr spriteAtlas) {
  // The first registration of a key wins, including one without an atlas, and a repeat uses up no
  // id.
  if (_atlasesIDs.count(atlas)) return;
  ++atlasID;
  _atlasesIDs[atlas] = atlasID;
  _atlases[atlasID] = std::move(spriteAtlas);
}

void SpriteResourceHandler::UnLoadSpriteAtlasAsset(const AtlasPtr& atlas) {
  if (!atlas) return;
  auto known = _atlasesIDs.find(atlas->name());
  if (known == _atlasesIDs.end()) return;
  // Copied before the erase, which invalidates the iterator; the other two tables still need the
  // id.
  const int id = known->second;
  _atlasesIDs.erase(known);
  _atlases.erase(id);
  // The sprites handed out for it go with the cache.
  SpriteNameSpritesDic.erase(id);
}

engine::Routine SpriteResourceHandler::LoadSpriteAtlasEnumerator(std::string /*atlas*/, std::function<void(int)> /*complete*/) {
  co_return;
}

void SpriteResourceHandler::Log(const std::string& msg) const { ScriptsCode::Log::Step(msg, "#ff00ff", "SpriteResource"); }

}  // namespace ScriptsCode
