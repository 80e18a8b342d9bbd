// JSON records from outside text: configuration records (the hub, its
// linked records, the board's tables, the UI registration, the game
// actions), preferences, atlases, skeletons and localisation tables. The
// first byte of an input picks the reader, the rest is the file's text. A
// configuration record that reads must write out and read back to the same
// text.
#include <functional>
#include <iterator>

#include "FuzzSupport.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/text/Json.h"
#include "engine/text/Localization.h"
#include "engine/ui/SpriteAtlas.h"
#include "puzzle/config/ColorList.h"
#include "puzzle/config/PipeAnimationConfigs.h"
#include "puzzle/config/PipeConfigs.h"
#include "puzzle/model/PipeCommonConfigs.h"
#include "runtime/actions/GameActions.h"
#include "runtime/config/GameCommonConfigs.h"
#include "runtime/config/features/ABTestConfigs.h"
#include "runtime/config/features/JourneyConfigs.h"
#include "runtime/config/features/LevelConfigs.h"
#include "runtime/config/features/ProfileConfig.h"
#include "runtime/config/features/RemoteConfig.h"
#include "ui/framework/UI_LayerRegisterData.h"
#include "ui/framework/UI_SceneRegisterData.h"
#include "ui/framework/UI_WindowRegisterData.h"

namespace {

template <class T>
void Config(const std::string& text) {
  T record;
  if (!engine::json::FromText(text, record)) return;
  const std::string written = engine::json::ToText(record);
  T again;
  FUZZ_CHECK(engine::json::FromText(written, again));
  FUZZ_CHECK(engine::json::ToText(again) == written);
}

void Preferences(const std::string& text) {
  engine::Preferences::ResetForTests();
  const std::string path = engine::Preferences::FilePath();
  engine::Files::WriteAllTextExclusive(path, text, false);
  engine::Preferences::GetInt("level");
  engine::Preferences::GetFloat("volume");
  engine::Preferences::GetString("name");
  engine::Preferences::SetInt("level", 3);
  FUZZ_CHECK(engine::Preferences::Save());
  engine::Preferences::ResetForTests();
  FUZZ_CHECK(engine::Preferences::GetInt("level") == 3);
  engine::Files::DeleteFile(path);
}

void Actions(const std::string& text) {
  if (auto parsed = engine::json::Parse(text)) {
    ZelmoCoreEx::GameActions actions;
    actions.FromJson(*parsed, nullptr);
  }
}

const std::function<void(const std::string&)> kReaders[] = {
    Config<::GameCommonConfigs>,
    Config<::GameConstConfigs>,
    Config<Zelmo::DailyChallengeConfigs>,
    Config<::RankConfigs>,
    Config<Card::Data::CardConfigs>,
    Config<Zelmo::EndlessGiftConfig>,
    Config<Zelmo::TowerClimbConfig>,
    Config<UI::Window::MagicPotion::MagicPotionConfig>,
    Config<Brantle::ABTestConfigs>,
    Config<::LevelConfigs>,
    Config<ScriptsCode::Pipe::PipeConfigs>,
    Config<ScriptsCode::Pipe::ColorList>,
    Config<ScriptsCode::Pipe::PipeAnimationConfigs>,
    Config<ScriptsCode::Pipe::PipeCommonConfigs>,
    Config<Zelmo::JourneyConfigs>,
    Config<UI::Window::Profile::ProfileConfig>,
    Config<Zelmo::RemoteConfigs::RemoteConfig>,
    Config<ZelmoCoreEx::UI_LayerRegisterData>,
    Config<ZelmoCoreEx::UI_WindowRegisterData>,
    Config<ZelmoCoreEx::UI_SceneRegisterData>,
    Actions,
    Preferences,
    [](const std::string& text) {
      // Sprites are drawn when asked for: ask for all, so the shapes are drawn too.
      if (auto atlas = engine::SpriteAtlas::FromJson("Fuzz.json", text)) atlas->texture();
    },
    [](const std::string& text) { engine::SkeletonData::FromJson(text, "Fuzz"); },
    [](const std::string& text) { engine::Localization::LoadTable("xx", text); },
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::App();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzz::NextInput();
  const std::string text = fuzz::Text(data + 1, size - 1);
  kReaders[data[0] % std::size(kReaders)](text);
  return 0;
}
