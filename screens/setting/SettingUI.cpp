/*
 * Builds and runs the settings window, whose rows depend on the opener, the configuration and the
 * game state. Init binds the buttons, loads the links, settles which groups are visible and then
 * calls Refresh, which sets the remaining parts and has LayoutCard stack whatever is active;
 * visibility must therefore be settled before the layout. Clicks change the setting through
 * settingManager and redraw from it. The opener has to pass its data before Init for it to count,
 * since Init reads from_UI. A changed hidden-layer setting reaches the board after the window
 * closes.
 */
#include "screens/setting/SettingUI.h"

#include <algorithm>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Tween.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/save/GameSettingManager.h"
#include "game/state/GameManager.h"
#include "puzzle/board/PipeManager.h"
#include "runtime/audio/SoundManager.h"
#include "runtime/config/ConfigAsset.h"
#include "screens/GameUIHelper.h"
#include "screens/ScreenData.h"
#include "screens/levelquit/LevelQuitUI.h"
#include "screens/setting/SafeUrl.h"
#include "screens/setting/SettingLinksConfig.h"
#include "services/ab/GameABTestManager.h"
#include "services/analytics/LogServer.h"
#include "services/sdk/RemoteConfigHelper.h"
#include "ui/art/Art.h"
#include "ui/components/TeachFingerNewController.h"
#include "ui/framework/UI_Manager.h"

