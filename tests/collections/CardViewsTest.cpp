// The card views and windows: what a card shows by its record, the theme
// window's paging, and the Card page opening with the first card.
#include "collections/bubble/BubbleControl.h"
#include "collections/card/CardTemplates.h"
#include "collections/card/ui/CardThemeUI.h"
#include "collections/card/view/CardItemView.h"
#include "collections/card/view/CardPanel.h"
#include "collections/card/view/SmallThemeItemView.h"
#include "core/message/MessageHandler.h"
#include "economy/EconomyTemplates.h"
#include "engine/object/Scene.h"
#include "engine/object/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "runtime/assets/GameResourceManager.h"
#include "screens/main/Bg_Card.h"
#include "tests/collections/CardTestSupport.h"
#include "ui/framework/UI_Manager.h"

namespace cardtest {
namespace {

using Card::Data::ECardShowType;
using Card::View::CardItemView;
using ZelmoCoreEx::UI_Manager;

// Boots a scene with the card templates registered and keeps the manager in GameManager, as the
// views look it up there. Tests that need owned cards call UseGameManager again for a fresh
// record.
class CardViewsTest : public CardFixture {
protected:
  CardViewsTest() {
    Zelmo::EconomyTemplates::Register();
    Card::View::CardTemplates::Register();
    engine::SceneManager::Register("CardViews", [](engine::Scene&) {});
    UI_Manager::RegisterEngineStartHook();
    app.Boot("CardViews");
    GameResourceManager::I()->Initialize();
    UseGameManager({});
  }

  // Each call starts from a new save record. The move leaves cards null, so tests use Manager()
  // afterwards.
  void UseGameManager(const std::vector<int>& owned) {
    Boot(FixtureConfigs(), owned);
    GameManager::Instance()->CardManager = std::move(cards);
  }
  Card::Logic::CardManager& Manager() { return *GameManager::Instance()->CardManager; }

