/*
 * Gathers screen-level operations in one shared helper. Most methods open, find or close a window
 * by name through UI_Manager, while others hand the work to FlyEffects, the game sounds or the
 * advertisement popups. Window pointers that are used further are tested first, so an operation on
 * a window that is not there does nothing. The one state kept between calls is the touch-shield
 * canvas, which ShieldToushes builds on first use and the two query methods read.
 */
#include "screens/GameUIHelper.h"

#include "collections/bubble/BubbleControl.h"
#include "core/message/MessageHandler.h"
#include "economy/FlyEffects.h"
#include "game/save/BubbleLocalData.h"
#include "engine/core/Log.h"
#include "engine/object/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/text/Localization.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "game/state/GameManager.h"
#include "game/state/GameSounds.h"
#include "runtime/audio/EngineAudioControl.h"
#include "runtime/audio/GameSoundManager.h"
#include "runtime/config/PropData.h"
#include "screens/levelquit/LevelQuitUI.h"
#include "screens/levelquit/LevelQuitWSUI.h"
#include "screens/main/Bg_Home.h"
#include "screens/main/CanvasPanel_Main.h"
#include "screens/main/CanvasPanel_Navigation.h"
#include "screens/toast/FlyTextPanelUI.h"
#include "ui/toast/ToastPanelUI.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/text/Format.h"
#include "runtime/assets/GameResourceManager.h"
#include "screens/ads/AdFinishedPopUI.h"
#include "screens/ads/AdPreviewPopUI.h"
#include "services/ads/AdPopups.h"
#include "ui/framework/UI_Manager.h"