namespace Zelmo {

using ScriptsCode::LogServer;
using ScriptsCode::UI::EUIPanelName;
using ZelmoCoreEx::UI_Manager;

namespace {

constexpr const char* kLoginPanelUI = "LoginPanelUI";

// Layout parts are optional throughout this window; a missing one is skipped.
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

// Switches the wrapper around the button, or the button itself if it has no parent. LayoutCard
// tests the same wrappers to learn whether a link is shown.
void SetParentShown(const engine::Ref<engine::Button>& button, bool shown) {
  if (!button) return;
  auto* parent = button->transform()->parent();
  (parent ? parent->gameObject() : button->gameObject())->SetActive(shown);
}

}  // namespace

void SettingUI::InitPanelData(EUIPanelName from, std::function<void()> backGameAction) {
  from_UI = from;
  BackGameAction = std::move(backGameAction);
}

void SettingUI::Init() {
  UI_WindowBase::Init();
  engine::Ref<SettingUI> self(this);
  // Each handler keeps its own copy of the window handle and tests it at click time, because it
  // outlives this call. The local lambda can take self by reference, as it ends with Init.
  auto bind = [&self](const engine::Ref<engine::Button>& button, std::function<void(SettingUI&)> action) {
    if (!button) return;
    button->onClick.Add([self, action] {
      if (self) action(*self.get());
    });
  };
  bind(Btn_Close, [](SettingUI& ui) { ui.Close(true); });
  bind(Btn_Music, [](SettingUI& ui) { ui.OnClickMusic(); });
  bind(Btn_Sound, [](SettingUI& ui) { ui.OnClickSound(); });
  bind(Btn_Vibration, [](SettingUI& ui) { ui.OnClickVibration(); });
  if (Btn_MarkWater) {
    Btn_MarkWater->toggleEvent.Add([self](bool isOn) {
      if (self) self->OnMarkWaterToggle(isOn);
    });
  }
  // The click is traced even when there is no configuration. A missing url becomes an empty
  // string, which OpenAllowedUrl refuses with a log line.
  bind(Btn_Skip, [](SettingUI& ui) {
    LogServer::TraceButtonClick("showSkip");
    if (ui._skipConfig) OpenAllowedUrl(ui._skipConfig->url.value_or(""), ui.allowedUrlHosts, "banner");
  });
  // The address is read from the window at click time, so it may be bound here before the
  // configuration below has filled it in.
  bind(Btn_Terms, [](SettingUI& ui) { OpenAllowedUrl(ui.url_Terms, ui.allowedUrlHosts, "terms"); });
  bind(Btn_Privacy, [](SettingUI& ui) { OpenAllowedUrl(ui.url_Privacy, ui.allowedUrlHosts, "privacy"); });
  bind(Btn_Restart, [](SettingUI& ui) { ui.OnClickRestart(); });
  bind(Btn_Back, [](SettingUI& ui) { ui.OnClickBack(); });
  bind(Btn_Login, [](SettingUI& ui) {
    // The account window by its class name, without data.
    UI_Manager::GetInstance()->CreateAndAddWindowObject(kLoginPanelUI, "TopUI", UI_Manager::UIAddType::eSuperposition,
                                                        "");
    ui.Close(true);
  });
  if (auto strategy = Zelmo::RemoteConfigs::RemoteConfigHelper::Instance()->GetStrategyConfig()) _skipConfig = *strategy;
  // The addresses are the publisher's: configuration, read at every opening.
  if (auto links = runtime::LoadConfigOrDefault<SettingLinksConfig>(SettingLinksConfig::kPath)) {
    url_Terms = links->url_Terms;
    url_Privacy = links->url_Privacy;
    // Replaces the host list instead of adding to it: a host left out of the configuration can no
    // longer be opened from this window.
    allowedUrlHosts = links->allowedUrlHosts;
  }
  // Taken before the hidden-layer state and Refresh below, which both read the settings through
  // it.
  settingManager = GameManager::Instance()->GameSettingManager.get();

  // Home shows login and both links, a level shows login and the home button, and another opener
  // gets none of these.
  const bool fromHome = from_UI == EUIPanelName::MainUI;
  const bool fromLevel = from_UI == EUIPanelName::GameUI;
  SetShown(LoginRoot, fromHome || fromLevel);
  SetParentShown(Btn_Privacy, fromHome);
  SetParentShown(Btn_Terms, fromHome);
  if (Btn_Back) Btn_Back->gameObject()->SetActive(fromLevel);
  // Kept in a field so that OnClose judges by what this opening showed and does not ask the test
  // again.
  markWaterShown_ = Brantle::GameABTestManager::Instance()->IsSettingUIShowMarkWaterBtn();
  SetShown(MainGroup2, markWaterShown_);
  if (markWaterShown_) {
    // The value at opening, which OnClose compares with the final one: switching twice counts as
    // no change.
    _cacheClearMarkWater = settingManager && settingManager->IsMarkWaterSettingOn();
    ShowMarkWater(_cacheClearMarkWater);
  }
  Refresh();
  if (enter_Animation) enter_Animation->Play();
}

// The images are cross-outs, so they show while a setting is off. Without a settings manager all
// three read as off.
void SettingUI::Refresh() {
  const bool music = settingManager && settingManager->IsMusicSettingOn();
  const bool sound = settingManager && settingManager->IsAudioSettingOn();
  const bool vibrate = settingManager && settingManager->IsVibrateSettingOn();
  SetShown(Image_Musicclose, !music);
  SetShown(Image_SoundClose, !sound);
  SetShown(Image_VibratioClose, !vibrate);
  SetShown(SkipBanner, _skipConfig && _skipConfig->isShowSkip == 1);
  // Needs the banner's visibility from the line above, and must come before the finger is placed
  // because it moves the restart button.
  LayoutCard();
  const bool dead = GameManager::Instance()->GameState == GameStatus::Dead;
  SetShown(_fingerController, dead);
  if (dead && _fingerController && Btn_Restart) {
    // The button may just have been moved, so the canvases are brought up to date before its world
    // position is read.
    engine::Canvas::ForceUpdateCanvases();
    _fingerController->transform()->SetPosition(Btn_Restart->transform()->position());
  }
}

// Works in two passes over the same rows: the first adds up the height of the visible ones, the
// second places them from the top down. With music, sound, vibration, restart, login and links,
// the rows take 800 and their gaps 156; with the fixed 214 the card becomes 1170 high.
void SettingUI::LayoutCard() {
  if (!Btn_Close) return;
  engine::Transform* cardTransform = Btn_Close->transform()->parent();
  if (!cardTransform) return;
  engine::GameObject* card = cardTransform->gameObject();
  // Yields null for a missing button or parent, which shown() then counts as hidden.
  auto parentOf = [](const engine::Ref<engine::Button>& b) -> engine::GameObject* {
    if (!b) return nullptr;
    engine::Transform* t = b->transform()->parent();
    return t ? t->gameObject() : nullptr;
  };
  auto shown = [](engine::GameObject* go) { return go && go->activeSelf(); };
  // What an opening shows depends on its opener and its settings: the rows
  // close up, so no opening leaves a hole in the card.
  struct Row {
    // May be null. Such a row is skipped as hidden, except the restart row, which is handled
    // without touching this pointer.
    engine::GameObject* go;
    float height;
    bool restart = false;  // the restart and home buttons' row, which has no object of its own
  };
  engine::GameObject* links = Btn_Terms ? parentOf(Btn_Terms) : nullptr;
  // One level further up, from the terms button's own wrapper to the node that holds both links.
  if (links && links->transform()->parent()) links = links->transform()->parent()->gameObject();
  const bool back = Btn_Back && Btn_Back->gameObject()->activeSelf();
  const bool linksShown = shown(parentOf(Btn_Terms)) || shown(parentOf(Btn_Privacy));
  std::vector<Row> rows = {{parentOf(Btn_Music), 150}, {parentOf(Btn_Sound), 150}, {parentOf(Btn_Vibration), 150},
                           {MainGroup2.get(), 150},     {nullptr, 140, true},      {LoginRoot.get(), 110}};
  // The shared node stays active even when both wrappers are hidden, so its own flag would leave
  // an empty row; the wrappers decide instead.
  if (links && linksShown) rows.push_back({links, 100});
  rows.push_back({SkipBanner.get(), 110});
  constexpr float kTitle = 170, kGap = 26, kBottom = 70;
  // Each row below adds its height and one gap, but n rows have n - 1 gaps between them, so one
  // gap is taken off beforehand.
  float height = kTitle + kBottom - kGap;
  for (const Row& r : rows)
    if (r.restart || shown(r.go)) height += r.height + kGap;
  // Below 700 the card stops shrinking; rows still start at the top, so the spare space falls at
  // the bottom.
  const float cardHeight = std::max(height, 700.f);
  // Heights count from the card's centre. For a 1170 card y starts at 585 - 170 = 415, so the
  // first 150 row is centred at 340 and the next one starts at 415 - 176 = 239.
  float y = cardHeight / 2 - kTitle;
  for (const Row& r : rows) {
    // Must skip exactly the rows the measuring loop left out, or the stack and the card's height
    // disagree.
    if (!r.restart && !shown(r.go)) continue;
    const float centre = y - r.height / 2;
    if (!r.restart) {
      // Changes the height alone; each row keeps the x it was built with.
      r.go->rectTransform()->SetAnchoredPosition({r.go->rectTransform()->anchoredPosition().x, centre});
    } else {
      // Restart beside Home in a level, alone and centred elsewhere.
      if (Btn_Restart) Btn_Restart->rectTransform()->SetAnchoredPosition({back ? -190.f : 0.f, centre});
      if (Btn_Back) Btn_Back->rectTransform()->SetAnchoredPosition({190, centre});
    }
    y -= r.height + kGap;
  }
  card->rectTransform()->SetSizeDelta({card->rectTransform()->sizeDelta().x, cardHeight});
  if (engine::GameObject* ribbon = card->Find("Ribbon"))
    ribbon->rectTransform()->SetAnchoredPosition({0, cardHeight / 2 - 20});
  // Ribbon and close button hang from the top edge and follow each new height. At the template's
  // 1320 this gives 660 - 60 = 600, where the button was built.
  Btn_Close->rectTransform()->SetAnchoredPosition({380, cardHeight / 2 - 60});
}

// With a toggle component the two images are left to it, as the template hands it both nodes;
// without one they are switched directly.
void SettingUI::ShowMarkWater(bool isOn) {
  markWaterOn_ = isOn;
  if (Btn_MarkWater) {
    Btn_MarkWater->SetToggleActive(isOn);
  } else {
    SetShown(Img_On, isOn);
    SetShown(Img_Off, !isOn);
  }
}

void SettingUI::OnClickMusic() {
  if (!settingManager) return;
  // Passes the value from before the switch: music that is on now is about to go off, so true
  // means mute. Calling this after SwitchMusicStatus would invert it.
  ZelmoCoreEx::Sound::SoundManager::GetInstance()->SetMusicMute(settingManager->IsMusicSettingOn());
  settingManager->SwitchMusicStatus();
  SetShown(Image_Musicclose, !settingManager->IsMusicSettingOn());
}

void SettingUI::OnClickSound() {
  if (!settingManager) return;
  // As with the music, the old value is the new mute state, so this has to precede the switch.
  ZelmoCoreEx::Sound::SoundManager::GetInstance()->SetSoundMute(settingManager->IsAudioSettingOn());
  settingManager->SwitchAudioStatus();
  SetShown(Image_SoundClose, !settingManager->IsAudioSettingOn());
}

void SettingUI::OnClickVibration() {
  if (!settingManager) return;
  settingManager->SwitchVibrateStatus();
  SetShown(Image_VibratioClose, !settingManager->IsVibrateSettingOn());
}

void SettingUI::OnMarkWaterToggle(bool isOn) {
  LogServer::TraceButtonClick("bottleSwitch");
  // Flips the stored setting instead of writing isOn, so toggle and setting must start out equal;
  // Init sees to that through ShowMarkWater. The board is left alone until OnClose.
  if (settingManager) settingManager->SwitchMarkWaterStatus();
  ShowMarkWater(isOn);
}

void SettingUI::OnToggleChanged(bool isOn) {
  SetShown(Img_On, true);
  SetShown(Img_Off, true);
  (void)isOn;
}

void SettingUI::OnClickRestart() {
  ScriptsCode::Manager::GameUIHelper::Instance()->ShowLevelRestartConfirmWindow();
  SetShown(_fingerController, false);
  LogServer::TraceButtonClick("settingrestart");
  Close(true);
}

void SettingUI::OnClickBack() {
  // On a won level the click does nothing at all, not even a trace.
  if (GameManager::Instance()->GameState == GameStatus::Won) return;
  // Copied before Close, which may take the window and its members with it. From there on the
  // method uses this local alone.
  auto back = BackGameAction;
  Close(true);
  if (auto* dialog = UI_Manager::GetInstance()->CreateAndAddWindowByName<LevelQuitUI>(
          LevelQuitUI::NAME, "PopupUI", UI_Manager::UIAddType::eSuperposition)) {
    dialog->InitPanelData(ELevelQuitWindowStyle::None, LevelQuitType::Quit, back);
  }
  LogServer::TraceButtonClick("settinghome");
}

void SettingUI::OnClose() {
  UI_WindowBase::OnClose();
  // The board is refreshed if the row was shown, the setting differs from its value at opening and
  // a level is being played; otherwise there is nothing to redraw.
  if (!markWaterShown_ || !settingManager) return;
  if (settingManager->IsMarkWaterSettingOn() == _cacheClearMarkWater) return;
  if (GameManager::Instance()->GameState != GameStatus::Playing) return;
  // Captures nothing from the window, which may be gone when the delay ends. The board is looked
  // up at that moment, and a missing one or one of another type makes the cast null.
  engine::TweenManager::DelayedCall(0.2f, [] {
    GameBoardRef board = GameManager::FindBoard();
    // The board manager's own refresh: it applies the setting and redraws the pipes.
    if (auto* pipes = dynamic_cast<ScriptsCode::Pipe::PipeManager*>(board.get())) pipes->RefreshPipesMask();
  });
}

// Releases the handles to the layout parts; a part added to the window needs a line here too.
void SettingUI::ClearUIComponents() {
  enter_Animation = {};
  _fingerController = {};
  Btn_Close = {};
  SkipBanner = {};
  Btn_Skip = {};
  Btn_Music = {};
  Image_Musicclose = {};
  Btn_Sound = {};
  Image_SoundClose = {};
  Btn_Vibration = {};
  Image_VibratioClose = {};
  MainGroup2 = {};
  Img_On = {};
  Img_Off = {};
  Btn_MarkWater = {};
  Btn_Terms = {};
  Btn_Privacy = {};
  Btn_Restart = {};
  Btn_Back = {};
  LoginRoot = {};
  Btn_Login = {};
}

namespace {

// One switch row: a caption, a round button with its icon and a cross-out
// image shown while the setting is off.
engine::Button* SwitchRow(engine::GameObject* parent, const std::string& name, const std::string& caption,
                          const std::string& icon, float y, engine::Ref<engine::GameObject>* closedImage) {
  using namespace art;
  auto* row = Node(parent, name + "Row", {0, y}, {760, 150});
  Label(row, "Caption", caption, 52, kInk, {-150, 0}, {420, 100})->SetAlignment(engine::TextAnchor::MiddleLeft);
  // Placed directly in the row, because LayoutCard finds the row as this button's parent.
  auto* button = IconButton(row, name, "btn_blue", icon, {250, 0}, 130);
  auto* closed = Icon(button->gameObject(), "Closed", "icon_close", {0, 4}, {110, 110}, kRed);
  *closedImage = closed->gameObject();
  return button;
}

}  // namespace

void SettingUI::RegisterTemplate() {
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        using namespace art;
        WindowRoot(root, 0.6f, "PopupUI");
        auto* ui = root.AddComponent<SettingUI>();
        // The height and the rows' y values below are starting values; LayoutCard replaces them
        // when the window opens.
        auto* card = Card(&root, screendata::Text("settings_title"), {880, 1320});
        card->rectTransform()->SetAnchoredPosition({0, -60});
        ui->Btn_Close = IconButton(card, "Btn_Close", "btn_red", "icon_close", {380, 600}, 110);
        ui->Btn_Music = SwitchRow(card, "Btn_Music", screendata::Text("settings_music"), "icon_music", 420,
                                  &ui->Image_Musicclose);
        ui->Btn_Sound = SwitchRow(card, "Btn_Sound", screendata::Text("settings_sound"), "icon_sound", 260,
                                  &ui->Image_SoundClose);
        ui->Btn_Vibration = SwitchRow(card, "Btn_Vibration", screendata::Text("settings_vibration"), "icon_vibration",
                                      100, &ui->Image_VibratioClose);
        auto* group = Node(card, "MainGroup2", {0, -60}, {760, 150});
        Label(group, "Caption", screendata::Text("settings_hidden_layers"), 48, kInk, {-150, 0}, {420, 100})
            ->SetAlignment(engine::TextAnchor::MiddleLeft);
        auto* toggle = Node(group, "Btn_MarkWater", {250, 0}, {200, 100});
        Paint(toggle, "bar_bg", kWhite, true);
        auto* markWater = toggle->AddComponent<Brantle::ToggleButton>();
        ui->Btn_MarkWater = markWater;
        auto* on = Node(toggle, "Img_On", {40, 0}, {110, 90});
        Paint(on, "btn_green", kWhite);
        Label(on, "Text", "ON", 36, kWhite, {0, 4}, {110, 80});
        auto* off = Node(toggle, "Img_Off", {-40, 0}, {110, 90});
        Paint(off, "btn_gray", kWhite);
        Label(off, "Text", "OFF", 36, kWhite, {0, 4}, {110, 80});
        ui->MainGroup2 = group;
        ui->Img_On = on;
        ui->Img_Off = off;
        // The toggle gets the same nodes as Img_On and Img_Off, so both ways of showing the state
        // act on one pair.
        markWater->nodeActive = on;
        markWater->nodeDeactive = off;

        ui->Btn_Restart = PillButton(card, "Btn_Restart", "btn_orange", screendata::Text("btn_restart"), {-190, -260},
                                     {330, 140});
        ui->Btn_Back = PillButton(card, "Btn_Back", "btn_red", screendata::Text("btn_home"), {190, -260}, {330, 140});
        // Each link sits in a root of its own, so SetParentShown can hide one without the other
        // and without hiding this shared node.
        auto* links = Node(card, "Links", {0, -440}, {760, 100});
        auto* terms = Node(links, "TermsRoot", {-190, 0}, {330, 100});
        ui->Btn_Terms = PillButton(terms, "Btn_Terms", "btn_gray", screendata::Text("settings_terms"), {0, 0},
                                   {330, 100}, nullptr, 36);
        auto* privacy = Node(links, "PrivacyRoot", {190, 0}, {330, 100});
        ui->Btn_Privacy = PillButton(privacy, "Btn_Privacy", "btn_gray", screendata::Text("settings_privacy"), {0, 0},
                                     {330, 100}, nullptr, 36);
        auto* banner = Node(card, "SkipBanner", {0, -560}, {760, 110});
        ui->SkipBanner = banner;
        ui->Btn_Skip = PillButton(banner, "Btn_Skip", "btn_purple", screendata::Text("settings_more_games"), {0, 0},
                                  {760, 110}, nullptr, 40);
        // Built at the same place as the banner; LayoutCard moves them apart when both are shown.
        auto* login = Node(card, "LoginRoot", {0, -560}, {760, 110});
        ui->LoginRoot = login;
        ui->Btn_Login = PillButton(login, "Btn_Login", "btn_blue", screendata::Text("settings_login"), {0, 0}, {760, 110});
        // The tutorials' clicking finger, shown over the restart button while the level is lost.
        if (auto* finger = TeachFingerNewController::Create(card, TeachFingerNewController::AniType::StaticClick, true,
                                                            0.5f, true)) {
          finger->gameObject()->set_name("_fingerController");
          // Starts hidden; Refresh shows it and moves it to the restart button.
          finger->gameObject()->SetActive(false);
          ui->_fingerController = finger->gameObject();
        }
      },
      true);
}

}  // namespace Zelmo
