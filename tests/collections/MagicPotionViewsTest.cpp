// The potion game's views on the fake clock: the HUD's key counter, the
// wall's rows and bottles, and its background tiles.
#include <gtest/gtest.h>

#include <cmath>

#include "collections/magicpotion/CollectionComponent.h"
#include "collections/magicpotion/MagicPotionTemplates.h"
#include "collections/magicpotion/view/MagicPotionStep.h"
#include "collections/magicpotion/view/MagicPotionWallBg.h"
#include "engine/object/RectTransform.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/anim/Animation.h"
#include "engine/object/GameObject.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/ui/Text.h"
#include "tests/support/FreshGame.h"

namespace {

using Zelmo::CollectionComponent;

// Builds the potion game's views from their templates on a headless app, steps its fake clock, and
// checks what the views then show through their public fields. The two fixtures boot a fresh game,
// hang the view under a root object, and on teardown destroy that root and drop the save
// singleton, which would otherwise outlive the test. Counter tests start a key with
// PlayCollectionEffect, wait for its callback and then report the landing with OnCollectionArrive.
// Wall tests fill a row with SetStepView and inspect the bottles it put in the slots. The
// background test needs no save, so it boots a bare app and moves the scroll content by hand.
class CollectionCounterTest : public ::testing::Test {
protected:
  CollectionCounterTest() {
    testsupport::BootFreshGame(app, "CollectionCounterTest");
    top = engine::GameObject::CreateUI("Top");
    counter = Zelmo::magicpotion::BuildCollectionCounter(top);
    app.Step();
  }
  ~CollectionCounterTest() override {
    // The destructor body runs before the members go, so the objects are destroyed while the app
    // still exists.
    engine::GameObject::Destroy(top);
    ScriptsCode::StoreDataControl::Instance.reset();
  }
  // Reports the text and its visibility in one string, so a single comparison checks both: an
  // inactive "X0" reads "hidden X0". Only the text's own active flag counts, not its parents'.
  std::string Shown() const {
    const engine::Text* text = counter->_collectionCount.get();
    return text->gameObject()->activeSelf() ? text->text() : "hidden " + text->text();
  }

  // Declared first, so it is destroyed last, after the members that point into it.
  engine::testing::HeadlessApp app;
  engine::GameObject* top = nullptr;
  CollectionComponent* counter = nullptr;
};

TEST_F(CollectionCounterTest, TheFirstKeyOpensTheCounterThenCountsOnArrival) {
  int expanded = 0;
  counter->PlayCollectionEffect(0, 1, [&] { ++expanded; });
  // The old count is 0, so the text stays hidden; a start from 2, as in the reset test, shows "X2"
  // at once.
  EXPECT_EQ(Shown(), "hidden X0") << "no number while the first key is on its way";
  EXPECT_TRUE(counter->IsOpen());
  app.RunFor(0.1);
  EXPECT_EQ(expanded, 0) << "the key waits for the slide";
  ASSERT_TRUE(app.RunUntil([&] { return expanded == 1; }, 1));
  counter->OnCollectionArrive();
  EXPECT_EQ(Shown(), "X1");

  // A second key while it is open flies at once.
  counter->PlayCollectionEffect(1, 2, [&] { ++expanded; });
  // No frame runs between the call and this check, so with the counter open the callback must fire
  // inside PlayCollectionEffect itself.
  EXPECT_EQ(expanded, 2);
  // Launching a key leaves the number alone; it changes when the key arrives.
  EXPECT_EQ(Shown(), "X1");
  counter->OnCollectionArrive();
  EXPECT_EQ(Shown(), "X2");
  // It slides back once the number's clip has played.
  ASSERT_TRUE(app.RunUntil([&] { return !counter->IsOpen(); }, 2));
  // Sliding back neither hides nor clears the number, unlike ResetCollection.
  EXPECT_EQ(Shown(), "X2");
}

// Both calls come before the slide ends, so both callbacks are held until then. The second call
// has already moved the target to 2, so the first arrival shows "X2" and not "X1", and the second
// arrival changes nothing.
TEST_F(CollectionCounterTest, TwoKeysOfOnePourBothLandOnTheNewerCount) {
  int expanded = 0;
  counter->PlayCollectionEffect(0, 1, [&] { ++expanded; });
  counter->PlayCollectionEffect(1, 2, [&] { ++expanded; });
  ASSERT_TRUE(app.RunUntil([&] { return expanded == 2; }, 1));
  counter->OnCollectionArrive();
  EXPECT_EQ(Shown(), "X2");
  counter->OnCollectionArrive();
  EXPECT_EQ(Shown(), "X2");
}

TEST_F(CollectionCounterTest, AResetHidesTheCounterAndALateKeyIsIgnored) {
  int expanded = 0;
  counter->PlayCollectionEffect(2, 3, [&] { ++expanded; });
  EXPECT_EQ(Shown(), "X2");
  counter->ResetCollection();
  EXPECT_EQ(Shown(), "hidden X0");
  EXPECT_FALSE(counter->IsOpen());
  // One second is the limit within which the other tests see the expansion finish, so a callback
  // that survived the reset would have fired by now.
  app.RunFor(1);
  EXPECT_EQ(expanded, 0) << "the expansion was cut short";
  counter->OnCollectionArrive();
  EXPECT_EQ(Shown(), "hidden X0");
}

using MagicPotion::EBottleAniType;
using MagicPotion::MagicPotionBottleView;
using MagicPotion::MagicPotionStep;
using UI::Window::MagicPotion::EPotionType;
using UI::Window::MagicPotion::PotionData;
using Zelmo::EStepState;

// Names the clip on track 0. A missing rig, state, entry or animation gives "", so a comparison
// fails instead of crashing.
std::string Playing(engine::SkeletonGraphic* rig) {
  const engine::TrackEntry* entry = rig && rig->state() ? rig->state()->GetCurrent(0) : nullptr;
  return entry && entry->Animation() ? entry->Animation()->name() : "";
}

class PotionWallTest : public ::testing::Test {
protected:
  PotionWallTest() {
    testsupport::BootFreshGame(app, "PotionWallTest");
    parent = engine::GameObject::CreateUI("Wall");
    step = Zelmo::magicpotion::BuildStep(parent, "Row");
    app.Step();
  }
  ~PotionWallTest() override {
    engine::GameObject::Destroy(parent);
    // The handler is static and shared by the bottles. A test's lambda captures its locals by
    // reference, and those are gone by now, so a later tap would write to a dead vector.
    MagicPotionBottleView::ClickHandler = nullptr;
    ScriptsCode::StoreDataControl::Instance.reset();
  }
  // Finds the first bottle under the slot's bottom root, or null for an empty slot. SetStepView
  // must have run first, and the slot index is not checked against the row.
  MagicPotionBottleView* BottleIn(int slot) {
    auto* root = step->GetCurAvaliableSectionViews()[static_cast<size_t>(slot)]->BottomRoot();
    for (size_t i = 0; i < root->childCount(); ++i)
      if (auto* bottle = root->GetChild(i)->gameObject()->GetComponent<MagicPotionBottleView>()) return bottle;
    return nullptr;
  }

