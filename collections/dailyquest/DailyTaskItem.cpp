/*
 * Fills a quest row from the quest manager and sends the player to where the quest is played.
 * Build makes the row and binds its widgets, then Init gives it a window and a quest and can be
 * run again for another one. Description and ShowIcon are static and take just the configured
 * entry, so the completion notice draws the same text and icon without a row. A press of the play
 * button closes the window before leading on.
 */
#include "collections/dailyquest/DailyTaskItem.h"

#include <algorithm>

#include "collections/dailyquest/DailyQuestManager.h"
#include "collections/dailyquest/TaskUI.h"
#include "core/extensions/EngineExten.h"
#include "core/extensions/GameObjectExtension.h"
#include "core/extensions/UIImageAutoSize.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "runtime/assets/GameResourceManager.h"
#include "runtime/config/features/DaiyQuestConfig.h"
#include "ui/art/Art.h"
#include "ui/framework/UI_Manager.h"

namespace Zelmo {

using ScriptsCode::Extension::GameObjectExtension;
using ZelmoCoreEx::UI_Manager;

namespace {

constexpr const char* kHomePages = "CanvasPanel_Main";
constexpr const char* kHomeStart = "Levelbutton";
constexpr const char* kChallengeWindow = "DaliyChallengeUI";

// The home page's start button, when the page container is open and showing.
engine::Button* HomeStartButton() {
  engine::GameObject* pages = UI_Manager::GetInstance()->FindWindowObject(kHomePages);
  if (!pages || !pages->activeInHierarchy()) return nullptr;
  engine::GameObject* start = pages->FindRecursive(kHomeStart);
  // The button counts only while it is visible in the hierarchy; a hidden one gives null, and
  // OnClickPlay then has nothing to press.
  return start && start->activeInHierarchy() ? start->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

std::string DailyTaskItem::Description(const DailyQuestData& data, int target) {
  return engine::Localization::GetFormatted(data.mDescription_, target);
}

void DailyTaskItem::ShowIcon(engine::Image* image, const DailyQuestData& data) {
  if (!image) return;
  if (data.taskIconName.empty()) {
    image->gameObject()->SetActive(false);
    return;
  }
  // Switched on again explicitly, because an earlier quest without an icon may have hidden this
  // same image.
  image->gameObject()->SetActive(true);
  auto* resources = GameResourceManager::I();
  image->SetSprite(resources ? resources->GetSpriteFromLocalSpriteAtlas(data.atlasPath, data.taskIconName) : nullptr);
  // Fitting comes after the sprite is set, as it is the new sprite that has to fit.
  EngineExten::SetFitSize(image);
}

void DailyTaskItem::Init(TaskUI* window, const DailyQuestData& data) {
  window_ = window;
  type_ = static_cast<int>(data.mType_);
  auto* quests = DailyQuestManager::Instance();
  const int target = quests->GetQuestTaskNeedCompleteCount(data.mType_);
  // Capped for display only: progress 7 against a target of 5 shows "5/5" and a full bar.
  // Completion is asked of the manager, which compares the uncapped number.
  const int shown = std::min(quests->GetQuestProgress(data.mType_), target);
  const bool complete = quests->IsComplete(data.mType_);
  const std::string text = Description(data, target);
  for (const auto& label : Text_TaskDescs) {
    if (label) label->SetText(text);
  }
  if (Text_Task_Value) Text_Task_Value->SetText(engine::Format("{0}/{1}", shown, target));
  if (Task_bar) {
    // The range is in place before the value, so the value is placed against this quest's target
    // and not that of a quest shown earlier.
    Task_bar->SetMinValue(0);
    Task_bar->SetMaxValue(static_cast<float>(target));
    Task_bar->SetValueWithoutNotify(static_cast<float>(shown));
  }
  GameObjectExtension::SetActiveSafe(completeStates, complete);
  GameObjectExtension::SetActiveSafe(unCompleteStates, !complete);
  ShowIcon(icon.get(), data);
  if (Btn_Play) {
    // Without this, each further Init on the same row would add another handler and one press
    // would run OnClickPlay several times.
    Btn_Play->onClick.Clear();
    engine::Ref<DailyTaskItem> self(this);
    Btn_Play->onClick.Add([self] {
      // The Ref is tested at the time of the press, so a handler that outlives its row does
      // nothing.
      if (self) self->OnClickPlay();
    });
  }
}

void DailyTaskItem::OnClickPlay() {
  if (window_) window_->Close(true);
  // The challenge quest has a window of its own; the other kinds are played in ordinary levels and
  // go through the home page's start button.
  if (static_cast<DailyQuestType>(type_) == DailyQuestType::eWinChallengeLevel) {
    UI_Manager::GetInstance()->CreateAndAddWindowObject(kChallengeWindow, "PopupUI",
                                                        UI_Manager::UIAddType::eSuperposition, "");
    return;
  }
  if (engine::Button* start = HomeStartButton()) {
    // Pressing the real button runs whatever a tap on it would, so level start has no second path
    // here.
    start->Press();
    return;
  }
  engine::Debug::LogError("check。。。");
}

engine::Slider* DailyTaskItem::BuildBar(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                                        engine::Vector2 size) {
  // The fill is 8 units smaller than the track each way: a 440 by 50 bar gets a 432 by 42 fill.
  return art::Bar(parent, name, position, size, {size.x - 8, size.y - 8});
}

DailyTaskItem* DailyTaskItem::Build(engine::GameObject* parent) {
  auto* row = art::Node(parent, "DailyTaskItem", {0, 0}, {860, 196});
  art::Paint(row, "panel", art::kWhite);
  auto* item = row->AddComponent<DailyTaskItem>();

  auto* iconBack = art::Icon(row, "IconBack", "circle", {-330, 0}, {156, 156}, {0.86f, 0.93f, 1, 1});
  auto* image = art::Icon(iconBack->gameObject(), "Icon", "icon_star", {0, 0}, {124, 124});
  // The same 124 by 124 as the image node, giving ShowIcon's refit the box to work with.
  image->gameObject()->AddComponent<UIImageAutoSize>()->size = {124, 124};
  item->icon = image;

  auto* desc = art::Label(row, "Text_TaskDesc", "", 40, art::kInk, {-20, 42}, {440, 64});
  desc->SetAlignment(engine::TextAnchor::MiddleLeft);
  item->Text_TaskDescs.emplace_back(desc);

  item->Task_bar = BuildBar(row, "Task_bar", {-20, -38}, {440, 50});
  item->Text_Task_Value =
      art::Label(item->Task_bar->gameObject(), "Text_Task_Value", "0/1", 34, art::kWhite, {0, 2}, {420, 46});

  engine::Text* goLabel = nullptr;
  item->Btn_Play = art::PillButton(row, "Btn_Play", "btn_green", engine::Localization::Get("task_go"), {310, 0},
                                   {180, 104}, &goLabel, 44);
  // The play button is itself the "not complete" state, so Init hides it when the quest is done.
  item->unCompleteStates.emplace_back(item->Btn_Play->gameObject());

  auto* done = art::Node(row, "Done", {310, 0}, {180, 120});
  art::Icon(done, "Badge", "circle", {0, 14}, {84, 84}, {0.3f, 0.75f, 0.42f, 1});
  art::Icon(done, "Check", "icon_check", {0, 14}, {60, 60});
  art::Label(done, "Text", engine::Localization::Get("task_done"), 34, {0.24f, 0.6f, 0.34f, 1}, {0, -46}, {180, 44});
  // The done mark sits at the button's position and starts hidden; Init shows one of the two,
  // never both.
  done->SetActive(false);
  item->completeStates.emplace_back(done);
  return item;
}

}  // namespace Zelmo
