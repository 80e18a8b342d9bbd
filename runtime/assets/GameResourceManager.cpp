/*
 * Fills the configuration fields when the object wakes, then serves templates, sprites and
 * routines on request. Waking and Initialize are separate steps: the first provides the records,
 * the second the sprite handler that sprite requests are passed on to. Template requests are
 * checked against the asset path and the builder registry before anything is built, and a miss is
 * logged and returned as null.
 */
#include "runtime/assets/GameResourceManager.h"

#include "runtime/config/ConfigAsset.h"

namespace {
// A field that is already set is left alone, so the shipped file is not even read for it.
template <class T>
void LoadIfUnset(std::shared_ptr<T>& field, const char* path) {
  if (!field) field = runtime::LoadConfigOrDefault<T>(path);
}
}  // namespace

void GameResourceManager::Awake() {
  BehaviourSingleton<GameResourceManager>::Awake();
  // A scene builder may have set some; whatever is unset comes from the
  // shipped files, so a manager made on first access has its assets too.
  const bool hubWasSet = static_cast<bool>(GameCommonConfigs);
  LoadIfUnset(GameCommonConfigs, GameCommonConfigsPath);
  // Decided by the flag taken before the load, because by now the field is set either way. A hub
  // set beforehand is left as it is; a loaded one gets its links resolved first and is then
  // reported on. Both calls rely on the loader never giving null.
  if (!hubWasSet) {
    GameCommonConfigs->ResolveLinks();
    GameCommonConfigs->ReportProblems();
  }
  LoadIfUnset(ABTestConfigs, ABTestConfigsPath);
  LoadIfUnset(LevelConfigs, LevelConfigsPath);
  LoadIfUnset(pipeConfigs, PipeConfigsPath);
  LoadIfUnset(colorList, ColorListPath);
  LoadIfUnset(pipeAnimationConfigs, PipeAnimationConfigsPath);
  LoadIfUnset(pipeCommonConfigs, PipeCommonConfigsPath);
  LoadIfUnset(journeyConfigs, JourneyConfigsPath);
  LoadIfUnset(profileConfig, ProfileConfigPath);
  LoadIfUnset(remoteConfig, RemoteConfigPath);
}

void GameResourceManager::Initialize() {
  Initialized = false;
  // The new handler's constructor empties the static atlas tables before the old handler, with its
  // cached sprites, is dropped.
  _spriteResourceHandler = std::make_unique<ScriptsCode::SpriteResourceHandler>();
}

void GameResourceManager::LogLoadError(std::string_view path) {
  engine::Debug::LogError("[ResManager] load error, " + std::string(path));
}

engine::GameObject* GameResourceManager::InstantiateTemplate(std::string_view path, engine::Transform* parent) {
  const std::string key(path);
  if (!engine::Resources::CheckPath(key) || !engine::Templates::Exists(key)) {
    LogLoadError(path);
    return nullptr;
  }
  engine::GameObject* under = parent ? parent->gameObject() : gameObject();
  engine::GameObject* instance = engine::Templates::Instantiate(key, under);
  // Passing the two checks does not prove that the builder yields an object, so a null here is
  // logged too.
  if (!instance) LogLoadError(path);
  return instance;
}

void GameResourceManager::Load(std::string_view path) {
  (void)engine::Resources::Load<engine::TextAsset>(path);
  engine::Debug::LogError("type==   ");
}

engine::SpritePtr GameResourceManager::GetSpriteFromLocalSpriteAtlas(const std::string& atlas, const std::string& spriteName,
                                                                    bool isAddressable) {
  // Before Initialize there is no handler: say so instead of failing.
  if (!_spriteResourceHandler) {
    engine::Debug::LogError("[ResManager] sprite asked for before Initialize: " + atlas + " " + spriteName);
    return nullptr;
  }
  return _spriteResourceHandler->GetSpriteFromLocalSpriteAtlas(atlas, spriteName, isAddressable);
}

engine::RoutineHandle GameResourceManager::StartIEnumerator(engine::Routine enumerator) {
  return StartCoroutine(std::move(enumerator));
}