  engine::testing::HeadlessApp app;
  engine::GameObject* parent = nullptr;
  MagicPotionStep* step = nullptr;
};

TEST_F(PotionWallTest, AHistoryRowShowsKeptBottlesSplashesAndEmptySlots) {
  const std::vector<PotionData> row{{false, true, EPotionType::PinkPotion}, {true, false, EPotionType::BluePotion}, {}};
  EXPECT_TRUE(step->SetStepView(row, 3, EStepState::HistoryOnTheWall).empty()) << "wall bottles take no taps";
  // The frame lets the animations and the pose update run; the clip and colour checks below depend
  // on it.
  app.Step();
  ASSERT_EQ(step->SectionCount(), 3);
  const auto& sections = step->GetCurAvaliableSectionViews();
  EXPECT_TRUE(sections[0]->IsHighlighted());
  EXPECT_FALSE(sections[1]->IsHighlighted());
  EXPECT_FALSE(sections[2]->IsHighlighted());

  MagicPotionBottleView* pink = BottleIn(0);
  ASSERT_TRUE(pink);
  EXPECT_EQ(pink->CurBottleType, EPotionType::PinkPotion);
  EXPECT_EQ(pink->SkinName(), "meihong");
  EXPECT_EQ(Playing(pink->_bottleRig.get()), "stand");
  EXPECT_TRUE(pink->_bottleRig->gameObject()->activeSelf());
  EXPECT_FALSE(pink->HasTapListener());
  // The liquid takes the colour-list entry of the pink id after each pose update.
  const engine::Color want = GameResourceManager::I()->colorList->colorList[12].color;
  const engine::Slot* body = pink->_bottleRig->skeleton()->FindSlot("ye");
  ASSERT_TRUE(body);
  EXPECT_NEAR(body->color.r, want.r, 1e-4);
  EXPECT_NEAR(body->color.g, want.g, 1e-4);

  MagicPotionBottleView* blue = BottleIn(1);
  ASSERT_TRUE(blue);
  EXPECT_FALSE(blue->_bottleRig->gameObject()->activeSelf()) << "only the splash of a broken bottle";
  EXPECT_TRUE(blue->_potionRig->gameObject()->activeSelf());
  // rfind with position 0 tests for a prefix, so any clip whose name starts this way passes.
  EXPECT_EQ(Playing(blue->_potionRig.get()).rfind("yaoshui_stand", 0), 0u);
  // Default data still gets a section, so the count is 3, but no bottle is put in it.
  EXPECT_FALSE(BottleIn(2));
}

TEST_F(PotionWallTest, ThePrepareRowsBottlesSwayAndTakeTaps) {
  const std::vector<PotionData> batch{{false, false, EPotionType::GreenPotion}, {false, false, EPotionType::RedPotion}};
  auto bottles = step->SetStepView(batch, 2, EStepState::BottomPrepare);
  ASSERT_EQ(bottles.size(), 2u);
  std::vector<int> tapped;
  MagicPotionBottleView::ClickHandler = [&](MagicPotionBottleView& b) { tapped.push_back(b.BottleId); };
  for (auto* bottle : bottles) {
    EXPECT_EQ(Playing(bottle->_bottleRig.get()), "huangdong");
    EXPECT_TRUE(bottle->HasTapListener());
  }
  // Invoke runs the button's listeners directly, without a pointer event.
  bottles[1]->_bottleBtn->onClick.Invoke();
  bottles[0]->RemoveBottleBtnListener();
  bottles[0]->_bottleBtn->onClick.Invoke();
  // Bottle ids are the zero-based places in the row. Slot 1 reports 1, and slot 0 adds nothing
  // because its listener was removed before its click.
  EXPECT_EQ(tapped, std::vector<int>{1});

  // A layout of another size replaces the row; data past its slots is skipped.
  engine::testing::LogCapture log;
  // A layout of zero slots is refused with a logged error and an empty list.
  EXPECT_TRUE(step->SetStepView({}, 0, EStepState::BottomPrepare).empty());
  EXPECT_TRUE(log.Contains("台阶数据非法"));
  const std::vector<PotionData> three(3, PotionData{false, false, EPotionType::YellowPotion});
  // The layout size decides the row, not the data: three potions in a layout of 2 give two
  // bottles.
  EXPECT_EQ(step->SetStepView(three, 2, EStepState::BottomPrepare).size(), 2u);
  EXPECT_EQ(step->SectionCount(), 2);
}

TEST(PotionWallBackground, TilesFollowALongJumpInAtMostSixteenSteps) {
  engine::testing::HeadlessApp app;
  app.Boot();
  auto* view = engine::GameObject::CreateUI("Scroll");
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  auto* content = engine::GameObject::CreateUI("Content", view);
  scroll->SetContent(content->rectTransform());
  auto* tile = engine::GameObject::CreateUI("Tile", view);
  // Neighbouring tiles stand 560 apart, the height of 600 less the overlap of 40 set below.
  tile->rectTransform()->SetSizeDelta({1000, 600});
  auto* bg = view->AddComponent<MagicPotion::MagicPotionWallBg>();
  bg->scrollRect = scroll;
  bg->bgTemplate = tile->rectTransform();
  bg->overlap = 40;
  bg->Init();
  ASSERT_EQ(bg->Tiles().size(), 3u);
  bg->SnapToContent();
  // Reads the positions afresh at each call, in list order. After a wrap the expected values still
  // run from top to bottom, so the view must also move the wrapped tile to the end of its list.
  auto ys = [&] {
    std::vector<float> out;
    for (const auto& t : bg->Tiles()) out.push_back(t->anchoredPosition().y);
    return out;
  };
  EXPECT_EQ(ys(), (std::vector<float>{0, -560, -1120}));

  // Scrolled up by one tile: the top tile goes below the others.
  content->rectTransform()->SetAnchoredPosition({0, 600});
  app.Step();
  EXPECT_EQ(ys(), (std::vector<float>{-560, -1120, -1680}));
  // A jump of many tiles in one frame: every tile stays under the view.
  content->rectTransform()->SetAnchoredPosition({0, 6000});
  app.Step();
  for (float y : ys()) {
    // A tile's place in the view is the content offset plus its own y, and above 560 it should
    // have wrapped. With tiles 560 apart, a top tile at -5600 would stand at 400, the next two at
    // -160 and -720.
    EXPECT_LE(6000 + y, 600 - 40 + 1e-3);
    EXPECT_GE(6000 + y, 40 - 2 * 600 - 560 - 1e-3);
  }
  // A reset of the content keeps the tiles where they are on screen.
  const std::vector<float> before = ys();
  content->rectTransform()->SetAnchoredPosition({0, 0});
  // The argument is the offset the content had before the reset. Adding 6000 to each tile makes up
  // for the content's drop from 6000 to 0, so their sum stays the same.
  bg->OnContentReset(6000);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_FLOAT_EQ(ys()[i], before[i] + 6000);
  engine::GameObject::Destroy(view);
}

}  // namespace
