#pragma once
// A board whose sounds play through a real sound manager into a recording
// backend, so a test counts the sounds its views made; and a blocker rig
// read from the assets with one animation taken out.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioBackend.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/skeleton/SkeletonData.h"
#include "puzzle/board/BoardAssets.h"
#include "runtime/audio/IGameSettingManager.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "tests/puzzle_board/BoardTestSupport.h"

namespace boardtest {

class SoundBoardFixture : public BoardFixture {
protected:
  void SetUp() override {
    BoardFixture::SetUp();
    audio = &engine::Audio::UseRecording();
    sound = engine::GameObject::Create("Sound")->AddComponent<ScriptsCode::Manager::GameSoundManager>();
    sound->Initialize(&settings);
    host->sound = sound;
  }
  void TearDown() override {
    host->sound = nullptr;
    BoardFixture::TearDown();
    engine::Audio::SetBackend(nullptr);
  }

  const ScriptsCode::SoundResourcesConfigs& Sounds() { return *PipeManager::Sounds(); }
  // How often the clip of that sound path played.
  size_t Plays(const std::string& path) { return audio->PlaysOf(path.substr(path.rfind('/') + 1)).size(); }
  bool Waits() { return !board->model().waitCheckLostStates.empty(); }

  ScriptsCode::Manager::PlainGameSettings settings;
  ScriptsCode::Manager::GameSoundManager* sound = nullptr;
  engine::RecordingAudioBackend* audio = nullptr;
};

// A blocker's rig without one animation, by file.
inline std::shared_ptr<engine::SkeletonData> Stripped(BlockerRig rig, const std::string& animation) {
  auto text = engine::Files::ReadAllText(engine::Resources::Root() + "/" + BoardAssets::BlockerFile(rig) + ".json",
                                         engine::ReadLimit::Asset);
  nlohmann::json doc = nlohmann::json::parse(text.value());
  doc["animations"].erase(animation);
  return engine::SkeletonData::FromJson(doc.dump(), "stripped");
}

}  // namespace boardtest
