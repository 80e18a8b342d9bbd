// The account windows and the rate-us prompt, driven by taps on the fake SDK.
#include "tests/account/AccountTestSupport.h"

#include "core/util/GameUtil.h"
#include "engine/render/Screenshot.h"
#include "game/save/UserStoreData.h"
#include "screens/account/LogOffPanelUI.h"
#include "screens/account/LoginPanelUI.h"
#include "screens/account/LoginSuccessfulPanelUI.h"
#include "screens/review/ReviewUI.h"
#include "ui/components/UIButton.h"

namespace accounttest {
namespace {

using ScriptsCode::Common::GameUtil;
using ZelmoCoreEx::UI_Manager;

class AccountWindowsTest : public AccountFixture {
protected:
  // Subscribes the login manager with a signed-out record, so taps find it ready and nothing signs
  // in by itself.
  AccountWindowsTest() { login().Initialize(&play()); }

  // Creates the panel through the UI manager and gives it half a second to open. The result is
  // null if the window or its component is missing.
  Zelmo::LoginPanelUI* OpenPanel() {
    auto* go = UI_Manager::GetInstance()->CreateAndAddWindowObject(Zelmo::LoginPanelUI::NAME, "TopUI",
                                                                   UI_Manager::UIAddType::eSuperposition, "");
    app.RunFor(0.5);
    return go ? go->GetComponent<Zelmo::LoginPanelUI>() : nullptr;
  }
  static bool Open(const char* name) { return UI_Manager::GetInstance()->IsWindowExist(name); }
  static bool Click(const engine::Ref<ScriptsCode::UI::UIButton>& button) { return button && button->Click(); }
};

TEST_F(AccountWindowsTest, FacebookSignInShowsTheConfirmationAndTheRows) {
  auto* panel = OpenPanel();
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->deleteBtn->gameObject()->activeSelf());  // signed out: no delete
  EXPECT_FALSE(panel->firestoreId->activeSelf());
  ASSERT_TRUE(Click(panel->FaceBookLoginBtn));
  // No frame has run since the tap, so the fake's answer is still queued and the panel is waiting
  // for it.
  EXPECT_TRUE(panel->IsLoading());
  // The tap itself asks for a refresh of the game once all cloud data is in.
  EXPECT_TRUE(sync().IsRefreshGame_OnGetAllServerData);
  app.Step(3);
  EXPECT_TRUE(Open("LoginSuccessfulPanelUI"));
  app.RunFor(0.5);
  EXPECT_FALSE(panel->IsLoading());  // the pass is over
  EXPECT_TRUE(panel->faceBookLoginState.front()->activeSelf());
  EXPECT_FALSE(panel->faceBookOffState.front()->activeSelf());
  EXPECT_TRUE(panel->deleteBtn->gameObject()->activeSelf());
  // Usable as well as visible, because the Firebase link succeeded.
  EXPECT_TRUE(panel->deleteBtn->interactable());
}

TEST_F(AccountWindowsTest, TheButtonsStayLockedForTwoSeconds) {
  auto* panel = OpenPanel();
  fake->answerLogins = false;  // an unanswered sign-in leaves the indicator up
  ASSERT_TRUE(Click(panel->GoogleLoginBtn));
  // One tap locks both sign-in buttons, not just the one pressed.
  EXPECT_FALSE(Click(panel->FaceBookLoginBtn));
  app.RunFor(1.5);
  EXPECT_FALSE(Click(panel->GoogleLoginBtn));
  EXPECT_EQ(Calls("loginPlayGames"), 1);
  // 1.5 + 0.6 = 2.1 s since the tap: the two-second lock is over, while the indicator, which has
  // its own timing, stays.
  app.RunFor(0.6);
  EXPECT_TRUE(panel->FaceBookLoginBtn->isAbleToUse);
  EXPECT_TRUE(panel->IsLoading());
  // Play Games hides it after the server time-out and a little more.
  app.RunFor(18);
  EXPECT_FALSE(panel->IsLoading());
}

TEST_F(AccountWindowsTest, TheOtherPlatformSwitchesAtOnceTheSameOneAsksFirst) {
  auto* panel = OpenPanel();
  ASSERT_TRUE(Click(panel->GoogleLoginBtn));
  // Longer than the two-second lock, so the next tap is accepted.
  app.RunFor(2.5);
  ASSERT_EQ(login().CurLoginedType(), EPlatform::PlayGames);
  ASSERT_TRUE(Click(panel->FaceBookLoginBtn));  // no confirmation
  EXPECT_FALSE(Open("LogOffPanelUI"));
  // The switch signs the old platform out as part of the same tap.
  EXPECT_EQ(Calls("logoutPlayGames"), 1);
  app.RunFor(2.5);
  EXPECT_EQ(login().CurLoginedType(), EPlatform::FaceBook);
  ASSERT_TRUE(Click(panel->FaceBookLoginBtn));  // the same one: asks
  app.Step(2);
  auto* logoff = UI_Manager::GetInstance()->GetWindow<Zelmo::LogOffPanelUI>("LogOffPanelUI");
  ASSERT_TRUE(logoff);
  app.RunFor(0.5);
  EXPECT_TRUE(logoff->faceBookState.front()->activeSelf());
  EXPECT_FALSE(logoff->GoogleState.front()->activeSelf());
  ASSERT_TRUE(Click(logoff->ConfirmBtn));
  // The sign-out is complete when Click returns: the state and the panel below have changed with
  // no frame run. The confirmation window itself gets half a second to go.
  EXPECT_EQ(login().CurLoginedType(), EPlatform::None);
  EXPECT_TRUE(panel->faceBookOffState.front()->activeSelf());
  EXPECT_FALSE(panel->deleteBtn->gameObject()->activeSelf());
  app.RunFor(0.5);
  EXPECT_FALSE(Open("LogOffPanelUI"));
  EXPECT_EQ(SavedFile()["PlayData"]["LoginType"], 0);
}

TEST_F(AccountWindowsTest, DeleteIsDisabledWhileTheCloudIsUnlinked) {
  // The platform sign-in still succeeds; just the link fails. The delete button's visibility
  // follows the sign-in and its use follows the link.
  fake->firebaseSucceeds = false;
  auto* panel = OpenPanel();
  ASSERT_TRUE(Click(panel->FaceBookLoginBtn));
  app.RunFor(1);
  EXPECT_TRUE(panel->deleteBtn->gameObject()->activeSelf());
  EXPECT_FALSE(panel->deleteBtn->interactable());
}

TEST_F(AccountWindowsTest, WithoutANetworkTheButtonsOnlyToast) {
  // The services are shared state, so the old ones are kept and put back at the end. The toast
  // function holds a reference to the local toasts and must not stay installed after the test
  // returns.
  const auto old = GameUtil::GetServices();
  std::vector<std::string> toasts;
  GameUtil::SetServices({[] { return false; }, [] { return std::string("NoNetwork"); },
                         [&](const std::string&, const std::string& key) { toasts.push_back(key); }});
  auto* panel = OpenPanel();
  EXPECT_TRUE(Click(panel->FaceBookLoginBtn));
  EXPECT_FALSE(panel->IsLoading());
  EXPECT_TRUE(panel->GoogleLoginBtn->isAbleToUse);  // no lock either
  // Called directly because the button is hidden while signed out.
  panel->OnDeleteBtnClick();
  // One toast from the sign-in tap and one from the delete.
  EXPECT_EQ(toasts.size(), 2u);
  EXPECT_EQ(Calls("logInFacebook") + Calls("isFacebookLoggedIn") + Calls("deleteCloudData"), 0);
  GameUtil::SetServices(old);
}

TEST_F(AccountWindowsTest, ClosingTheWindowDropsAPassStillRunning) {
  // Three of the four reads answer, which keeps the pass open until the window is closed.
  fake->holdReads = {"CardData"};
  auto* panel = OpenPanel();
  ASSERT_TRUE(Click(panel->FaceBookLoginBtn));
  app.Step(4);
  ASSERT_TRUE(sync().IsReceivingServerData());
  ASSERT_TRUE(Click(panel->CloseBtnBtn));
  EXPECT_FALSE(sync().IsReceivingServerData());
  EXPECT_FALSE(sync().IsRefreshGame_OnGetAllServerData);
  app.RunFor(1);
  EXPECT_FALSE(Open("LoginPanelUI"));
  // 25 s outlasts the time limit of about 20 s, so a timer left running would have sent message 80
  // by now.
  app.RunFor(25);  // no time-out, nothing touches the destroyed window
  EXPECT_FALSE(Heard("80"));
  EXPECT_TRUE(app.log().Errors().empty() ||
              app.log().Errors().front().find("Firebase") == std::string::npos);
}

class ReviewTest : public AccountFixture {
protected:
  Zelmo::ReviewUI* OpenReview() {
    auto* go = UI_Manager::GetInstance()->CreateAndAddWindowObject(Zelmo::ReviewUI::NAME, "PopupUI",
                                                                   UI_Manager::UIAddType::eSuperposition, "");
    auto* window = go ? go->GetComponent<Zelmo::ReviewUI>() : nullptr;
    // The callback is given before the frames below run. The counter lives in the fixture, so it
    // can still be read after the window is gone.
    if (window) window->InitWithData([this] { ++closed; });
    app.RunFor(0.3);
    return window;
  }
  // Indexes start at 0: star 3 is image 2.
  static bool Lit(const Zelmo::ReviewUI& ui, int i) { return ui.starImages[i]->activeSelf(); }
  int closed = 0;
};

TEST_F(ReviewTest, ThreeStarsThenFiveRateOnceAfterThePause) {
  auto* review = OpenReview();
  ASSERT_TRUE(review);
  review->OnClickStarBtn(3);
  // Three stars already mark the player as having answered, though they do not call rate.
  EXPECT_TRUE(root().userStoreData->IsReviewed);
  EXPECT_TRUE(Lit(*review, 2));
  EXPECT_FALSE(Lit(*review, 3));
  EXPECT_TRUE(review->emoImages[2]->activeSelf());
  EXPECT_EQ(Calls("rate"), 0);
  review->OnClickStarBtn(5);
  EXPECT_TRUE(Lit(*review, 4));
  EXPECT_TRUE(review->isLock);
  // The pause ends between 0.3 s, where rate has not been called, and 0.3 + 0.4 = 0.7 s, where it
  // has been called once and the window has reported its close.
  app.RunFor(0.3);
  review->OnClickStarBtn(1);  // within the pause: ignored
  EXPECT_TRUE(Lit(*review, 4));
  EXPECT_EQ(Calls("rate"), 0);
  app.RunFor(0.4);
  EXPECT_EQ(Calls("rate"), 1);
  EXPECT_EQ(closed, 1);
  app.Step(2);
  EXPECT_FALSE(UI_Manager::GetInstance()->IsWindowExist("ReviewUI"));
  EXPECT_EQ(closed, 1);
}

TEST_F(ReviewTest, ClosingWithoutAChoiceLeavesThePlayerUnansweredAndLeadsOnOnce) {
  auto* review = OpenReview();
  ASSERT_TRUE(review);
  ASSERT_TRUE(review->Btn_Close->Click());
  // No frame has run since the first close, so the window object still exists for this second
  // call.
  review->CloseUI();  // a second close
  app.Step(2);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(root().userStoreData->IsReviewed);
  EXPECT_EQ(Calls("rate"), 0);
}

TEST_F(ReviewTest, CloseDuringThePauseLeadsOnOnceAndRatesNothing) {
  auto* review = OpenReview();
  review->OnClickStarBtn(5);
  review->CloseUI();
  // One second outlasts the pause, so a rating still pending would have shown up.
  app.RunFor(1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Calls("rate"), 0);
}

// Each window opened directly, for a look at 1080 x 1920 (the pictures stay
// in the test's working folder, account_shots/).
TEST_F(AccountWindowsTest, ScreenshotsOfEachWindow) {
  const auto dir = std::filesystem::current_path() / "account_shots";
  std::filesystem::create_directories(dir);
  std::string error;
  OpenPanel();
  EXPECT_TRUE(engine::Screenshot::Capture((dir / "login_panel.png").string(), &error)) << error;
  auto* panel = UI_Manager::GetInstance()->GetWindow<Zelmo::LoginPanelUI>("LoginPanelUI");
  // Shows the indicator without a sign-in, so no answer can hide it before the picture.
  panel->SetLoadingState(true);
  app.Step(2);
  EXPECT_TRUE(engine::Screenshot::Capture((dir / "login_loading.png").string(), &error)) << error;
  panel->SetLoadingState(false);
  login().LoginPlatform(EPlatform::FaceBook);  // the next two show the signed-in platform
  app.Step(20);
  // Takes away any confirmation the sign-in opened along with the old panel, so the fresh panel is
  // shown alone.
  ZelmoCoreEx::UI_Manager::GetInstance()->RemoveAllWindowByLayerName("TopUI");
  app.Step(2);
  OpenPanel();
  for (const char* name : {"LoginSuccessfulPanelUI", "LogOffPanelUI", "ReviewUI"}) {
    const bool review = std::string(name) == "ReviewUI";
    if (review) UI_Manager::GetInstance()->RemoveAllWindowByLayerName("TopUI");  // it sits below them
    UI_Manager::GetInstance()->CreateAndAddWindowObject(name, review ? "PopupUI" : "TopUI",
                                                        UI_Manager::UIAddType::eSuperposition, "");
    app.RunFor(0.5);
    EXPECT_TRUE(engine::Screenshot::Capture((dir / (std::string(name) + ".png")).string(), &error)) << error;
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "ReviewUI.png"));
}

}  // namespace
}  // namespace accounttest
