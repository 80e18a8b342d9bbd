// The mixer backend on a machine without sound: SDL's dummy driver stands
// in, with one warning, and only when the device asked for fails to open.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Log.h"

namespace {

class SdlAudioTest : public ::testing::Test {
protected:
  SdlAudioTest() {
    sink_ = engine::Debug::AddSink([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Warning) warnings.emplace_back(text);
      if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
  }
  ~SdlAudioTest() override {
    engine::Debug::RemoveSink(sink_);
    unsetenv("SDL_AUDIODRIVER");
  }
  std::vector<std::string> warnings, errors;

private:
  int sink_ = 0;
};

TEST_F(SdlAudioTest, WithoutTheDeviceTheDummyDriverPlaysSilentlyAfterOneWarning) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  auto backend = engine::SdlAudioBackend::Open();
  ASSERT_TRUE(backend);
  EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
  EXPECT_TRUE(errors.empty()) << errors.front();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("dummy driver"), std::string::npos) << warnings[0];
}

TEST_F(SdlAudioTest, ADeviceThatOpensIsKeptWithoutAWord) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto backend = engine::SdlAudioBackend::Open();
  ASSERT_TRUE(backend);
  EXPECT_TRUE(warnings.empty());
  EXPECT_TRUE(errors.empty());
}

}  // namespace
