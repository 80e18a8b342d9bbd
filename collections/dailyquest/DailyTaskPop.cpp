/*
 * Announces a completed quest with a banner that slides in, is stamped, and slides out again. Open
 * creates the window and InitWithData fills it, while Init starts Appear. Two directors set the
 * pace: when the first stops Disappear begins, and when the second stops the window closes, with
 * the tweens merely running alongside. The caller's checkTask waits until OnDestroy, so it runs
 * once the notice is going away, and only while a result window is still there. Delayed callbacks
 * hold a Ref and test it, since the window may be gone by then.
 */
#include "collections/dailyquest/DailyTaskPop.h"

#include "collections/dailyquest/DailyQuestManager.h"
#include "collections/dailyquest/DailyTaskItem.h"
#include "core/extensions/UIImageAutoSize.h"
#include "core/rig/RigAnimExtension.h"
#include "core/util/PathString.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/text/EnumTable.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "runtime/config/GameCommonConfigs.h"
#include "runtime/config/features/DaiyQuestConfig.h"
#include "ui/art/Art.h"
#include "ui/framework/UI_Manager.h"

namespace Zelmo {

using ZelmoCoreEx::UI_Manager;

namespace {

// In from below the result's card, back out the same way.
constexpr float kSlide = -320;
constexpr float kInTime = 0.35f;
constexpr float kStampAt = 0.45f;
constexpr float kOutTime = 0.35f;
// Covers the slide, the stamp and the time left to read. The stamp ends at 0.45 + 0.25 = 0.7 s,
// which leaves about 1.1 s of stillness.
constexpr double kAppearSeconds = 1.8;
// Must not be shorter than kOutTime, or the window would close while the banner is still moving.
constexpr double kDisappearSeconds = 0.4;

void SetAlpha(engine::Image* image, float alpha) {
  if (!image) return;
  // Changes the alpha alone and keeps the image's tint.
  auto c = image->color();
  c.a = alpha;
  image->SetColor(c);
}

// Plays director and then next; without one, next runs at once.
void PlayDirector(engine::PlayableDirector* director, std::function<void()> next) {
  // The sequence goes on even when a director or its asset is missing, so the notice cannot get
  // stuck on screen; it just loses the waiting time.
  if (!director || !director->playableAsset) {
    next();
    return;
  }
  engine::Action<> stopped;
  stopped.Add(std::move(next));
  ScriptsCode::Extension::RigAnimExtension::Play(director, std::move(stopped));
}

}  // namespace

DailyTaskPop* DailyTaskPop::Open(DailyQuestType type, std::function<void()> checkTask) {
  auto* pop = UI_Manager::GetInstance()->CreateAndAddWindowByName<DailyTaskPop>(NAME, "PopupUI",
                                                                                UI_Manager::UIAddType::eSuperposition);
  if (pop) pop->InitWithData(type, std::move(checkTask), nullptr);
  return pop;
}

void DailyTaskPop::InitWithData(DailyQuestType type, std::function<void()> checkTask,
                                std::function<void()> onSliderAinEnd) {
  checkTask_ = std::move(checkTask);
  onSliderAinEnd_ = std::move(onSliderAinEnd);
  const auto* hub = GameManager::GameCommonConfigs();
  const DailyQuestData* data = hub ? hub->DaiyQuestConfig.Find(type) : nullptr;
  auto* quests = DailyQuestManager::Instance();
  const int target = quests->GetQuestTaskNeedCompleteCount(type);
  // For a kind that is not configured the icon and description stay as the template made them, and
  // the rest is still filled.
  if (data) {
    DailyTaskItem::ShowIcon(icon.get(), *data);
    if (Text_TaskDesc) Text_TaskDesc->SetText(DailyTaskItem::Description(*data, target));
  }
  engine::Debug::Log("[DailyTaskPop] " + engine::EnumToString(type));
  // Hidden until the delayed part of Appear fades it in; otherwise the stamp would show from the
  // first frame.
  SetAlpha(Img_complete.get(), 0);
  // The real progress, past the target when it went past.
  if (Text_Task_Value) Text_Task_Value->SetText(engine::Format("{0}/{1}", quests->GetQuestProgress(type), target));
}

void DailyTaskPop::Init() {
  // The base window is set up before the animation starts.
  UI_WindowBase::Init();
  Appear();
}

void DailyTaskPop::Appear() {
  engine::Ref<DailyTaskPop> self(this);
  if (panel) {
    engine::Transform* t = panel->transform();
    const engine::Vector2 home = panel->rectTransform()->anchoredPosition();
    panel->rectTransform()->SetAnchoredPosition({home.x, home.y + kSlide});
    // The position is read after the shift, so subtracting the same offset leads back home. With
    // the template's y of -790 the banner starts at -1110 and moves up 320 to -790.
    engine::Tweens::LocalMove(t, t->localPosition() - engine::Vector3{0, kSlide, 0}, kInTime)
        ->SetEase(engine::Ease::OutBack)
        .SetLink(gameObject());
  }
  if (panelGroup) {
    engine::Ref<engine::CanvasGroup> group = panelGroup;
    group->SetAlpha(0);
    // The fade takes 0.7 of the slide, about 0.245 s, so the banner is fully opaque before it
    // arrives.
    engine::TweenManager::Value(0.f, 1.f, kInTime * 0.7f, [group](float a) {
      if (group) group->SetAlpha(a);
    })->SetLink(gameObject());
  }
  if (Img_complete) {
    // The done stamp lands once the notice is in.
    engine::Ref<engine::Image> stamp = Img_complete;
    engine::TweenManager::DelayedCall(kStampAt, [stamp] {
      if (!stamp) return;
      // The stamp starts oversized and shrinks to its normal size while fading in. The fade takes
      // 0.2 s and the scaling 0.25 s, so it is opaque just before it settles.
      stamp->transform()->SetLocalScale({1.7f, 1.7f, 1});
      engine::Tweens::Scale(stamp->transform(), 1.f, 0.25f)
          ->SetEase(engine::Ease::OutBack)
          .SetLink(stamp->gameObject());
      engine::TweenManager::Value(0.f, 1.f, 0.2f, [stamp](float a) {
        SetAlpha(stamp.get(), a);
      })->SetLink(stamp->gameObject());
    })->SetLink(gameObject());
  }
  PlayDirector(AppearPlayable.get(), [self] {
    // Reached when the director stops, not when the tweens end; the tweens have no say in when the
    // notice leaves.
    if (self) self->Disappear();
  });
}

void DailyTaskPop::Disappear() {
  engine::Ref<DailyTaskPop> self(this);
  if (panel) {
    engine::Transform* t = panel->transform();
    // The same offset added to the resting position: from y -790 down to -1110, where it came
    // from.
    engine::Tweens::LocalMove(t, t->localPosition() + engine::Vector3{0, kSlide, 0}, kOutTime)
        ->SetEase(engine::Ease::InBack)
        .SetLink(gameObject());
  }
  if (panelGroup) {
    engine::Ref<engine::CanvasGroup> group = panelGroup;
    engine::TweenManager::Value(1.f, 0.f, kOutTime, [group](float a) {
      if (group) group->SetAlpha(a);
    })->SetLink(gameObject());
  }
  PlayDirector(DisappearPlayable.get(), [self] {
    // Closing waits for the director, which leaves the slide and the fade time to finish.
    if (self) self->Close(true);
  });
}

void DailyTaskPop::OnDestroy() {
  // Taken out of the field before it is called, so a callback that leads back into this window
  // finds nothing to run a second time.
  auto check = std::move(checkTask_);
  checkTask_ = nullptr;
  auto* ui = UI_Manager::GetInstance();
  // The callback goes on with the result screen's work, so it is dropped when neither result
  // window is there any more.
  if (check && ui && (ui->IsWindowExist("GameresultUI") || ui->IsWindowExist("DaliyChallengeResultUI"))) check();
  UI_WindowBase::OnDestroy();
}

void DailyTaskPop::ClearUIComponents() {
  // Only the references are let go here; the animation code and InitWithData test them, so an
  // empty one is skipped.
  icon = {};
  Text_TaskDesc = {};
  Img_complete = {};
  Text_Task_Value = {};
  Task_bar = {};
  panel = {};
  panelGroup = {};
  AppearPlayable = {};
  DisappearPlayable = {};
}

void DailyTaskPop::RegisterTemplate() {
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        art::WindowRoot(root, 0, "PopupUI");
        auto* ui = root.AddComponent<DailyTaskPop>();
        // A banner under the result's card, clear of its coins and buttons.
        auto* banner = art::Node(&root, "Panel", {0, -790}, {860, 220});
        art::Paint(banner, "panel_dark", {1, 1, 1, 0.97f}, true);
        ui->panel = banner;
        ui->panelGroup = banner->AddComponent<engine::CanvasGroup>();
        auto* iconBack = art::Icon(banner, "IconBack", "circle", {-320, 0}, {160, 160}, {0.86f, 0.93f, 1, 1});
        auto* image = art::Icon(iconBack->gameObject(), "Icon", "icon_star", {0, 0}, {124, 124});
        image->gameObject()->AddComponent<UIImageAutoSize>()->size = {124, 124};
        ui->icon = image;
        auto* done = art::Label(banner, "Done", engine::Localization::Get("task_completed"), 32, {0.55f, 0.9f, 0.6f, 1},
                                {10, 62}, {470, 44});
        done->SetAlignment(engine::TextAnchor::MiddleLeft);
        ui->Text_TaskDesc = art::Label(banner, "Text_TaskDesc", "", 42, art::kWhite, {10, 8}, {470, 64});
        ui->Text_TaskDesc->SetAlignment(engine::TextAnchor::MiddleLeft);
        ui->Text_Task_Value = art::Label(banner, "Text_Task_Value", "0/1", 38, art::kGold, {10, -56}, {470, 52});
        ui->Text_Task_Value->SetAlignment(engine::TextAnchor::MiddleLeft);
        auto* bar = art::Node(banner, "Task_bar", {10, -56}, {470, 20});
        // The slider is bound to Task_bar but not shown; progress appears as the text at the same
        // position.
        bar->SetActive(false);
        ui->Task_bar = bar->AddComponent<engine::Slider>();
        // Built at normal size and visible; InitWithData hides it and Appear brings it in.
        ui->Img_complete = art::Picture(banner, "Img_complete",
                                        art::AtlasSprite(ScriptsCode::Common::PathString::TaskAtlas, "task_done"),
                                        {320, 0}, {140, 140});
        // The directors carry just a duration each, and their stopping is what moves the notice
        // from one phase to the next.
        ui->AppearPlayable = art::Director(&root, "AppearPlayable", kAppearSeconds);
        ui->DisappearPlayable = art::Director(&root, "DisappearPlayable", kDisappearSeconds);
      },
      true);
}

}  // namespace Zelmo