namespace ScriptsCode::Manager {

using ZelmoCoreEx::UI_Manager;

namespace {

// Looks the window up by its base type, so one helper closes windows of different classes. A name
// with no open window is skipped quietly.
void CloseWindowNamed(const char* name) {
  if (auto* window = UI_Manager::GetInstance()->GetWindow<ZelmoCoreEx::UI_WindowBase>(name)) window->Close(true);
}

}  // namespace

void GameUIHelper::OpenMainUI() {
  UI_Manager::GetInstance()->CreateAndAddWindowObject(Zelmo::CanvasPanel_Navigation::NAME, "Nav",
                                                      UI_Manager::UIAddType::eSuperposition, "");
}

void GameUIHelper::CloseMainUI() {
  CloseWindowNamed(Zelmo::CanvasPanel_Navigation::NAME);
  CloseWindowNamed(Zelmo::CanvasPanel_Main::NAME);
}

// The record is updated before it is read, so the message carries the uiType that holds after the
// update. With no record, no message goes out.
void GameUIHelper::UpdateBubbleData() {
  Zelmo::BubbleControl::UpdateRecord();
  if (const auto* record = Zelmo::BubbleControl::Record()) {
    Message::MessageHandler::Dispatch(Message::MessageType::UpdateMainUIRedTips, record->uiType);
  }
}

void GameUIHelper::CloseGameUI() { CloseWindowNamed("GameUI"); }

void GameUIHelper::ShowLevelRestartConfirmWindow() {
  // A ladder at stake shows its panel in the ladder dialog.
  const auto style = Zelmo::CurrentLevelQuitStyle();
  // The style is read once and decides both the window name and the panel data, so the two cannot
  // disagree. Both dialogs are handled as LevelQuitUI, which lets one InitPanelData call serve
  // either.
  const bool atStake = style != Zelmo::ELevelQuitWindowStyle::None;
  if (auto* dialog = UI_Manager::GetInstance()->CreateAndAddWindowByName<Zelmo::LevelQuitUI>(
          atStake ? Zelmo::LevelQuitWSUI::NAME : Zelmo::LevelQuitUI::NAME, "PopupUI",
          UI_Manager::UIAddType::eSuperposition)) {
    dialog->InitPanelData(atStake ? style : Zelmo::ELevelQuitWindowStyle::None, Zelmo::LevelQuitType::Restart, {});
  }
}

bool GameUIHelper::IsShieldingTouches() const { return mShieldTouchesCanvas && mShieldTouchesCanvas->enabled(); }

// The canvas is built once and afterwards only switched on or off. A first call with false still
// builds it and leaves it disabled. Calls are not counted: a single false lifts the shield however
// many times true was passed before.
void GameUIHelper::ShieldToushes(bool shield) {
  if (!mShieldTouchesCanvas) {
    engine::GameObject* go = engine::GameObject::CreateUI(kShieldName);
    // The helper keeps its reference across scene changes, so the shield object has to outlive
    // them too.
    engine::SceneManager::DontDestroyOnLoad(go);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(kShieldOrder);
    auto* image = go->AddComponent<engine::Image>();
    // Fully transparent, so the player sees nothing, while the raycast target below still lets the
    // image catch touches.
    image->SetColor({0, 0, 0, 0});
    image->SetRaycastTarget(true);
    go->AddComponent<engine::GraphicRaycaster>();
    canvas->SetEnabled(false);
    mShieldTouchesCanvas = canvas;
  }
  mShieldTouchesCanvas->SetEnabled(shield);
}

// Gives the same answer as IsShieldingTouches, including false before the shield has been built;
// change both together.
bool GameUIHelper::IsShieldTouches() const { return mShieldTouchesCanvas && mShieldTouchesCanvas->enabled(); }

void GameUIHelper::PlayFlyPanelText(const std::string& txt, engine::Vector3 position) {
  if (auto* panel = UI_Manager::GetInstance()->CreateAndAddWindowByName<Zelmo::FlyTextPanelUI>(
          Zelmo::FlyTextPanelUI::NAME, "TopUI", UI_Manager::UIAddType::eSuperposition)) {
    panel->SetData(txt, position);
  }
}

// With isClear the system is stopped and emptied first, so Play starts from nothing. Without it,
// particles that are still alive are left in place.
void GameUIHelper::PlayParticleSystem(engine::ParticleSystem* ps, bool isClear) {
  if (!ps) return;
  if (isClear) {
    ps->Stop(true);
    ps->Clear(true);
  }
  ps->Play();
}

void GameUIHelper::PLayOpenUISound() { Zelmo::gamesound::PlayOpenUIPanel(); }

// Silently skips the animation when the page container is not open or has no home page; the prop
// data is not kept for later.
void GameUIHelper::TryShowFlyItemAnimationToHome(const std::vector<ScriptsCode::PropData>& propDatas) {
  auto* main = UI_Manager::GetInstance()->GetWindow<Zelmo::CanvasPanel_Main>(Zelmo::CanvasPanel_Main::NAME);
  if (main && main->Bg_Home) main->Bg_Home->TryShowFlyItemAnimation(propDatas);
}

void GameUIHelper::ShowNoADTipsUI() {
  engine::Debug::Log("AD-- 没有广告");
  // This built-in term covers the time before the common configuration is loaded; after that the
  // configured one replaces it. The toast receives both the localised text and the term itself.
  std::string term = "GetADFail";
  if (auto* resources = GameResourceManager::I(); resources && resources->GameCommonConfigs) {
    term = resources->GameCommonConfigs->GameLanguageConfigs.GetADFail;
  }
  Zelmo::ToastPanelUI::Show(engine::Localization::Get(term), term);
}

bool GameUIHelper::IsWorldPosInScreen(engine::Vector3 worldPos, float margin, engine::Camera* camera) const {
  if (!camera) camera = engine::Camera::main();
  if (!camera) {
    engine::Debug::LogError("未找到主相机！");
    return false;
  }
  const engine::Vector3 p = camera->WorldToScreenPoint(worldPos);
  // A point behind the camera can still project to x and y values inside the screen, so depth is
  // checked before the edges.
  if (p.z < 0) return false;
  const float width = static_cast<float>(camera->pixelWidth());
  const float height = static_cast<float>(camera->pixelHeight());
  // On a 1080 by 1920 camera with margin 50, x must lie from 50 to 1030 and y from 50 to 1870. A
  // negative margin accepts points outside the screen, and one above half the width or height
  // accepts none.
  return margin <= p.x && p.x <= width - margin && margin <= p.y && p.y <= height - margin;
}

std::string GameUIHelper::GetUnlimiteTimeText(int UnlimiteTimeCount) const {
  return FlyEffects::GetUnlimiteTimeText(UnlimiteTimeCount);
}

void GameUIHelper::PlayFlyText(const std::string& txt, engine::Vector3 position, engine::Transform* parent) {
  FlyEffects::PlayFlyText(txt, position, parent);
}

Zelmo::FlyItemParticleControl* GameUIHelper::PlayFlyEndParticle(engine::Transform* parent, engine::Vector3 position,
                                                                 bool isPlayOne, bool isPlaySound, int siblingIndex,
                                                                 bool isVibrate) {
  return FlyEffects::PlayFlyEndParticle(parent, position, isPlayOne, isPlaySound, siblingIndex, isVibrate);
}

Zelmo::AdPreviewPopUI* GameUIHelper::ShowInterstitialAdPreview(std::function<void()> closeAction) {
  engine::GameObject* window = Brantle::ShowInterstitialAdPreview(std::move(closeAction));
  // Null comes back both when no window was made and when the window lacks this component, so
  // callers must test the result before using it.
  return window ? window->GetComponent<Zelmo::AdPreviewPopUI>() : nullptr;
}

Zelmo::AdFinishedPopUI* GameUIHelper::ShowInterstitialAdFinished() {
  engine::GameObject* window = Brantle::ShowInterstitialAdFinished();
  return window ? window->GetComponent<Zelmo::AdFinishedPopUI>() : nullptr;
}

}  // namespace ScriptsCode::Manager
