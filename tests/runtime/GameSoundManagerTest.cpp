// The game's sound path: the repeat guard on the clock, the settings, and
// the music changes with their fades, on the recording audio backend.
#include <gtest/gtest.h>

#include "RuntimeTestSupport.h"
#include "core/message/MessageHandler.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/object/GameObject.h"
#include "runtime/audio/GameSoundManager.h"
#include "runtime/audio/SoundManager.h"

namespace {

using ScriptsCode::Manager::GameSoundManager;
using ScriptsCode::Manager::PlainGameSettings;
using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;

// The manager is given full paths, while the recorder lists clips by the last part: this one is
// counted as p_short_1.
constexpr const char* kPour = "Sound/p_short_1";
constexpr const char* kLift = "Sound/pingzi_up";
constexpr const char* kMusic = "Sound/mainbg1";
constexpr const char* kOtherMusic = "Sound/game_entry";

class GameSoundManagerTest : public runtime_test::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // Must come before Make, so that the sounds of a test reach the recorder and not another
    // backend. The pointer is borrowed from the audio system.
    rec_ = &engine::Audio::UseRecording();
  }

  GameSoundManager& Make(bool music = true, bool audio = true) {
    // Kept in a member because Initialize takes its address; a local would be gone while the
    // component still runs.
    settings_ = PlainGameSettings(music, audio);
    auto* host = engine::GameObject::Create("Launch");
    sound_ = host->AddComponent<GameSoundManager>();
    sound_->Initialize(&settings_);
    return *sound_;
  }

  size_t Plays(const char* clip) const { return rec_->PlaysOf(clip).size(); }
  // Usable only after Make, which sets sound_.
  engine::AudioSource& music() { return *sound_->AudioControl()->MusicSource(); }

  engine::RecordingAudioBackend* rec_ = nullptr;
  PlainGameSettings settings_;
  GameSoundManager* sound_ = nullptr;
};

TEST_F(GameSoundManagerTest, RepeatGuardIsTwentyMillisecondsPerPath) {
  const struct {
    double gapSeconds;
    size_t plays;
  } cases[] = {{0.005, 1}, {0.019, 1}, {0.020, 2}, {0.025, 2}, {0.0, 2}};
  // The cases sit on both sides of the limit: 19 ms is still blocked and 20 ms plays again. A gap
  // of 0 also gives two plays, so a repeat at the very same clock time is not held back.
  for (auto& c : cases) {
    // Each case needs a new clock, recorder and manager, or the plays and times of the case before
    // would count. The last SetUp is paired with the TearDown that the test framework runs itself.
    RuntimeTest::TearDown();
    SetUp();
    auto& sound = Make();
    sound.PlaySound(kPour);
    engine::Clock::AdvanceFake(c.gapSeconds);
    sound.PlaySound(kPour);
    EXPECT_EQ(Plays("p_short_1"), c.plays) << "gap " << c.gapSeconds;
  }
}

TEST_F(GameSoundManagerTest, DifferentPathsNeverBlockEachOther) {
  auto& sound = Make();
  sound.PlaySound(kPour);
  sound.PlaySound(kLift);
  EXPECT_EQ(Plays("p_short_1"), 1u);
  EXPECT_EQ(Plays("pingzi_up"), 1u);
}

TEST_F(GameSoundManagerTest, FramesOfTheFakeClockSpaceOutRepeats) {
  auto& sound = Make();
  sound.PlaySound(kPour);
  // One frame is longer than the 20 ms guard, so the same sound may play in neighbouring frames.
  Step();  // 31.25 ms later
  sound.PlaySound(kPour);
  EXPECT_EQ(Plays("p_short_1"), 2u);
}

