/*
 * Runs a timed count-up, then a coroutine that waits for the launch flag and picks the next
 * screen. Init starts two tweens of the same duration, and the end of the number tween, not of the
 * bar, starts LoadingFinish. A launch that runs out of time is logged and still goes on; the
 * usability check decides between the game and the error window. The template builder at the end
 * makes the nodes and fills the references Init reads, so it must have run first.
 */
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
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "core/util/PathString.h"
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
  // An empty result means usable. The pointers are tested before they are followed, since a
  // timed-out launch may have left them unset.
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
  // Flooring keeps the shown number a whole one: the end value 99.9 gives 99, so the count never
  // reaches 100.
  std::function<void(float)> step = [this](float value) { WriteNumber(static_cast<int>(std::floor(value))); };
  numberTween_ = engine::TweenManager::Value(1.0f, 99.9f, duration, step);
  numberTween_->SetEase(easeType).SetLink(this).OnComplete([this] { OnCountUpComplete(); });

  if (engine::Image* bar = Image_loadingProgress.get()) {
    engine::Ref<engine::Image> barRef(bar);
    // The tween reads and writes the bar through a weak reference. Once the bar is gone the getter
    // gives the target, 1, and the setter does nothing.
    fillTween_ = engine::TweenManager::To<float>(
        [barRef] { return barRef ? barRef->fillAmount() : 1.0f; },
        [barRef](float v) {
          if (barRef) barRef->SetFillAmount(v);
        },
        1.0f, duration);
    fillTween_->SetLink(this);
  }
}

// A missing text is tolerated, because ClearUIComponents or SetTargetText may have emptied it.
// With the default format 42 is written as "42%", and without useFormat as "42".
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

