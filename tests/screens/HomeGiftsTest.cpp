// The home page's gifts on a saved game: the returning-player gift opens
// first in the login queue (granted as the queue fills), wins over the
// one-time gift, flies home when collected and moves the queue on; without
// the page container the queue stops; the one-time gift is granted once.
#include <string>

#include "ScreenTestSupport.h"
#include "economy/gift/PlayerReturnUI.h"
#include "core/time/DateTimeExtension.h"
#include "engine/core/DateTime.h"
#include "engine/ui/Button.h"
#include "screens/GameUIHelper.h"
#include "screens/main/CanvasPanel_Main.h"
#include "ui/popup/UIPopupManager.h"

namespace {

using namespace screenstest;
using ScriptsCode::Manager::UIPopupManager;
using Zelmo::PlayerReturnUI;

class HomeGiftsTest : public ScreenFixture {
protected:
  static constexpr const char* kScene = "HomeGiftsScene";

  // A player at level 41 who quit daysAgo (local calendar days) with the
  // uptime ten minutes on, and opens the game a day of uptime later.
  void Launch(int daysAgo, int addPipe) {
    ScriptsCode::StoreDataManager store;
    auto saved = store.Init();
    saved->PlayData->Level = 41;
    saved->DailyTask->IsOpened = true;
    // Today's win-streak ladder and race offer already shown: only the gifts are due.
    saved->UserStoreData().winStreakLastShowDate =
        ScriptsCode::Extension::DateTimeExtension::TotalDaysFromStart(engine::Clock::Now());
    saved->UserStoreData().timedChallengeLastShowDate = saved->UserStoreData().winStreakLastShowDate;
    const engine::DateTime quit = engine::Clock::Now().AddDays(-daysAgo);
    saved->UserStoreData().lastQuitTime = std::to_string(quit.Ticks());
    saved->UserStoreData().lastQuitCPUTime = "600000";
    saved->PropStore->PropDataDict[PropType::AddPipe] = ScriptsCode::PropData(PropType::AddPipe, addPipe);
    ASSERT_TRUE(store.Save());
    engine::Clock::SetFakeUptime(25 * 3'600'000);
    Brantle::Game::Main::InstallGame(kScene);
    Zelmo::TeachTemplates::Register();
    Zelmo::TeachHooks::Install();
    engine::SceneManager::LoadScene(kScene);
    ASSERT_TRUE(app.RunUntil([&] { return app.Find("Levelbutton") != nullptr; }, 20));
  }
  // The launched game's user record.
  static ScriptsCode::UserStoreData& User() { return ScriptsCode::StoreDataControl::Instance->UserStoreData(); }
  PlayerReturnUI* Gift(const char* name) {
    app.RunUntil([name] { return IsOpen(name); }, 5);
    return Window<PlayerReturnUI>(name);
  }
  void Collect(PlayerReturnUI* window) {
    app.RunUntil([window] { return window->Btn_GetReward->interactable(); }, 2);
    ASSERT_TRUE(window->Btn_GetReward->interactable());
    window->Btn_GetReward->Press();
    app.RunFor(0.5);
  }
};

TEST_F(HomeGiftsTest, TheReturningGiftOpensFirstAndTheQueueGoesOnAfterTheFlyIn) {
  Launch(3, 0);  // no add-pipe props either: the returning gift wins
  const int coins = Count(PropType::Gold);
  PlayerReturnUI* gift = Gift(PlayerReturnUI::kPlayerReturnName);
  ASSERT_NE(gift, nullptr);
  EXPECT_FALSE(IsOpen(PlayerReturnUI::kGiveGiftName));
  EXPECT_TRUE(UIPopupManager::isHavedReward);
  EXPECT_EQ(Count(PropType::Gold), coins + 200) << "granted before the window shows";
  EXPECT_EQ(gift->param.rewards, UIPopupManager::Instance()->playerReturnRewardConfig()->rewardList);
  EXPECT_FALSE(gift->param.isShowDoubleAD);
  app.RunFor(1.0);
  Shot("player_return_ui");
  // Something queued behind the gift runs only once the rewards have flown home.
  int after = 0;
  UIPopupManager::Instance()->Enqueue(std::function<void()>([&after] { ++after; }));
  Collect(gift);
  EXPECT_FALSE(IsOpen(PlayerReturnUI::kPlayerReturnName));
  EXPECT_EQ(TraceCount("button_click"), 1);
  app.RunFor(1.0);
  EXPECT_EQ(after, 0) << "still flying";
  app.RunFor(3.0);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(User().hasGainGiveGiftReward);
}

TEST_F(HomeGiftsTest, WithoutThePageContainerTheQueueStopsAtTheGift) {
  Launch(4, 3);
  PlayerReturnUI* gift = Gift(PlayerReturnUI::kPlayerReturnName);
  ASSERT_NE(gift, nullptr);
  int after = 0;
  UIPopupManager::Instance()->Enqueue(std::function<void()>([&after] { ++after; }));
  ScriptsCode::Manager::GameUIHelper::Instance()->CloseMainUI();
  app.Step(2);
  Collect(gift);
  app.RunFor(4.0);
  EXPECT_EQ(after, 0);
}

TEST_F(HomeGiftsTest, TheOneTimeGiftIsGrantedOnceWhenNoAddPipeIsLeft) {
  Launch(1, 0);
  PlayerReturnUI* gift = Gift(PlayerReturnUI::kGiveGiftName);
  ASSERT_NE(gift, nullptr);
  EXPECT_FALSE(IsOpen(PlayerReturnUI::kPlayerReturnName));
  EXPECT_TRUE(User().hasGainGiveGiftReward);
  EXPECT_EQ(Count(PropType::AddPipe), 3);
  EXPECT_EQ(gift->GetWindowName(), PlayerReturnUI::kGiveGiftName);
  app.RunFor(0.8);
  Shot("give_gift_ui");
  EXPECT_FALSE(UIPopupManager::Instance()->IsShowGiveGiftUI());
}

}  // namespace