TEST_F(GameSoundManagerTest, SoundOffSilencesPlaySoundButNotPlayOneShot) {
  auto& sound = Make(true, false);
  EXPECT_FALSE(sound.IsSoundOn());
  sound.PlaySound(kPour);
  EXPECT_EQ(Plays("p_short_1"), 0u);
  sound.PlayOneShot(kPour);
  EXPECT_EQ(Plays("p_short_1"), 1u);
  MessageHandler::Dispatch(MessageType::SoundSetChange, true);
  // Moves past the repeat guard, so that only the sound setting decides whether the next call
  // plays. The total of 2 is the one-shot plus this sound.
  engine::Clock::AdvanceFake(0.05);
  sound.PlaySound(kPour);
  EXPECT_EQ(Plays("p_short_1"), 2u);
}

TEST_F(GameSoundManagerTest, DelayedSoundPlaysEvenIfSoundWentOffMeanwhile) {
  auto& sound = Make();
  sound.PlaySound(kPour, 0.5f);
  EXPECT_EQ(Plays("p_short_1"), 0u);
  // The setting is read when the sound is asked for, not when the delay ends. Turning it off after
  // the request therefore leaves the pending sound alone: silent at 0.4 s, played by 0.6 s.
  MessageHandler::Dispatch(MessageType::SoundSetChange, false);
  RunFor(0.4);
  EXPECT_EQ(Plays("p_short_1"), 0u);
  RunFor(0.2);
  EXPECT_EQ(Plays("p_short_1"), 1u);
}

TEST_F(GameSoundManagerTest, AFailedPathIsLoggedOnceAndNeverLoadedAgain) {
  auto& sound = Make();
  sound.PlaySound("Sound/none");
  // Without this gap the repeat guard could hide a second load. Past it, the single log line shows
  // that the failure itself is remembered.
  engine::Clock::AdvanceFake(0.05);
  sound.PlaySound("Sound/none");
  sound.PlaySound("");
  EXPECT_EQ(log().Count("[ResManager] load error, Sound/none"), 1);
  EXPECT_EQ(rec_->records().size(), 0u);
}

TEST_F(GameSoundManagerTest, NothingPlaysBeforeInitialize) {
  auto* host = engine::GameObject::Create("Launch");
  auto* sound = host->AddComponent<GameSoundManager>();
  sound->PlaySound(kPour);
  sound->PlayOneShot(kPour);
  sound->PlayMusic(kMusic);
  EXPECT_TRUE(rec_->records().empty());
  // The path is recorded although no music could start.
  EXPECT_EQ(sound->CurrentMusicPath(), kMusic);
}

TEST_F(GameSoundManagerTest, InitializeSetsTheFrameworkMutesFromTheSettings) {
  Make(false, false);
  auto* framework = ZelmoCoreEx::Sound::SoundManager::GetInstance();
  // The framework stores mutes while the settings store what is on, so the values are the opposite
  // of each other.
  EXPECT_TRUE(framework->IsMusicMute());
  EXPECT_TRUE(framework->IsSoundMute());
  EXPECT_FALSE(sound_->IsMusicOn());
  EXPECT_TRUE(music().mute());
}

// ---- music -----------------------------------------------------------------

TEST_F(GameSoundManagerTest, FirstMusicStartsAtOnceAtTheDefaultVolume) {
  auto& sound = Make();
  sound.PlayMusic(kMusic);
  Step();
  EXPECT_TRUE(music().isPlaying());
  ASSERT_TRUE(music().clip());
  EXPECT_EQ(music().clip()->name, "mainbg1");
  EXPECT_TRUE(music().loop());
  EXPECT_TRUE(log().Contains("Play Music : mainbg1"));
  // Longer than the one-second fade-in, so the volume has reached its target and can be compared
  // exactly.
  RunFor(1.1);
  EXPECT_FLOAT_EQ(music().volume(), 0.6f);
}

TEST_F(GameSoundManagerTest, AChangeFadesOutSwapsAndFadesIn) {
  auto& sound = Make();
  sound.PlayMusic(kMusic);
  // Lets the first fade-in finish, so the fade-out starts from the full 0.6 and the half-second
  // check lands in the middle of it.
  RunFor(1.5);
  sound.PlayMusic(kOtherMusic);
  RunFor(0.5);
  EXPECT_EQ(music().clip()->name, "mainbg1");
  EXPECT_GT(music().volume(), 0.f);
  EXPECT_LT(music().volume(), 0.6f);
  RunFor(0.55);  // past the 1 s fade-out: swapped, coming back up
  EXPECT_EQ(music().clip()->name, "game_entry");
  EXPECT_TRUE(music().isPlaying());
  EXPECT_LT(music().volume(), 0.3f);
  RunFor(1.0);
  EXPECT_FLOAT_EQ(music().volume(), 0.6f);
  EXPECT_EQ(rec_->PlaysOf("game_entry").size(), 1u);
}