// The budget starts after the count-up, so with the default duration the launch has about 2 + 30 =
// 32 seconds in all. The flag is tested before each wait, so a finished launch costs no extra
// frame.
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

  // Checked after a finished launch as well as a timed-out one, and before anything opens a level
  // or the home page. On failure the error window is added before this one closes, and co_return
  // skips the music.
  if (const std::string why = WhyNotUsable(); !why.empty()) {
    engine::Debug::LogError("[LoadingUI] " + why + " after the launch; the game cannot start");
    ZelmoCoreEx::UI_Manager::GetInstance()->CreateAndAddWindowByName<LaunchErrorUI>(
        LaunchErrorUI::NAME, "TopUI", ZelmoCoreEx::UI_Manager::UIAddType::eSuperposition);
    Close(true);
    co_return;
  }

  const int level = game->currentLevel;
  bool toHome = false;
  // With the special first level in use, level 1 alone starts directly and levels 2 and 3 go home.
  // Otherwise levels 1 to 3 start directly: level 3 is played at once, level 4 opens the home
  // page.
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
    // Gives the home page a frame while this window is still open; the close comes last.
    co_await engine::NextFrame();
  }

  // Fetched again because the coroutine may have been suspended since the last read.
  game = GameManager::Instance();
  if (game->GameSoundManager) {
    const auto* sounds = GameManager::SoundResourcesConfigs();
    // The track name is the configured prefix followed by "1"; without the sound configuration it
    // is just "1".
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
        // The title breathes while three drops of the game's colours hop in
        // a wave above the bar, each squashing as it lands: the screen stays
        // alive however long the launch takes.
        auto* decoration = Stretch(&root, "Decoration");
        Label(Node(decoration, "Title", {0, 420}, {900, 200}), "Pourwell", 120, kWhite);
        const engine::Color drops[] = {{0.95f, 0.36f, 0.36f, 1}, {0.99f, 0.80f, 0.25f, 1}, {0.36f, 0.85f, 0.55f, 1}};
        // The window comes before the resource manager: the atlas is read directly.
        auto atlas = engine::SpriteAtlas::Load(ScriptsCode::Common::PathString::CommonAtlas);
        const engine::SpritePtr circle = atlas ? atlas->GetSprite("circle") : WhiteSprite();
        // Each drop hops for kHop of every kBeat, a third of a beat after the
        // one before, so two are always in the air; keyed every kStep.
        constexpr float kBeat = 0.9f, kHop = 0.6f, kStep = 0.05f, kRest = 120, kHeight = 110;
        std::vector<Curve> moves;
        // The first and last keys are equal, so the pulse repeats without a jump.
        AddScale(moves, "Title", {{0, 1}, {kBeat / 2, 1.04f}, {kBeat, 1}});
        for (int i = 0; i < 3; ++i) {
          const std::string name = engine::Format("Drop{0}", i + 1);
          const float x = -160.f + 160.f * static_cast<float>(i);
          Picture(decoration, name + "Shadow", circle, {x, 66}, {84, 20}, {0.03f, 0.1f, 0.2f, 0.35f});
          Picture(decoration, name, circle, {x, kRest}, {90, 90}, drops[i]);
          // The phases are 0, 0.3 and 0.6 seconds for the three drops.
          const float phase = kBeat * static_cast<float>(i) / 3;
          Curve y{name, "m_LocalPosition.y", {}}, sx{name, "m_LocalScale.x", {}}, sy{name, "m_LocalScale.y", {}};
          Curve shadow{name + "Shadow", "m_LocalScale.x", {}};
          // Gives 19 keys, from 0 to 0.9 seconds. The small margin keeps the closing key when 18 *
          // kStep rounds to slightly more than kBeat.
          for (int k = 0; k * kStep <= kBeat + 0.001f; ++k) {
            const float t = static_cast<float>(k) * kStep;
            // Adding kBeat keeps the fmod argument from going negative; a negative u would count
            // as up and throw the drop far below its rest. For the second drop at t = 0.6, the
            // remainder is 0.3 and u is 0.5, the top of the hop.
            const float u = std::fmod(t - phase + kBeat, kBeat) / kHop;  // past 1: resting
            const bool up = u < 1;
            // A parabola that is 0 at both ends of the hop and 1 in the middle: u = 0.25 gives
            // 0.75, a height of 120 + 82.5 = 202.5.
            const float air = up ? 4 * u * (1 - u) : 0;                                   // 1 at the top
            // Falls from 1 at either end of the hop to 0 within 0.15 of it, so u = 0.075 gives 0.5
            // and the middle of the hop has none.
            const float squash = up ? std::max(0.f, 1 - std::min(u, 1 - u) / 0.15f) : 0;  // take-off, landing
            y.keys.push_back({t, kRest + kHeight * air});
            // At full squash the drop is 1.2 wide and 0.78 high; at the top of the hop it is 0.92
            // wide and 1.1 high.
            sx.keys.push_back({t, 1 + 0.2f * squash - 0.08f * air});
            sy.keys.push_back({t, 1 - 0.22f * squash + 0.1f * air});
            shadow.keys.push_back({t, 1 - 0.45f * air});
          }
          for (Curve* c : {&y, &sx, &sy, &shadow}) moves.push_back(*c);
        }
        // The curves find their targets by name below the decoration, so the names given to the
        // nodes and the curves must match.
        Clip(decoration, "LoadingDecoration", kBeat, moves, true);
        Fill(Node(&root, "BarBack", {0, -520}, {760, 56}), {0.06f, 0.16f, 0.30f, 1});
        engine::Image* bar = Fill(Node(&root, "Image_loadingProgress", {0, -520}, {740, 40}), {0.40f, 0.82f, 1, 1});
        // An image draws its fill only over a sprite: without one it is a full rectangle.
        bar->SetSprite(WhiteSprite());
        bar->SetType(engine::Image::Type::Filled);
        bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
        bar->SetFillOrigin(0);
        bar->SetFillAmount(0);
        // These references are what Init and WriteNumber work on; left unset, the window would
        // count without showing it.
        ui->Image_loadingProgress = bar;
        ui->Txt_LoadingNumber = Label(Node(&root, "Txt_LoadingNumber", {0, -600}, {400, 80}), "", 56, kWhite);
        ui->content = Label(Node(&root, "content", {0, -700}, {900, 60}), "Loading", 40, kWhite);
        ui->name = Label(Node(&root, "name", {0, -860}, {900, 50}), "", 32, kWhite);
      },
      true);
}

}  // namespace Zelmo
