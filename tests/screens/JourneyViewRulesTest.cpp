// What a journey cell draws for its node in the page and after a win, the end
// cells' bars, the drawing tiers and the fast scroll's step.
#include <gtest/gtest.h>

#include <vector>

#include "screens/journey/JourneyViewRules.h"

namespace {

namespace Rules = Zelmo::JourneyViewRules;
using Zelmo::EJourneyItemState;
using Zelmo::EJourneyItemType;
using Zelmo::JourneyItemData;

// Fills in just the fields the rules read. Marker and fill are set directly and not worked out
// from the levels, so each case can pair them freely with any context.
JourneyItemData Data(EJourneyItemType type, int target, int end, bool reached, bool marker, float fill) {
  JourneyItemData data;
  data.config.jtype = type;
  data.config.targetLevel = target;
  data.config.endLevel = end;
  data.state = reached ? EJourneyItemState::Arrived : EJourneyItemState::NotArrived;
  data.isShowPonit = marker;
  data.fillamount = fill;
  return data;
}

TEST(JourneyViewRulesTest, ReachedMarkersAndBars) {
  const auto big = Data(EJourneyItemType::BgItem, 44, 79, true, true, 0.7f);
  const auto small = Data(EJourneyItemType::PropItem, 24, 0, true, false, 1.f);
  const auto ahead = Data(EJourneyItemType::PropItem, 48, 0, false, false, 0.f);
  // The values are the level, whether a win is being animated, the id of the player's node, and
  // whether the whole journey is passed.
  const Rules::Context page{45, false, 3, false};
  const Rules::Context afterWin{45, true, 3, false};
  const Rules::Context passed{400, false, 3, true};
  const Rules::Context first{1, false, 0, false};
  struct Case {
    const char* name;
    const JourneyItemData& data;
    int id;
    Rules::Context context;
    bool reached;
    // -1 stands for no marker, 0 for the standing one and 1 for the moving one.
    int marker;
    float fill;
    bool animated;
  };
  // The big node keeps its stored marker and a fill of 0.7 in all four of its rows, so the
  // differences come from the context: the fill is kept in the page and after a win, forced to 1
  // once the journey is passed and to 0 at level 1.
  const Case cases[] = {
      {"big node in the page", big, 3, page, true, 0, 0.7f, false},
      {"big node being animated: locked, moving marker", big, 3, afterWin, false, 1, 0.7f, true},
      {"another reached node while animating", small, 1, afterWin, true, -1, 1.f, false},
      {"a node ahead", ahead, 4, page, false, -1, 0.f, false},
      {"journey passed: no standing marker, full bars", big, 3, passed, true, -1, 1.f, false},
      {"level 1: no marker, empty bars", big, 3, first, true, -1, 0.f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Rules::IsDrawnReached(c.data, c.id, c.context), c.reached);
    EXPECT_EQ(Rules::MarkerShown(c.data, c.context), c.marker);
    EXPECT_FLOAT_EQ(Rules::StillFill(c.data, c.context), c.fill);
    EXPECT_EQ(Rules::IsAnimatedCell(c.id, c.context), c.animated);
  }
  // A small node reached by the win animates too, and is drawn reached.
  EXPECT_TRUE(Rules::IsDrawnReached(small, 3, afterWin));
  EXPECT_EQ(Rules::BottomCellFill(first), 0.f);
  EXPECT_EQ(Rules::BottomCellFill(page), 1.f);
  EXPECT_EQ(Rules::TopCellFill(passed), 1.f);
  EXPECT_EQ(Rules::TopCellFill(page), 0.f);
  // A passed journey fills the top bar, but not while a win is still being animated.
  EXPECT_EQ(Rules::TopCellFill({400, true, 3, true}), 0.f);
}

// A target of 0 is printed as level 1. The range form needs a theme with an end above 0, so 44
// with end 0 prints only "44".
TEST(JourneyViewRulesTest, LevelTexts) {
  EXPECT_EQ(Rules::LevelNumberText(Data(EJourneyItemType::PropItem, 24, 0, false, false, 0).config), "24");
  EXPECT_EQ(Rules::LevelNumberText(Data(EJourneyItemType::PropItem, 0, 0, false, false, 0).config), "1");
  EXPECT_EQ(Rules::LevelNumberText(Data(EJourneyItemType::BgItem, 44, 79, false, false, 0).config), "44-79");
  EXPECT_EQ(Rules::LevelNumberText(Data(EJourneyItemType::BgItem, 44, 0, false, false, 0).config), "44");
  EXPECT_EQ(Rules::LevelNumberText(Data(EJourneyItemType::BgItem, 0, 20, false, false, 0).config), "1-20");
}

TEST(JourneyViewRulesTest, DrawingTiersKeepTheirOrderWithinATier) {
  using Kind = Rules::CellKind;
  const std::vector<int> tiers = {Rules::DrawTier(Kind::BigNode, false), Rules::DrawTier(Kind::SmallNode, false),
                                  Rules::DrawTier(Kind::SmallNode, true), Rules::DrawTier(Kind::EndCell, false),
                                  Rules::DrawTier(Kind::Other, false), Rules::DrawTier(Kind::SmallNode, false)};
  EXPECT_EQ(tiers, (std::vector<int>{1, 0, 2, 1, 0, 0}));
  // The result lists indexes, lowest tier first and in their old order within a tier: 1, 4 and 5
  // have tier 0, then 0 and 3 have tier 1, then 2 has tier 2.
  EXPECT_EQ(Rules::OrderByTier(tiers), (std::vector<int>{1, 4, 5, 0, 3, 2}));
}

// The speed is 10000 a second times the second argument, so 0.016 s gives 160. The cap is on the
// time and not on the distance: 0.5 s counts as 0.033 s and gives 330, while 0.02 s at factor 2
// may still give 400. Negative time gives no step.
TEST(JourneyViewRulesTest, FastScrollStepIsCappedPerFrame) {
  EXPECT_FLOAT_EQ(Rules::FastScrollStep(0.016f, 1, -1), -160);
  EXPECT_FLOAT_EQ(Rules::FastScrollStep(0.5f, 1, 1), 330);
  EXPECT_FLOAT_EQ(Rules::FastScrollStep(0.02f, 2, 1), 400);
  EXPECT_FLOAT_EQ(Rules::FastScrollStep(-1, 1, 1), 0);
}

}  // namespace
