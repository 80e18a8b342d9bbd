/*
 * Shows which platform the player is signed in with and starts sign-in, switching, sign-out and
 * deletion through LoginManager. Init subscribes to the login and server data messages; their
 * handlers redraw the rows through UpdateState or raise and drop the loading veil. A click on a
 * row leads to OnLoginBtnClick, which either opens the sign-out window or raises the veil and
 * starts a login. The veil then goes down on a failure, on the end of the server read or, for Play
 * Games, on a timer held in _tween. RemoveEvent must undo each subscription before the window goes
 * away.
 */
#include "screens/account/LoginPanelUI.h"

#include "core/message/MessageHandler.h"
#include "core/util/GameUtil.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/object/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "game/sync/ServerDataManager.h"
#include "runtime/config/GameCommonConfigs.h"
#include "runtime/config/GameConstConfigs.h"
#include "screens/ScreenData.h"
#include "screens/account/LogOffPanelUI.h"
#include "screens/account/LoginSuccessfulPanelUI.h"
#include "services/account/LoginManager.h"
#include "ui/art/Art.h"
#include "ui/components/UIButton.h"
#include "ui/framework/UI_Manager.h"

namespace Zelmo {

using ScriptsCode::Common::GameUtil;
using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;
using ScriptsCode::UI::UIButton;
using ZelmoCoreEx::UI_Manager;

namespace {

// Fetched anew on each use and may be null, so callers test it.
ServerDataManager* Sync() { return GameManager::Instance()->ServerDataManager.get(); }

// Falls back to the default value in GameConstConfigs when the configs are not available.
float ServerTimeOut() {
  auto* hub = GameManager::GameCommonConfigs();
  return hub ? hub->GameConstConfigs->ServerDataTimeOut : GameConstConfigs{}.ServerDataTimeOut;
}

}  // namespace

void LoginPanelUI::Init() {
  UI_WindowBase::Init();
  // Kept so that RemoveEvent can tell whether the manager it subscribed to is still the current
  // one.
  loginManager = GameManager::Instance()->LoginManager.get();
  engine::Ref<LoginPanelUI> self(this);
  // Each click handler keeps its own copy of self, so a click that arrives after the window is
  // gone does nothing. Buttons missing from the template are skipped.
  auto bind = [&self](const engine::Ref<UIButton>& button, void (LoginPanelUI::*action)()) {
    if (!button) return;
    button->onClick.Add([self, action] {
      if (self) (self.get()->*action)();
    });
  };
  bind(CloseBtnBtn, &LoginPanelUI::OnCloseBtnClick);
  bind(FaceBookLoginBtn, &LoginPanelUI::OnFaceBookLoginBtnClick);
  bind(GoogleLoginBtn, &LoginPanelUI::OnGoogleLoginBtnClick);
  bind(deleteBtn, &LoginPanelUI::OnDeleteBtnClick);
  // From here on, each Add needs a Remove with the same handler in RemoveEvent; a new subscription
  // has to be entered in both places.
  if (loginManager) loginManager->OnLoginStateChanged.Add(engine::Delegate<>(this, &LoginPanelUI::UpdateState));
  MessageHandler::Add(MessageType::OnLoginFacebookSuccess, this, &LoginPanelUI::OnLoginFacebookSuccess);
  MessageHandler::Add(MessageType::OnLoginGoogleSuccess, this, &LoginPanelUI::OnLoginGoogleSuccess);
  MessageHandler::Add(MessageType::OnLogOffFacebookSuccess, this, &LoginPanelUI::UpdateState);
  MessageHandler::Add(MessageType::OnLogOffGoogleSuccess, this, &LoginPanelUI::UpdateState);
  MessageHandler::Add(MessageType::OnDeleteUserSuccess, this, &LoginPanelUI::UpdateState);
  MessageHandler::Add(MessageType::OnFireBaseLogSuccess, this, &LoginPanelUI::OnFirebaseLogSuccess);
  MessageHandler::Add(MessageType::OnLoginFailed, this, &LoginPanelUI::OnLoginFailed);
  // Success and failure share a handler, since either one ends the wait.
  MessageHandler::Add(MessageType::OnGetServerAllDataSuccessful, this, &LoginPanelUI::OnGetAllServerDallFinish);
  MessageHandler::Add(MessageType::OnGetServerAllDataFailed, this, &LoginPanelUI::OnGetAllServerDallFinish);
  subscribed_ = true;
  // Comes last, when the manager is set and the handlers are in place.
  OnShow();
}

// Reached from the close button, OnClose and OnDestroy; subscribed_ turns the repeated calls into
// no-ops.
void LoginPanelUI::RemoveEvent() {
  if (!subscribed_) return;
  subscribed_ = false;
  // The stored pointer is only compared, not followed: if the manager was replaced or destroyed
  // meanwhile, there is nothing to remove from it.
  if (auto* login = GameManager::Instance()->LoginManager.get(); login && login == loginManager) {
    login->OnLoginStateChanged.Remove(engine::Delegate<>(this, &LoginPanelUI::UpdateState));
  }
  MessageHandler::Remove(MessageType::OnLoginFacebookSuccess, this, &LoginPanelUI::OnLoginFacebookSuccess);
  MessageHandler::Remove(MessageType::OnLoginGoogleSuccess, this, &LoginPanelUI::OnLoginGoogleSuccess);
  MessageHandler::Remove(MessageType::OnLogOffFacebookSuccess, this, &LoginPanelUI::UpdateState);
  MessageHandler::Remove(MessageType::OnLogOffGoogleSuccess, this, &LoginPanelUI::UpdateState);
  MessageHandler::Remove(MessageType::OnDeleteUserSuccess, this, &LoginPanelUI::UpdateState);
  MessageHandler::Remove(MessageType::OnFireBaseLogSuccess, this, &LoginPanelUI::OnFirebaseLogSuccess);
  MessageHandler::Remove(MessageType::OnLoginFailed, this, &LoginPanelUI::OnLoginFailed);
  MessageHandler::Remove(MessageType::OnGetServerAllDataSuccessful, this, &LoginPanelUI::OnGetAllServerDallFinish);
  MessageHandler::Remove(MessageType::OnGetServerAllDataFailed, this, &LoginPanelUI::OnGetAllServerDallFinish);
}

void LoginPanelUI::OnShow() {
  UpdateState();
  PlayShow();
  SetLoadingState(false);
}

// Redraws everything from the manager's current platform, so it can run at any time and in any
// order. Signed in with Facebook, for example, the Facebook row shows its login parts and the
// Google row its off parts; with None both rows show their off parts.
void LoginPanelUI::UpdateState() {
  const EPlatform t = loginManager ? loginManager->CurLoginedType() : EPlatform::None;
  SetShown(GoogleLoginState, t == EPlatform::PlayGames);
  SetShown(faceBookLoginState, t == EPlatform::FaceBook);
  SetShown(GoogleOffState, t != EPlatform::PlayGames);
  SetShown(faceBookOffState, t != EPlatform::FaceBook);
  // A late state change during the closing animation must not bring the buttons back to life.
  if (FaceBookLoginBtn) FaceBookLoginBtn->SetInteractable(!isClosing);
  if (GoogleLoginBtn) GoogleLoginBtn->SetInteractable(!isClosing);
  if (deleteBtn) {
    deleteBtn->gameObject()->SetActive(t != EPlatform::None);
    std::string documentId;
    // The link is looked up only while signed in. The call needs a string to write to, but only
    // its yes or no is used here: without a link the delete button is visible but disabled.
    const bool linked = loginManager && t != EPlatform::None && loginManager->IsLinkFireStore(documentId);
    deleteBtn->SetInteractable(!isClosing && linked);
  }
  if (firestoreId) firestoreId->SetActive(false);
}

void LoginPanelUI::SetLoadingState(bool isLoading) {
  if (LoadingRoot) LoadingRoot->SetActive(isLoading);
}

bool LoginPanelUI::IsLoading() const { return LoadingRoot && LoadingRoot->activeSelf(); }

// Blocks the given buttons for some seconds against repeated clicks. It uses SetIsAbleToUse, apart
// from the interactable state that UpdateState sets, and keeps Refs because a button may be gone
// when the delay ends.
void LoginPanelUI::LockButtons(const std::vector<UIButton*>& buttons, float seconds) {
  std::vector<engine::Ref<UIButton>> locked;
  for (auto* button : buttons) {
    if (!button) continue;
    button->SetIsAbleToUse(false);
    locked.emplace_back(button);
  }
  // Tied to the window: the unlock never touches a destroyed one.
  engine::TweenManager::DelayedCall(seconds, [locked] {
    for (const auto& button : locked) {
      if (button) button->SetIsAbleToUse(true);
    }
  }, true)->SetLink(gameObject());
}

// Dropping the pointer after the kill lets this be called again, or with no timer running, without
// effect.
void LoginPanelUI::KillTween() {
  if (_tween) _tween->Kill();
  _tween.reset();
}

void LoginPanelUI::OnLoginBtnClick(EPlatform platform) {
  // Forgets what an earlier read recorded, even if this click goes no further.
  if (auto* sync = Sync()) sync->ClearRecordData();
  if (GameUtil::TryShowNoNetworkTips()) return;
  if (!loginManager) return;
  const EPlatform other = platform == EPlatform::FaceBook ? EPlatform::PlayGames : EPlatform::FaceBook;
  const EPlatform t = loginManager->CurLoginedType();
  // Signed in with Facebook, a click on the Google row signs out of Facebook here and goes on
  // below to log in with Play Games.
  if (t == other) {
    // Switching accounts: no confirmation.
    loginManager->LogoutPlatform(other);
  } else if (t == platform) {
    // A click on the row already signed in means sign out. The window asks first, and the return
    // below keeps the veil and the login from starting.
    if (auto* window = UI_Manager::GetInstance()->CreateAndAddWindowByName<LogOffPanelUI>(
            LogOffPanelUI::NAME, "TopUI", UI_Manager::UIAddType::eSuperposition)) {
      auto param = std::make_shared<LogOffPanelUIParam>();
      param->LoginPlatform = platform;
      window->InitOnOpen({param});
    }
    return;
  }
  // Set before the login starts, so it is already in place when the server data arrives.
  if (auto* sync = Sync()) sync->IsRefreshGame_OnGetAllServerData = true;
  // Raised before the login call: a login that fails at once lowers the veil in OnLoginFailed, and
  // raising it afterwards would leave it up.
  SetLoadingState(true);
  loginManager->LoginPlatform(platform);
  // The login may have closed nothing, but guard anyway: this window may be gone.
  LockButtons({FaceBookLoginBtn.get(), GoogleLoginBtn.get(), deleteBtn.get()}, kLoginLockSeconds);
  // Only Play Games gets a timer that lowers the veil without an answer.
  if (platform != EPlatform::PlayGames) return;
  // A timer left from an earlier attempt would lower the veil of this one too soon.
  KillTween();
  engine::Ref<LoginPanelUI> self(this);
  // The extra 0.1 s lets the server timeout pass first: a timeout of 10 s lowers the veil after
  // 10.1 s.
  _tween = engine::TweenManager::DelayedCall(ServerTimeOut() + 0.1f, [self] {
    if (self) self->SetLoadingState(false);
  }, true);
  _tween->SetLink(gameObject());
}

void LoginPanelUI::OnFaceBookLoginBtnClick() { OnLoginBtnClick(EPlatform::FaceBook); }

void LoginPanelUI::OnGoogleLoginBtnClick() { OnLoginBtnClick(EPlatform::PlayGames); }

void LoginPanelUI::OnDeleteBtnClick() {
  if (GameUtil::TryShowNoNetworkTips()) return;
  if (loginManager) loginManager->DeleteFirestore(nullptr);
  // The button stays locked for 3 s whatever the outcome; the rows are redrawn when
  // OnDeleteUserSuccess arrives.
  LockButtons({deleteBtn.get()}, kDeleteLockSeconds);
}

void LoginPanelUI::OnCloseBtnClick() {
  if (isClosing) return;
  engine::Ref<LoginPanelUI> self(this);
  // The subscriptions go before the card shrinks, so messages arriving during the animation no
  // longer change the rows or open another window.
  CloseUI([self] {
    if (!self) return;
    self->RemoveEvent();
    // A read still running is dropped with the window.
    if (auto* sync = Sync()) sync->ClearRecordData();
  });
}

// The success window is given no platform; it asks LoginManager itself. The veil is left as it is.
void LoginPanelUI::OnLoginFacebookSuccess() {
  UpdateState();
  UI_Manager::GetInstance()->CreateAndAddWindowObject(LoginSuccessfulPanelUI::NAME, "TopUI",
                                                      UI_Manager::UIAddType::eSuperposition, "");
}

void LoginPanelUI::OnLoginGoogleSuccess() {
  UpdateState();
  UI_Manager::GetInstance()->CreateAndAddWindowObject(LoginSuccessfulPanelUI::NAME, "TopUI",
                                                      UI_Manager::UIAddType::eSuperposition, "");
  // The login has answered, so the timer must not lower the veil while the server data is still
  // being read.
  KillTween();
}

// Raises the veil for the server read that follows; OnGetAllServerDallFinish lowers it. The id
// passed in is not used.
void LoginPanelUI::OnFirebaseLogSuccess(std::string) {
  UpdateState();
  SetLoadingState(true);
}

void LoginPanelUI::OnGetAllServerDallFinish() { SetLoadingState(false); }

void LoginPanelUI::OnLoginFailed(EPlatform platform) {
  engine::Debug::LogWarning(engine::Format(">>>>>>OnLoginFailed  第三方登录失败。platform = {0}", platform));
  SetLoadingState(false);
  // A failed Facebook login leaves the timer alone, as only Play Games starts one.
  if (platform == EPlatform::PlayGames) KillTween();
}

// Also covers a close that did not come from the close button. Setting isClosing makes any later
// CloseUI call return at once.
void LoginPanelUI::OnClose() {
  KillTween();
  isClosing = true;
  RemoveEvent();
}

// Repeats the clean-up for a window destroyed without OnClose, and does it before the base class
// tears down.
void LoginPanelUI::OnDestroy() {
  KillTween();
  RemoveEvent();
  UI_WindowBase::OnDestroy();
}

namespace {

// One platform row: its mark, name, state line and button, with the parts
// shown while signed in and while signed off.
void MakeRow(engine::GameObject* card, EPlatform platform, float y, LoginPanelUI& ui) {
  // This flag picks the names, texts and target fields, so both rows share one layout.
  const bool facebook = platform == EPlatform::FaceBook;
  auto* row = art::Node(card, facebook ? "FacebookRow" : "GoogleRow", {0, y}, {780, 200});
  art::Paint(row, "card", art::kWhite);
  AccountWindow::Badge(row, platform, {-300, 0}, 136);
  auto* name = art::FitLabel(row, "Name", screendata::Text(facebook ? "login_facebook" : "login_play_games"),
                                       46, art::kInk, {-55, 34}, {340, 70});
  name->SetAlignment(engine::TextAnchor::MiddleLeft);
  // Shares its position with the "LoginState" label below; UpdateState shows one of the two.
  auto* off = art::Label(row, "OffState", screendata::Text("login_not_connected"), 36, {0.5f, 0.55f, 0.62f, 1},
                         {-55, -36}, {340, 56});
  off->SetAlignment(engine::TextAnchor::MiddleLeft);
  auto* on = art::Label(row, "LoginState", screendata::Text("login_connected"), 36, {0.16f, 0.6f, 0.3f, 1}, {-55, -36},
                        {340, 56});
  on->SetAlignment(engine::TextAnchor::MiddleLeft);
  auto* button = art::UIPillButton(row, facebook ? "FaceBookLoginBtn" : "GoogleLoginBtn", "btn_blue", "",
                                   {240, 0}, {250, 120});
  button->clickGapTime = 0.3f;
  auto* connect = art::Label(button->gameObject(), "Connect", screendata::Text("login_connect"), 40, art::kWhite,
                             {0, 4}, {240, 110});
  // As large as the button and a child of it, so it turns the blue button grey while signed in,
  // and clicks still lead to the same handler.
  auto* signOut = art::Picture(button->gameObject(), "SignOut", art::Sprite("btn_gray"), {0, 0}, {250, 120});
  art::Label(signOut->gameObject(), "Text", screendata::Text("login_sign_out"), 40, art::kWhite, {0, 4}, {240, 110});
  auto& loginState = facebook ? ui.faceBookLoginState : ui.GoogleLoginState;
  auto& offState = facebook ? ui.faceBookOffState : ui.GoogleOffState;
  // Each list pairs the state line with the matching face of the button, so they change together.
  // Nothing is hidden here; the first UpdateState does that.
  loginState = {on->gameObject(), signOut->gameObject()};
  offState = {off->gameObject(), connect->gameObject()};
  (facebook ? ui.FaceBookLoginBtn : ui.GoogleLoginBtn) = button;
}

// The loading indicator: a veil over the rows with a turning ring of dots.
// It stays below the title so the close button is never covered.
engine::GameObject* MakeLoading(engine::GameObject* card) {
  // Centred at -122 and 680 high, it reaches from -462 to 218: over both rows and the delete
  // button, but well below the close button at 474.
  auto* veil = art::Picture(card, "LoadingRoot", art::Sprite("card"), {0, -122}, {820, 680},
                            {1, 1, 1, 0.92f}, true);
  auto* spinner = art::Picture(veil->gameObject(), "Spinner", art::AtlasSprite(AccountWindow::kAtlas, "icon_loading"),
                               {0, 60}, {160, 160});
  auto* animation = spinner->gameObject()->AddComponent<engine::Animation>();
  auto clip = std::make_shared<engine::AnimationClip>("Spin");
  // One full turn in 1.2 s. The angle at -360 looks the same as at 0, so the loop has no visible
  // jump.
  clip->SetCurve("", "localEulerAngles.z", engine::AnimationCurve::Linear(0, 0, 1.2f, -360));
  animation->AddClip(clip, "Spin");
  animation->clip = clip;
  animation->playAutomatically = true;
  // The state is looked up by clip name, so the clip has to be added first.
  animation->GetState("Spin")->wrapMode = engine::WrapMode::Loop;
  art::Label(veil->gameObject(), "Text", screendata::Text("login_loading"), 44, art::kInk, {0, -100}, {700, 80});
  veil->gameObject()->SetActive(false);
  return veil->gameObject();
}

}  // namespace

void LoginPanelUI::RegisterTemplate() {
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        auto* ui = root.AddComponent<LoginPanelUI>();
        auto frame = MakeFrame(root, *ui, screendata::Text("login_title"), {880, 1060});
        ui->CloseBtnBtn = frame.close;
        auto* card = frame.card;
        art::FitLabel(card, "Info", screendata::Text("login_info"), 42, art::kInk, {0, 300}, {760, 170});
        // Rows 200 high at 100 and -130 leave a gap of 30 between them.
        MakeRow(card, EPlatform::FaceBook, 100, *ui);
        MakeRow(card, EPlatform::PlayGames, -130, *ui);
        ui->deleteBtn = art::UIPillButton(card, "deleteBtn", "btn_red", screendata::Text("login_delete"), {0, -365},
                                          {620, 130}, nullptr, 44);
        auto* id = art::Label(card, "firestoreId", "", 28, art::kInk, {0, -480}, {760, 50});
        id->gameObject()->SetActive(false);
        ui->firestoreId = id->gameObject();
        // Built after the rows and the delete button so that it draws over them.
        ui->LoadingRoot = MakeLoading(card);
        // The close button draws above everything on the card.
        frame.close->transform()->SetAsLastSibling();
      },
      true);
}

}  // namespace Zelmo
