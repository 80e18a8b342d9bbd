/*
 * Checks how the player's stored switches and the A/B defaults combine into the settings the game
 * sees. A test sets the A/B values, binds a settings record with Initialize, then reads or toggles
 * switches through the manager. Toggles are written into the bound record and, for vibration,
 * sound and music, also posted as messages, which the fixture records in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/message/MessageHandler.h"
#include "engine/core/Guard.h"
#include "engine/text/Localization.h"
#include "game/save/GameSettingManager.h"
#include "game/save/SettingsData.h"
#include "services/ab/GameABTestManager.h"
#include "SaveTestSupport.h"

namespace {

using ScriptsCode::ELanguageType;
using ScriptsCode::SettingsData;
using ScriptsCode::SettingStatus;
using ScriptsCode::Manager::GameSettingManager;
using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;

class SettingsTest : public savetest::SaveFixture {
protected:
  // Each message is kept as its enum number and state, such as "48:on" for vibration, "49:on" for
  // sound and "50:off" for music, so one list shows both order and content.
  SettingsTest() {
    for (auto id : {MessageType::VibrateSetChange, MessageType::SoundSetChange, MessageType::MusicSetChange}) {
      MessageHandler::Add<bool>(id, [this, id](bool on) {
        posted.push_back(std::to_string(static_cast<int>(id)) + (on ? ":on" : ":off"));
      });
    }
  }
  void SetAb(int vibration, int music) {
    auto& config = Brantle::GameABTestManager::Instance()->gameABTestConfig;
    config.pf_DefaultVibration.defaultValue = vibration;
    config.pf_DefaultBgm.defaultValue = music;
  }

  // Initialize binds the manager to this record, and later toggles show up in it. Declared before
  // settings, it is also destroyed after it.
  SettingsData data = SettingsData::NewRecord();
  GameSettingManager settings;
  std::vector<std::string> posted;
};

// A player who never touched a switch, for each A/B value.
TEST_F(SettingsTest, DefaultSwitchesFollowTheirAbValues) {
  struct Case {
    int ab;
    int vibrateStatus;  // vibration: any non-zero value means on
    int musicStatus;    // music: the value as it is, only 1 is on
  };
  // The value 2 shows the difference: vibration turns it into 1 and is on, while music keeps 2 and
  // is off. In the same way -1 means vibration on and music off.
  for (const Case& c : {Case{-1, 1, -1}, Case{0, 0, 0}, Case{1, 1, 1}, Case{2, 1, 2}}) {
    SetAb(c.ab, c.ab);
    SettingsData fresh = SettingsData::NewRecord();
    GameSettingManager m;
    m.Initialize(fresh);
    EXPECT_EQ(m.VibrateStatus(), c.vibrateStatus) << c.ab;
    EXPECT_EQ(m.IsVibrateSettingOn(), c.vibrateStatus == 1) << c.ab;
    EXPECT_EQ(m.MusicStatus(), c.musicStatus) << c.ab;
    EXPECT_EQ(m.IsMusicSettingOn(), c.musicStatus == 1) << c.ab;
    EXPECT_TRUE(m.IsAudioSettingOn());
    EXPECT_TRUE(m.IsMarkWaterSettingOn());
  }
}

TEST_F(SettingsTest, AToggleLeavesDefaultForGoodAndPostsTheNewState) {
  SetAb(0, 2);
  settings.Initialize(data);
  settings.SwitchVibrateStatus();  // off by A/B: a tap turns it on
  EXPECT_EQ(data.IsVibrate, SettingStatus::Open);
  settings.SwitchMusicStatus();  // status 2 counts as off
  EXPECT_EQ(data.IsMusicOn, SettingStatus::Open);
  settings.SwitchMusicStatus();
  EXPECT_EQ(data.IsMusicOn, SettingStatus::Closed);
  EXPECT_EQ(posted, (std::vector<std::string>{"48:on", "50:on", "50:off"}));

  // A later A/B change no longer matters once the player chose.
  SetAb(1, 1);
  // Music was closed by hand, so the A/B value 1, which would turn on an untouched switch, leaves
  // it off.
  settings.UpdateABConfig();
  EXPECT_FALSE(settings.IsMusicSettingOn());
}

TEST_F(SettingsTest, SoundAndHiddenLayersCountOnlyAStoredOpen) {
  // Unlike vibration and music, these two have no A/B value behind Default, so Default reads as
  // off and the first toggle opens them.
  data.IsSoundOn = SettingStatus::Default;
  data.IsShowMarkWater = SettingStatus::Default;
  settings.Initialize(data);
  EXPECT_FALSE(settings.IsAudioSettingOn());
  EXPECT_FALSE(settings.IsMarkWaterSettingOn());
  settings.SwitchAudioStatus();
  settings.SwitchMarkWaterStatus();
  EXPECT_EQ(data.IsSoundOn, SettingStatus::Open);
  EXPECT_EQ(data.IsShowMarkWater, SettingStatus::Open);
  settings.SwitchMarkWaterStatus();
  EXPECT_EQ(data.IsShowMarkWater, SettingStatus::Closed);
  EXPECT_EQ(posted, std::vector<std::string>{"49:on"});  // hidden layers post nothing
}

TEST_F(SettingsTest, EveryLaunchForcesEnglish) {
  // Both the record and the engine start in German, so the test shows that Initialize overrides
  // both.
  data.languageType = ELanguageType::German;
  engine::Localization::SetLanguage("German", "de-DE");
  settings.Initialize(data);
  EXPECT_EQ(settings.LanguageType(), ELanguageType::English);
  EXPECT_EQ(engine::Localization::CurrentLanguage(), "English");
  EXPECT_EQ(engine::Localization::CurrentLanguageCode(), "en-US");
}

// The first value leaves the choice to the A/B default; the second is an explicit off that no A/B
// value changes.
TEST_F(SettingsTest, TheTwoVibrationDefaultsDiffer) {
  EXPECT_EQ(SettingsData::NewRecord().IsVibrate, SettingStatus::Default);  // a brand-new record
  EXPECT_EQ(SettingsData{}.IsVibrate, SettingStatus::Closed);              // a key missing on load
}

// No Initialize has run, so there is no record to read, and the manager must report that with an
// exception a caller can catch.
TEST_F(SettingsTest, UseBeforeInitializeThrowsInsteadOfCrashing) {
  EXPECT_THROW((void)settings.IsVibrateSettingOn(), engine::RequireError);
}

}  // namespace