TEST_F(GameSoundManagerTest, TheCurrentPathDoesNothingEvenWithoutAClip) {
  auto& sound = Make();
  sound.PlayMusic(kMusic);
  RunFor(0.2);
  sound.PlayMusic(kMusic);
  // Long enough for a full fade-out and fade-in. Had the repeated path started a change, a second
  // play would be on record by now.
  RunFor(2.5);
  EXPECT_EQ(rec_->PlaysOf("mainbg1").size(), 1u);
  sound.PlayMusic("Sound/nomusic");
  // The path becomes current even though its clip failed to load, so this second call returns
  // before loading and logs nothing.
  sound.PlayMusic("Sound/nomusic");
  EXPECT_EQ(log().Count("[ResManager] load error, Sound/nomusic"), 1);
  EXPECT_EQ(sound.AudioControl()->CurMusicPath(), "Sound/nomusic");
}

TEST_F(GameSoundManagerTest, MusicOffRecordsThePathAndOnFadesItIn) {
  auto& sound = Make(false, true);
  sound.PlayMusic(kMusic);
  RunFor(0.5);
  EXPECT_TRUE(rec_->PlaysOf("mainbg1").empty());
  EXPECT_EQ(sound.CurrentMusicPath(), kMusic);
  // The message unmutes at once but leaves the volume at 0. The clip recorded while music was off
  // starts on the next frame and then fades in over a second.
  MessageHandler::Dispatch(MessageType::MusicSetChange, true);
  EXPECT_FALSE(music().mute());
  EXPECT_FLOAT_EQ(music().volume(), 0.f);
  Step();
  EXPECT_EQ(music().clip()->name, "mainbg1");
  EXPECT_TRUE(music().isPlaying());
  RunFor(1.1);
  EXPECT_FLOAT_EQ(music().volume(), 0.6f);
  // Off again pauses and mutes.
  MessageHandler::Dispatch(MessageType::MusicSetChange, false);
  EXPECT_TRUE(music().mute());
  EXPECT_FALSE(music().isPlaying());
}

TEST_F(GameSoundManagerTest, PauseThenResumeRestoresTheVolumes) {
  auto& sound = Make();
  sound.PlayMusic(kMusic);
  RunFor(1.2);
  sound.SetMusicVolume(0.4f);
  sound.ResumeMusic();  // not paused: nothing
  EXPECT_TRUE(music().isPlaying());
  sound.PauseMusic();
  EXPECT_FALSE(music().isPlaying());
  // Changed while paused, so the 0.4 read after resuming must have been set by the resume and not
  // simply left over.
  music().SetVolume(0.1f);
  sound.ResumeMusic();
  EXPECT_TRUE(music().isPlaying());
  EXPECT_FLOAT_EQ(music().volume(), 0.4f);
  EXPECT_FLOAT_EQ(sound.AudioControl()->AudioSource()->volume(), 1.f);
}

TEST_F(GameSoundManagerTest, ClearClipForgetsTheMusic) {
  auto& sound = Make();
  sound.PlayMusic(kMusic);
  RunFor(0.2);
  sound.ClearClip();
  EXPECT_FALSE(music().clip());
  EXPECT_TRUE(sound.AudioControl()->CurMusicPath().empty());
  // ClearClip emptied the current path as well as the clip, so the same music counts as new and
  // the total becomes 2.
  sound.PlayMusicInternal(kMusic);  // the same path plays again
  Step();
  EXPECT_EQ(rec_->PlaysOf("mainbg1").size(), 2u);
}

}  // namespace