  // Returns null if the template cannot be instantiated or has no CardItemView, so callers assert
  // before use.
  CardItemView* NewView() {
    engine::GameObject* go = engine::Templates::Instantiate(CardItemView::kTemplate);
    return go ? go->GetComponent<CardItemView>() : nullptr;
  }
  // Returns the index of the active child, or -1 when none is active. A second active child fails
  // the test, and the later index is returned.
  static int ActiveChild(engine::GameObject* group) {
    int active = -1;
    for (size_t i = 0; i < group->childCount(); ++i) {
      if (group->GetChild(i)->activeSelf()) {
        EXPECT_EQ(active, -1) << "one star row at a time";
        active = static_cast<int>(i);
      }
    }
    return active;
  }
};

TEST_F(CardViewsTest, ACardShowsItsCopiesOnlyAsOwnedAndItsStarsInItsState) {
  // Three copies of card 6, one of card 2 and none of card 3: a counted card, a single one and a
  // locked one.
  UseGameManager({6, 6, 6, 2});
  CardItemView* view = NewView();
  ASSERT_NE(view, nullptr);
  int clicked = 0;
  struct Row {
    int card;
    ECardShowType type;
    bool counter;
    bool unlocked;
  };
  // Card 6 shows "+3" when browsed but no counter when shown as an opened card; card 2 has one
  // copy and so no counter; card 3 is not owned and stays locked.
  const Row rows[] = {{6, ECardShowType::ShowNormal, true, true},
                      {2, ECardShowType::ShowNormal, false, true},
                      {6, ECardShowType::ShowOpenCard, false, true},
                      {3, ECardShowType::ShowNormal, false, false}};
  for (const Row& r : rows) {
    auto data = Manager().GetCardItemDisplayData(r.card, r.type, false);
    ASSERT_TRUE(data);
    // The same view is filled again for each row, so SetItem also has to undo what the previous
    // row switched on.
    view->SetItem(*data, [&clicked](int) { ++clicked; });
    app.Step();
    EXPECT_EQ(view->_cardCountObj->activeSelf(), r.counter) << r.card;
    if (r.counter) {
      EXPECT_EQ(view->_cardCountTxt->text(), "+3");
    }
    EXPECT_EQ(view->unLockState[0]->activeSelf(), r.unlocked) << r.card;
    EXPECT_EQ(view->lockStates[0]->activeSelf(), !r.unlocked) << r.card;
    engine::GameObject* stars = (r.unlocked ? view->_cardUnLockStarGroup : view->_cardLockStarGroup).get();
    // Child 0 stands for one star, so the index is the quality minus one: card 6 with 4 stars
    // lights child 3, and locked card 3 with 5 stars lights child 4 of the lock group.
    EXPECT_EQ(ActiveChild(stars), static_cast<int>(data->CardQuality) - 1) << r.card;
    // The counter runs on across rows, so each tap is judged by the difference it makes.
    const int before = clicked;
    view->_cardBtn->Press();
    // Only an owned card shown for browsing answers a tap.
    EXPECT_EQ(clicked - before, r.unlocked && r.type == ECardShowType::ShowNormal ? 1 : 0) << r.card;
  }
}

TEST_F(CardViewsTest, TheThemeWindowPagesWithWrapAroundAndWaitsForItsMoveToEnd) {
  UseGameManager({});
  // Card 1 belongs to theme 1, so owning it for the first time puts a red dot on that theme.
  Manager().AddCard(1);
  EXPECT_TRUE(Manager().IsThemeHasRedDot(1));
  auto* theme = UI_Manager::GetInstance()->CreateAndAddWindowByName<Zelmo::CardThemeUI>(
      Zelmo::CardThemeUI::NAME, "PopupUI", UI_Manager::UIAddType::eSuperposition);
  ASSERT_NE(theme, nullptr);
  theme->InitWithData(1);
  app.Step(2);
  EXPECT_EQ(theme->Txt_ThemeProgress->text(), "1/2");
  EXPECT_FALSE(Manager().IsThemeHasRedDot(1)) << "opening a theme clears its new marks";
  theme->Btn_Left->Press();
  // The id and the progress text change at once on the press; the arrows alone wait for the move.
  EXPECT_EQ(theme->_curThemeId, 2);
  EXPECT_EQ(theme->Txt_ThemeProgress->text(), "2/2");
  EXPECT_FALSE(theme->Btn_Right->IsInteractable()) << "the arrows wait for the move";
  // Long enough for the move to end. Without this wait the next press would land on arrows that
  // are still disabled.
  app.RunFor(0.6);
  EXPECT_TRUE(theme->Btn_Right->IsInteractable());
  theme->Btn_Right->Press();
  EXPECT_EQ(theme->_curThemeId, 1);
  app.RunFor(0.6);
  // Going right from theme 1 reaches theme 2, and the earlier left press wrapped to it as well,
  // since there are just two themes.
  theme->Btn_Right->Press();
  EXPECT_EQ(theme->_curThemeId, 2);
}

TEST_F(CardViewsTest, TheCardPageOpensOnTheFirstCardAtItsNextRefresh) {
  // The page's templates are registered before it is instantiated from its own template below.
  Zelmo::BubbleControl::RegisterTemplate();
  Zelmo::Bg_Card::RegisterTemplate();
  engine::GameObject* go = engine::Templates::Instantiate(Zelmo::Bg_Card::kTemplate);
  auto* page = go ? go->GetComponent<Zelmo::Bg_Card>() : nullptr;
  ASSERT_NE(page, nullptr);
  page->Init(nullptr);
  app.Step();
  EXPECT_TRUE(page->lockStates[0]->activeSelf());
  EXPECT_FALSE(page->unlockStates[0]->activeSelf());
  EXPECT_FALSE(page->cardController) << "no panel before the first card";
  ASSERT_TRUE(page->Bubble_Card);
  EXPECT_FALSE(page->Bubble_Card->gameObject()->activeSelf()) << "no bubble waits on the Card tab";
  // The Blue pack draws 2 cards from a pool that holds card 1 alone, so the record gains two
  // copies of a single card.
  Manager().DrawSinglePack(ECardPackageQuality::Blue);
  EXPECT_TRUE(page->lockStates[0]->activeSelf()) << "the page waits for its refresh";
  ScriptsCode::Message::MessageHandler::Dispatch(ScriptsCode::Message::MessageType::UpdateCardUIInfo);
  app.Step();
  EXPECT_FALSE(page->lockStates[0]->activeSelf());
  EXPECT_TRUE(page->unlockStates[0]->activeSelf());
  ASSERT_TRUE(page->cardPanel);
  EXPECT_EQ(page->cardPanel->_smallThemeItemViews.size(), 2u);
  // Progress counts distinct cards: two copies of card 1 out of seven configured cards still read
  // "1/7".
  EXPECT_EQ(page->cardPanel->_txtProgress->text(), "1/7");
}

}  // namespace
}  // namespace cardtest
