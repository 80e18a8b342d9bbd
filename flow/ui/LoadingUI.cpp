#include "flow/ui/LoadingUI.h"

#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/routine/Waits.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "flow/ui/LaunchErrorUI.h"
#include "puzzle/level/DataManager.h"
#include "runtime/audio/GameSoundManager.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "screens/GameUIHelper.h"
#include "services/ab/GameABTestManager.h"
#include "services/analytics/LogServer.h"
#include "ui/art/Art.h"
#include "ui/framework/UI_Manager.h"
#include "ui/tutorial/TeachHelper.h"

namespace Zelmo {

namespace {

// Entering needs the window registration, a save record and the normal
// level records; without them the first level or the home page would crash
// or stay dead. Empty when the game is usable, else why not.
std::string WhyNotUsable() {
  if (!ZelmoCoreEx::UI_Manager::IsRegistrationUsable()) return "no usable window registration";
  GameManager* game = GameManager::Instance();
  DataManager* data = game->DataManager.get();
  if (game->StoreDataControl && data && data->normalLevelData && !data->normalLevelData->empty()) return {};
  return "no save record or level data";
}

}  // namespace

void LoadingUI::Init() {
  if (Txt_LoadingNumber) Txt_LoadingNumber->SetText("");
  if (Image_loadingProgress) Image_loadingProgress->SetFillAmount(0);

  WriteNumber(1);
  std::function<void(float)> step = [this](float value) { WriteNumber(static_cast<int>(std::floor(value))); };
  numberTween_ = engine::TweenManager::Value(1.0f, 99.9f, duration, step);
  numberTween_->SetEase(easeType).SetLink(this).OnComplete([this] { OnCountUpComplete(); });

  if (engine::Image* bar = Image_loadingProgress.get()) {
    engine::Ref<engine::Image> barRef(bar);
    fillTween_ = engine::TweenManager::To<float>(
        [barRef] { return barRef ? barRef->fillAmount() : 1.0f; },
        [barRef](float v) {
          if (barRef) barRef->SetFillAmount(v);
        },
        1.0f, duration);
    fillTween_->SetLink(this);
  }
}

void LoadingUI::WriteNumber(int value) {
  if (!Txt_LoadingNumber) return;
  Txt_LoadingNumber->SetText(useFormat ? engine::Format(numberFormat, value) : std::to_string(value));
}

void LoadingUI::OnCountUpComplete() {
  engine::Debug::Log("计数动画完成！");
  loadingProgressComplete = true;
  numberTween_.reset();
  StartCoroutine(LoadingFinish());
}

engine::Routine LoadingUI::LoadingFinish() {
  float budget = kLaunchBudgetSeconds;
  while (!GameManager::Instance()->GameLaunchFinish && budget > 0) {
    budget -= engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  GameManager* game = GameManager::Instance();
  if (!game->GameLaunchFinish) {
    engine::Debug::LogError("[LoadingUI] 等待 GameLaunchFinish 超时（30s），强制进入游戏");
    ScriptsCode::LogServer::TraceGameLaunchFail("ForceEnterGame");
  }

  if (const std::string why = WhyNotUsable(); !why.empty()) {
    engine::Debug::LogError("[LoadingUI] " + why + " after the launch; the game cannot start");
    ZelmoCoreEx::UI_Manager::GetInstance()->CreateAndAddWindowByName<LaunchErrorUI>(
        LaunchErrorUI::NAME, "TopUI", ZelmoCoreEx::UI_Manager::UIAddType::eSuperposition);
    Close(true);
    co_return;
  }

  const int level = game->currentLevel;
  bool toHome = false;
  if (Brantle::GameABTestManager::Instance()->IsUseSpecialLevel_Level1()) {
    if (level == 1) {
      game->StartLevel1_UseBigPipe(false);
    } else {
      toHome = true;
    }
  } else if (level < 4) {
    game->StartNormalLevel();
    TeachHelper::ClearData();
  } else {
    toHome = true;
  }
  if (toHome) {
    ScriptsCode::Manager::GameUIHelper::Instance()->OpenMainUI();
    co_await engine::NextFrame();
  }

  game = GameManager::Instance();
  if (game->GameSoundManager) {
    const auto* sounds = GameManager::SoundResourcesConfigs();
    game->GameSoundManager->PlayMusic((sounds ? sounds->Sound_BG : std::string()) + "1", 0);
  }
  Close(true);
}

void LoadingUI::OnShow() { engine::Debug::LogError("OnShow"); }

void LoadingUI::OnHide() { engine::Debug::LogError("OnHide"); }

void LoadingUI::ClearUIComponents() {
  Image_loadingProgress.reset();
  Txt_LoadingNumber.reset();
  content.reset();
  name.reset();
}

void LoadingUI::SetTargetText(engine::Text* text) { Txt_LoadingNumber = text; }

void LoadingUI::ShowLog(const std::string& message) { engine::Debug::Log("[ LoadingUI:]" + message); }

void LoadingUI::OnDestroy() {
  numberTween_.reset();
  fillTween_.reset();
  UI_WindowBase::OnDestroy();
}

using namespace art;

void LoadingUI::RegisterTemplate() {
  if (engine::Templates::Exists(kTemplatePath)) return;
  engine::Templates::Register(
      kTemplatePath,
      [](engine::GameObject& root) {
        LaunchWindowRoot(root);
        auto* ui = root.AddComponent<LoadingUI>();
        Label(Node(&root, "Title", {0, 420}, {900, 200}), "Pourwell", 120, kWhite);
        // Three drops of the game's colours above the bar.
        const engine::Color drops[] = {{0.95f, 0.36f, 0.36f, 1}, {0.99f, 0.80f, 0.25f, 1}, {0.36f, 0.85f, 0.55f, 1}};
        for (int i = 0; i < 3; ++i) {
          Fill(Node(&root, "Drop", {-160.f + 160.f * static_cast<float>(i), 120}, {90, 90}), drops[i]);
        }
        Fill(Node(&root, "BarBack", {0, -520}, {760, 56}), {0.06f, 0.16f, 0.30f, 1});
        engine::Image* bar = Fill(Node(&root, "Image_loadingProgress", {0, -520}, {740, 40}), {0.40f, 0.82f, 1, 1});
        // An image draws its fill only over a sprite: without one it is a full rectangle.
        bar->SetSprite(WhiteSprite());
        bar->SetType(engine::Image::Type::Filled);
        bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
        bar->SetFillOrigin(0);
        bar->SetFillAmount(0);
        ui->Image_loadingProgress = bar;
        ui->Txt_LoadingNumber = Label(Node(&root, "Txt_LoadingNumber", {0, -600}, {400, 80}), "", 56, kWhite);
        ui->content = Label(Node(&root, "content", {0, -700}, {900, 60}), "Loading", 40, kWhite);
        ui->name = Label(Node(&root, "name", {0, -860}, {900, 50}), "", 32, kWhite);
      },
      true);
}

}  // namespace Zelmo
