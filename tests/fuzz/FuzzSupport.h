#pragma once
// What the harnesses share: one quiet headless engine for the whole run (a
// fake clock, a scratch data directory removed at exit), a fresh log per
// input, and a check that stops the run the way a sanitizer report does.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/testing/HeadlessApp.h"

namespace fuzz {

// Created by the first call (from LLVMFuzzerInitialize). Never destroyed:
// libFuzzer may end the process from anywhere; only its directory goes.
inline engine::testing::HeadlessApp& App() {
  static engine::testing::HeadlessApp* app = [] {
    auto* made = new engine::testing::HeadlessApp();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(App().dataDir(), ec);
    });
    return made;
  }();
  return *app;
}

// The log of the last input only, so a long run does not grow it.
inline void NextInput() { App().log().Clear(); }

inline std::string Text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// The first line of the input (without its "\n") and the rest.
inline std::pair<std::string, std::string> SplitFirstLine(std::string_view input) {
  const auto end = input.find('\n');
  if (end == std::string_view::npos) return {std::string(input), {}};
  return {std::string(input.substr(0, end)), std::string(input.substr(end + 1))};
}

}  // namespace fuzz

// A promise of the code under test that failed: reported and aborted, so
// libFuzzer keeps the input as a crash.
#define FUZZ_CHECK(condition)                                                                   \
  do {                                                                                          \
    if (!(condition)) {                                                                         \
      std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
      std::abort();                                                                             \
    }                                                                                           \
  } while (0)
