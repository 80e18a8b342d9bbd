#pragma once
// The game's access point to its configuration assets and to the files under
// the asset root: holds the ten configuration records (loaded from
// assets/Configs/ when it wakes, whether placed in a scene or made on first
// access), loads assets by path (instantiating templates on the way), hands
// out atlas sprites through its SpriteResourceHandler and hosts level-start
// routines.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/singletons/BehaviourSingleton.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/object/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/text/Format.h"
#include "engine/text/Json.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"
#include "core/util/PathString.h"
#include "runtime/assets/SpriteResourceHandler.h"
#include "runtime/config/GameCommonConfigs.h"
#include "puzzle/config/ColorList.h"
#include "puzzle/config/PipeAnimationConfigs.h"
#include "puzzle/config/PipeConfigs.h"
#include "puzzle/model/PipeCommonConfigs.h"
#include "runtime/config/features/ABTestConfigs.h"
#include "runtime/config/features/JourneyConfigs.h"
#include "runtime/config/features/LevelConfigs.h"
#include "runtime/config/features/ProfileConfig.h"
#include "runtime/config/features/RemoteConfig.h"

class GameResourceManager : public BehaviourSingleton<GameResourceManager> {
public:
  // Where the configuration assets live.
  static constexpr const char* GameCommonConfigsPath = "Configs/GameCommonConfigs";
  static constexpr const char* ABTestConfigsPath = "ABTestConfigs/ABTestConfigs";
  static constexpr const char* LevelConfigsPath = "Configs/LevelConfigs";
  static constexpr const char* PipeConfigsPath = "Configs/PipeConfigs";
  static constexpr const char* ColorListPath = "Configs/ColorList";
  static constexpr const char* PipeAnimationConfigsPath = "Configs/PipeAnimationConfigs";
  static constexpr const char* PipeCommonConfigsPath = "Configs/PipeCommonConfigs";
  static constexpr const char* JourneyConfigsPath = "Configs/JourneyConfigs";
  static constexpr const char* ProfileConfigPath = "Configs/ProfileConfig";
  static constexpr const char* RemoteConfigPath = "RemoteConfigs/RemoteConfig";

  bool Initialized = false;  // cleared by Initialize; nothing reads it
  std::shared_ptr<::GameCommonConfigs> GameCommonConfigs;
  std::shared_ptr<Brantle::ABTestConfigs> ABTestConfigs;
  std::shared_ptr<::LevelConfigs> LevelConfigs;
  std::shared_ptr<ScriptsCode::Pipe::PipeConfigs> pipeConfigs;
  std::shared_ptr<ScriptsCode::Pipe::ColorList> colorList;
  std::shared_ptr<ScriptsCode::Pipe::PipeAnimationConfigs> pipeAnimationConfigs;
  std::shared_ptr<ScriptsCode::Pipe::PipeCommonConfigs> pipeCommonConfigs;
  std::shared_ptr<Zelmo::JourneyConfigs> journeyConfigs;
  std::unique_ptr<ScriptsCode::SpriteResourceHandler> _spriteResourceHandler;
  std::shared_ptr<UI::Window::Profile::ProfileConfig> profileConfig;
  std::shared_ptr<Zelmo::RemoteConfigs::RemoteConfig> remoteConfig;

  // A new sprite handler (the static atlas maps start empty again).
  void Initialize();

  // Loads a T at path. A template (T = engine::GameObject) comes back as a
  // new instance under parent, or under this manager's object; a component
  // type gives that component of a new instance; any other asset comes back
  // as loaded (shared). A miss logs "[ResManager] load error, " + path.
  template <class T>
  auto Load(std::string_view path, engine::Transform* parent = nullptr);
  // Loads what lies at path and discards it; logs "type==   ".
  void Load(std::string_view path);

  // An old per-level JSON file as a T, or T's default (logged) when it is
  // missing or does not read as a T.
  template <class T>
  T LoadJsonFromResources_Old(int level);

  engine::SpritePtr GetSpriteFromLocalSpriteAtlas(const std::string& atlas, const std::string& spriteName,
                                                  bool isAddressable = false);

  // Runs a routine on this manager's object.
  engine::RoutineHandle StartIEnumerator(engine::Routine enumerator);

protected:
  void Awake() override;

private:
  engine::GameObject* InstantiateTemplate(std::string_view path, engine::Transform* parent);
  static void LogLoadError(std::string_view path);
};

// ----------------------------------------------------------------------------

template <class T>
auto GameResourceManager::Load(std::string_view path, engine::Transform* parent) {
  if constexpr (std::is_same_v<T, engine::GameObject>) {
    return InstantiateTemplate(path, parent);
  } else if constexpr (std::is_base_of_v<engine::Component, T>) {
    T* found = nullptr;
    if (engine::GameObject* instance = InstantiateTemplate(path, parent)) {
      found = instance->GetComponent<T>();
      if (!found) {
        engine::Debug::LogError("[ResManager] load error, " + std::string(path) + " has no " + engine::FullTypeName<T>());
        engine::GameObject::DestroyImmediate(instance);
      }
    }
    return found;
  } else {
    std::shared_ptr<T> asset;
    if constexpr (std::is_same_v<T, engine::SpriteAtlas>) {
      asset = engine::SpriteAtlas::Load(path);  // our own art is also found under ui/
    } else {
      asset = engine::Resources::Load<T>(path);
    }
    if (!asset) LogLoadError(path);
    return asset;
  }
}

template <class T>
T GameResourceManager::LoadJsonFromResources_Old(int level) {
  const std::string path = engine::Format("{0}{1}", ScriptsCode::Common::PathString::LevelPath, level);
  std::shared_ptr<engine::TextAsset> text = engine::Resources::Load<engine::TextAsset>(path);
  if (!text) {
    engine::Debug::LogError("JSON文件加载失败：Resources/" + path + " 不存在");
    return T{};
  }
  T value{};
  std::string error;
  if (!engine::json::FromText(text->text, value, &error)) {
    engine::Debug::LogError("JSON反序列化失败：" + error);
    return T{};
  }
  engine::Debug::Log("JSON文件加载成功：" + path);
  return value;
}
