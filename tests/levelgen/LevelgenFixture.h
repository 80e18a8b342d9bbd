#pragma once
// The level tool's tests read the real configuration assets (layout tables,
// palette, hub numbers), so a record proven here is proven for the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "puzzle/level/LevelRecordReader.h"
#include "tools/levelgen/LevelAssets.h"
#include "tools/levelgen/LevelBoard.h"

namespace levelgen_test {

inline std::string AssetRoot() {
  const char* root = std::getenv("POURWELL_ASSETS");
  return root ? root : "assets";
}

struct LoadedContext {
  levelgen::LevelContext context;
  std::vector<std::string> handMade;
  levelgen::AssetLoad load;
};

// Loaded once per test binary; the tests only read it.
inline const LoadedContext& Shipped() {
  static const LoadedContext loaded = [] {
    engine::Debug::SetConsole(false);
    LoadedContext l;
    l.load = levelgen::LoadLevelContext(AssetRoot(), l.context, l.handMade);
    return l;
  }();
  return loaded;
}

template <class Record>
Record Read(const std::string& text) {
  Record r;
  const auto result = Data::ReadLevelRecord(text, r);
  EXPECT_TRUE(result.ok()) << text << ": " << result.message;
  return r;
}

class LevelgenTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Debug::SetConsole(false);
    ASSERT_TRUE(Shipped().load.ok) << (Shipped().load.problems.empty() ? "" : Shipped().load.problems.front());
  }
  const levelgen::LevelContext& context() const { return Shipped().context; }
};

}  // namespace levelgen_test
