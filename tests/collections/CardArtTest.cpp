// The card collection's shipped content: the pack and title skeletons are
// what the generator makes and hold every skin, animation and event the pack
// window plays; the configuration keeps the rules' invariants.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "collections/card/CardSkeletonAuthoring.h"
#include "engine/io/Resources.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/text/Json.h"
#include "runtime/config/features/CardConfigs.h"

namespace {

namespace authoring = Card::View::CardSkeletonAuthoring;

// A file that cannot be opened gives an empty string and no error. The callers notice it later,
// when the text fails to parse.
std::string ReadText(const std::string& file) {
  std::ifstream in(engine::Resources::Root() + "/" + file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CardArt, ShippedSkeletonsMatchTheGeneratorAndCarryWhatThePackWindowPlays) {
  engine::testing::HeadlessApp app;
  const auto pack = authoring::BuildPack();
  // Parsing is told not to throw, so a missing or broken file gives a discarded value that differs
  // from the generated one and fails the comparison. Parsed values are compared, so spacing and
  // key order do not matter.
  EXPECT_EQ(nlohmann::json::parse(ReadText(std::string(authoring::PackFile) + ".json"), nullptr, false), pack)
      << "stale: run pipeskel";
  EXPECT_EQ(nlohmann::json::parse(ReadText(std::string(authoring::TitleFile) + ".json"), nullptr, false),
            authoring::BuildTitle())
      << "stale: run pipeskel";
  auto data = engine::SkeletonData::FromJson(pack.dump(), authoring::PackFile);
  ASSERT_TRUE(data);
  for (const char* skin : {"lv", "lan", "zi", "ju"}) EXPECT_TRUE(data->FindSkin(skin)) << skin;
  EXPECT_TRUE(data->FindAnimation("show"));
  // Each pack size has its own set of animations. For a size of 3 the names are open3, stand3 and
  // stand3_1.
  for (int n = authoring::MinCards; n <= authoring::MaxCards; ++n) {
    for (const std::string name : {"open", "stand"}) {
      EXPECT_TRUE(data->FindAnimation(name + std::to_string(n))) << name << n;
    }
    EXPECT_TRUE(data->FindAnimation("stand" + std::to_string(n) + "_1")) << n;
  }
  for (const char* event : {"open", "chuka", "fanpai"}) EXPECT_TRUE(data->FindEvent(event)) << event;
  auto title = engine::SkeletonData::FromJson(authoring::BuildTitle().dump(), authoring::TitleFile);
  ASSERT_TRUE(title);
  EXPECT_TRUE(title->FindAnimation("YourCards"));
}

TEST(CardArt, TheShippedConfigurationKeepsTheRulesInvariants) {
  engine::testing::HeadlessApp app;
  Card::Data::CardConfigs c;
  std::string error;
  ASSERT_TRUE(engine::json::FromText(ReadText("Configs/CardConfigs.json"), c, &error)) << error;
  std::set<int> ids;
  // The insert reports false for an id already in the set, which is how a duplicate card shows up.
  for (const auto& item : c.CardItemsConfigs()) EXPECT_TRUE(ids.insert(item.CardId()).second) << item.CardId();
  std::set<int> listed;
  for (size_t t = 0; t < c.AllThemeConfigs().size(); ++t) {
    const auto& theme = c.AllThemeConfigs()[t];
    // A theme's id must be its position plus one, so the first theme is 1. The dust offers below
    // follow the same rule.
    EXPECT_EQ(theme.CardThemeId(), static_cast<int>(t) + 1);
    for (int id : theme.CardIds()) {
      EXPECT_TRUE(ids.count(id)) << id;
      EXPECT_TRUE(listed.insert(id).second) << id << " in two themes";
    }
  }
  // Together with the checks in the loop, this puts each card in exactly one theme.
  EXPECT_EQ(listed, ids) << "every card shown belongs to a theme";
  for (size_t i = 0; i < c.DustExchangeConfigs().size(); ++i) EXPECT_EQ(c.DustExchangeConfigs()[i].Id(), static_cast<int>(i) + 1);
  // There is one font colour for each theme.
  EXPECT_EQ(c.FontColors().size(), c.AllThemeConfigs().size());
  for (const auto& pack : c.CardPackageConfigs()) {
    EXPECT_GE(pack.Count(), authoring::MinCards);
    EXPECT_LE(pack.Count(), authoring::MaxCards);
    // The guaranteed stars are the grade's value plus one, so a grade of value 1 guarantees 2
    // stars. The pool needs at least one such card, or the draw would have nothing to put in.
    const int guarantee = static_cast<int>(pack.CardPackageQuality()) + 1;
    bool holds = false;
    for (const auto& entry : pack.CardPool()) {
      for (const auto& item : c.CardItemsConfigs())
        if (item.CardId() == entry.CardId() && static_cast<int>(item.CardQuality()) == guarantee) holds = true;
    }
    EXPECT_TRUE(holds) << "grade " << static_cast<int>(pack.CardPackageQuality()) << " can keep its guarantee";
  }
}

}  // namespace
