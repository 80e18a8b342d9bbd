/*
 * Checks audio sources, clips and haptics by reading back what a recorder noted instead of
 * listening to a device. The fixture resets app and engine state, installs the recording backend,
 * builds a half-second clip in memory and puts a source on a game object. Tests then issue play
 * calls, move time on with Step, and ask the recorder or the source what still runs. The haptics
 * and asset tests do their own setup and cleanup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Haptics.h"
#include "engine/core/Log.h"
#include "engine/core/StateReset.h"
#include "engine/object/App.h"
#include "engine/object/GameObject.h"

using engine::AudioClip;
using engine::AudioRecord;
using engine::AudioSource;
using engine::GameObject;

namespace {

// A mono 8-bit WAV of n bytes at 8000 Hz.
std::string Wav(uint32_t n) {
  // Low byte first, as RIFF wants. The braces build the string from a list of chars, so zero bytes
  // stay in it.
  auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  std::string fmt = u16(1) + u16(1) + u32(8000) + u32(8000) + u16(1) + u16(8);
  // The RIFF size covers what follows its own field: 4 for WAVE, 8 + 16 for fmt, 8 for the data
  // header, then n samples. 0x80 is the midpoint of unsigned 8-bit audio, so the clip is silence.
  return "RIFF" + u32(4 + 8 + 16 + 8 + n) + "WAVE" + "fmt " + u32(16) + fmt + "data" + u32(n) + std::string(n, '\x80');
}

class AudioSources : public ::testing::Test {
protected:
  void SetUp() override {
    engine::App::ResetForTests(false);
    engine::StateReset::RunAll();
    rec = &engine::Audio::UseRecording();
    pop = AudioClip::FromBytes("pop", "Sound/pop.wav", Wav(4000));  // 0.5 s
    ASSERT_TRUE(pop);
    source = GameObject::Create("sound")->AddComponent<AudioSource>();
  }
  void TearDown() override {
    engine::App::ResetForTests(false);
    engine::StateReset::RunAll();
  }
  // 0.125 is exact in binary, so four default frames add up to exactly the 0.5 s of the clip.
  void Step(int frames, double dt = 0.125) {
    for (int i = 0; i < frames; ++i) engine::App::Step(dt);
  }
  engine::RecordingAudioBackend* rec = nullptr;
  std::shared_ptr<AudioClip> pop;
  AudioSource* source = nullptr;
};

TEST_F(AudioSources, WavHeaderGivesTheLengthAndBrokenFilesAreRefused) {
  EXPECT_FLOAT_EQ(pop->length(), 0.5f);
  EXPECT_EQ(pop->frequency(), 8000);
  std::vector<std::string> errors;
  int sink = engine::Debug::AddSink([&](engine::LogLevel, std::string_view t) { errors.emplace_back(t); });
  // 30 bytes end inside the fmt body: 12 for RIFF and WAVE, 8 for the fmt header, then 10 of its
  // 16 bytes.
  std::string truncated = Wav(100).substr(0, 30);
  EXPECT_EQ(AudioClip::FromBytes("bad", "Sound/bad.wav", truncated), nullptr);
  EXPECT_EQ(AudioClip::FromBytes("txt", "Sound/txt.wav", "hello"), nullptr);
  // The sink holds a reference to the local errors, so it has to go before the test returns.
  engine::Debug::RemoveSink(sink);
  EXPECT_EQ(errors.size(), 2u);
}

TEST_F(AudioSources, TwoOneShotsOfOneClipInOneFrameOverlap) {
  source->PlayOneShot(pop);
  source->PlayOneShot(pop);
  auto plays = rec->PlaysOf("pop");
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_NE(plays[0].voice, plays[1].voice);
  EXPECT_EQ(plays[0].frame, plays[1].frame);
  EXPECT_TRUE(plays[0].oneShot);
  EXPECT_EQ(rec->AudibleCount(), 2);
  Step(5);  // 0.625 s: both ended
  EXPECT_EQ(rec->AudibleCount(), 0);
}

TEST_F(AudioSources, DisabledSourcePlaysNothingAndDisablingStopsIt) {
  source->SetClip(pop);
  source->SetLoop(true);
  source->Play();
  ASSERT_TRUE(source->isPlaying());
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  source->PlayOneShot(pop);
  EXPECT_EQ(rec->PlaysOf("pop").size(), 1u);  // only the one before the disable
  EXPECT_EQ(rec->AudibleCount(), 0);
}

TEST_F(AudioSources, MutedSourceIsSilentUntilUnmuted) {
  source->SetMute(true);
  source->SetClip(pop);
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(pop);
  EXPECT_EQ(rec->AudibleCount(), 0);
  EXPECT_TRUE(source->isPlaying());  // running silently
  // No frame has passed, so the one-shot still runs beside the loop and both become audible.
  source->SetMute(false);
  EXPECT_EQ(rec->AudibleCount(), 2);
}

TEST_F(AudioSources, PlayPauseStopAndTheClipLengthOnTheEngineClock) {
  source->SetClip(pop);
  source->SetPitch(1.2f);
  source->SetVolume(0.6f);
  source->Play();
  auto plays = rec->PlaysOf("pop");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_FLOAT_EQ(plays[0].pitch, 1.2f);
  EXPECT_FLOAT_EQ(plays[0].volume, 0.6f);
  EXPECT_EQ(plays[0].source, "sound");
  Step(2);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  // 1.25 s of pause is longer than the whole clip, so a position that kept moving would show up
  // below.
  Step(10);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());  // the pause did not use up the clip
  // With the 0.25 s before the pause this makes 0.5 s, the full clip even at pitch 1.
  Step(2);
  EXPECT_FALSE(source->isPlaying());  // 0.5 s played
  source->Play();
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(rec->records().back().kind, AudioRecord::Kind::Stop);
}

TEST(Haptics, ImpactsGoToTheSinkAndTheDesktopSinkLogs) {
  engine::StateReset::RunAll();
  std::vector<std::string> lines;
  int sink = engine::Debug::AddSink([&](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
  engine::Haptics::Play(engine::HapticImpact::Medium);
  engine::Debug::RemoveSink(sink);
  EXPECT_EQ(lines, std::vector<std::string>{"[Haptics] medium impact"});
  auto& rec = engine::Haptics::UseRecording();
  engine::Haptics::Play(engine::HapticImpact::Heavy);
  engine::Haptics::Play(engine::HapticImpact::Light);
  EXPECT_EQ(rec.impacts, (std::vector<engine::HapticImpact>{engine::HapticImpact::Heavy, engine::HapticImpact::Light}));
  // No fixture runs the resets after this test, and the haptics recorder is still installed here.
  engine::StateReset::RunAll();
}

}  // namespace

#include <filesystem>
#include <fstream>

#include "engine/io/Resources.h"

namespace {

TEST(AudioClipAssets, ClipsLoadByPathAndAMissIsSilent) {
  auto root = std::filesystem::temp_directory_path() / ("pourwell-audio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(root / "Sound");
  // The unnamed stream closes at the end of the statement, so the file is complete before Load
  // reads it. 16000 bytes at 8000 a second give the 2 s expected below.
  std::ofstream(root / "Sound" / "p_mid.wav", std::ios::binary) << Wav(16000);
  engine::Resources::SetRoot(root.string());
  auto clip = engine::Resources::Load<AudioClip>("Sound/p_mid");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name, "p_mid");
  EXPECT_FLOAT_EQ(clip->length(), 2.f);
  EXPECT_EQ(engine::Resources::Load<AudioClip>("Sound/none"), nullptr);
  engine::Resources::ResetForTests();
  std::filesystem::remove_all(root);
}

}  // namespace
