/*
 * Runs the quest window from its template to its close. RegisterTemplate builds the nodes and
 * fills the public references; Open creates the window and hands over its callbacks; Init then
 * wires the buttons, makes the rows and sets the bar, either at once or with its last step
 * animated. That animation ends in TryGetLastReward, which claims the box and opens the reward
 * popup. Update rewrites the remaining time about once a second, and a day change closes the
 * window, because the rows are made only in Init.
 */
#include "collections/dailyquest/TaskUI.h"

#include <algorithm>

#include "collections/dailyquest/DailyQuestManager.h"
#include "collections/dailyquest/DailyTaskItem.h"
#include "collections/dailyquest/RewardTipsView.h"
#include "core/extensions/GameObjectExtension.h"
#include "core/message/MessageHandler.h"
#include "core/time/DateTimeExtension.h"
#include "core/util/PathString.h"
#include "economy/PropManager.h"
#include "engine/anim/Tween.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/save/DailyTaskLocalData.h"
#include "game/save/StoreDataControl.h"
#include "game/state/GameManager.h"
#include "runtime/config/GameCommonConfigs.h"
#include "runtime/config/features/DaiyQuestConfig.h"
#include "ui/art/Art.h"
#include "ui/components/UIButton.h"
#include "ui/framework/UI_Manager.h"
#include "ui/popup/PropBoxUIParameter.h"
#include "ui/popup/UIPopupManager.h"

namespace Zelmo {

using ScriptsCode::Extension::DateTimeExtension;
using ScriptsCode::Extension::GameObjectExtension;
using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;
using ZelmoCoreEx::UI_Manager;

namespace {

// Counts the quests in the save rather than assuming four; without a list it gives 0, and the step
// text then ends in "/ 0".
int TodayCount() {
  auto* tasks = DailyQuestManager::Instance()->taskItemSaveDatas();
  return tasks ? static_cast<int>(tasks->size()) : 0;
}

// Reads the saved flag, so a window opened again later the same day shows the chest open from the
// start.
bool BoxTaken() {
  auto& root = ScriptsCode::StoreDataControl::Instance;
  return root && root->DailyTask && root->DailyTask->IsGetLastReward;
}

}  // namespace

TaskUI* TaskUI::Open(std::function<void()> closeUI, std::function<void()> showNext, bool isPlayFinishedAni) {
  auto* window = UI_Manager::GetInstance()->CreateAndAddWindowByName<TaskUI>(NAME, "PopupUI",
                                                                             UI_Manager::UIAddType::eSuperposition);
  // Init reads isPlayFinishedAni_ through ShowProgress, so this data has to be in place before
  // Init runs.
  if (window) window->InitWithData(std::move(closeUI), std::move(showNext), isPlayFinishedAni);
  return window;
}

void TaskUI::InitWithData(std::function<void()> closeUI, std::function<void()> showNext, bool isPlayFinishedAni) {
  closeUI_ = std::move(closeUI);
  showNext_ = std::move(showNext);
  isPlayFinishedAni_ = isPlayFinishedAni;
}

void TaskUI::Init() {
  UI_WindowBase::Init();
  // The callbacks hold a Ref and test it, so a tap or a tween that outlives the window does
  // nothing.
  engine::Ref<TaskUI> self(this);
  if (Btn_Close)
    Btn_Close->onClick.Add([self] {
      if (self) self->OnClickClose();
    });
  if (Btn_CloseBoxTips)
    Btn_CloseBoxTips->onClick.Add([self] {
      if (self) self->HideBoxTips();
    });
  if (Btn_boxLock)
    Btn_boxLock->onClick.Add([self] {
      if (self) self->ShowBoxTips();
    });
  DailyQuestManager::Instance()->ClearTaskPopQuestTypeList();
  ShowRows();
  ShowProgress();
  MessageHandler::Add(MessageType::DayChange, this, &TaskUI::OnDayChange);
  // Tells OnDestroy that there is a handler to remove; a window destroyed before Init has none.
  subscribed_ = true;
  // Hidden only after ShowRows, which is no trouble for the rows: each copy is activated on its
  // own.
  if (itemTemplate) itemTemplate->gameObject()->SetActive(false);
  HideBoxTips();
  RefreshLeftTime();
}

// Rebuilds the list from nothing: the old rows are destroyed before rows_ is cleared, since rows_
// holds the references used to find them. Without a template the list stays empty.
void TaskUI::ShowRows() {
  for (auto& row : rows_) {
    if (row) engine::GameObject::Destroy(row->gameObject());
  }
  rows_.clear();
  if (!itemTemplate) return;
  auto* quests = DailyQuestManager::Instance();
  auto datas = quests->GetAllTaskDatas();
  // The stable partition keeps the quests' own order inside each half: with A and C complete out
  // of A, B, C, D, the rows read B, D, A, C.
  std::stable_partition(datas.begin(), datas.end(),
                        [quests](const DailyQuestData* d) { return !quests->IsComplete(d->mType_); });
  engine::GameObject* templ = itemTemplate->gameObject();
  const engine::Vector2 top = templ->rectTransform()->anchoredPosition();
  for (std::size_t i = 0; i < datas.size(); ++i) {
    engine::GameObject* copy = engine::Instantiate(*templ, templ->parent());
    if (!copy) continue;
    copy->SetActive(true);
    // Rows go down from the template's place. With the template at y 140 and a pitch of 214 they
    // land at 140, -74, -288 and -502. The place follows the index, so a copy that could not be
    // made leaves a gap.
    copy->rectTransform()->SetAnchoredPosition({top.x, top.y - rowPitch * static_cast<float>(i)});
    auto* row = copy->GetComponent<DailyTaskItem>();
    if (!row) continue;
    row->Init(this, *datas[i]);
    rows_.emplace_back(row);
  }
}

// Takes the bar's value and the printed number separately, and sets the bar without raising its
// change event.
void TaskUI::SetStep(float value, int shown) {
  if (slider_TaskStep) slider_TaskStep->SetValueWithoutNotify(value);
  if (txt_TaskStep) txt_TaskStep->SetText(engine::Format("{0} / {1}", shown, TodayCount()));
}

void TaskUI::ShowBoxState(bool taken) {
  GameObjectExtension::SetActiveSafe(unCompletedStates, !taken);
  GameObjectExtension::SetActiveSafe(completedStates, taken);
}

// Sets the bar to the number of completed quests out of today's total. With isPlayFinishedAni_ it
// starts one step short, so at least one quest must be complete. For 4 of 4 it shows "3 / 4",
// waits progressDelay, raises the bar to 4 over _progressRaiseTime, then prints "4 / 4" and asks
// for the box.
void TaskUI::ShowProgress() {
  const int total = TodayCount();
  const int completed = DailyQuestManager::Instance()->GetCompleteTaskCount();
  // The range is set before any value, so that the value is placed on a scale of one unit per
  // quest.
  if (slider_TaskStep) {
    slider_TaskStep->SetMinValue(0);
    slider_TaskStep->SetMaxValue(static_cast<float>(total));
  }
  ShowBoxState(BoxTaken());
  if (!isPlayFinishedAni_) {
    SetStep(static_cast<float>(completed), completed);
    return;
  }
  // The last step rises after a breath, then the box opens.
  SetStep(static_cast<float>(completed - 1), completed - 1);
  engine::Ref<TaskUI> self(this);
  engine::TweenManager::DelayedCall(progressDelay, [self, completed] {
    if (!self) return;
    engine::Ref<engine::Slider> slider = self->slider_TaskStep;
    // The tween moves only the bar, so the number changes here, at the end; setting the value
    // again also lands the bar exactly on the count.
    auto finish = [self, completed] {
      if (!self) return;
      self->SetStep(static_cast<float>(completed), completed);
      self->TryGetLastReward();
    };
    // Without a bar there is nothing to raise, yet the box must still be claimed, so the ending
    // runs directly.
    if (!slider) return finish();
    engine::TweenManager::To<float>([slider] { return slider ? slider->value() : 0.f; },
                                    [slider](float v) {
                                      if (slider) slider->SetValueWithoutNotify(v);
                                    },
                                    static_cast<float>(completed), self->_progressRaiseTime)
        ->OnComplete(finish)
        .SetLink(self->gameObject());
  })->SetLink(gameObject());
}

void TaskUI::TryGetLastReward() {
  auto* quests = DailyQuestManager::Instance();
  // The claim comes before the popup: when TakeLastReward refuses, nothing opens, so calling this
  // with no box waiting has no effect.
  if (!quests->TakeLastReward()) return;
  const auto* hub = GameManager::GameCommonConfigs();
  Zelmo::PropBoxUIParameter param;
  if (hub) param.rewards = hub->DaiyQuestConfig.mBoxDatas_;
  param.boxType = ScriptsCode::UI::EBoxType::BoxSkin_Purple;
  engine::Ref<TaskUI> self(this);
  // The chest behind the popup turns to its opened look only when the popup runs this action, not
  // at the moment of the claim.
  param.openBoxAction.Add([self] {
    if (self) self->ShowBoxState(true);
  });
  ScriptsCode::Manager::UIPopupManager::Instance()->OpenPropBoxUI(std::move(param), ScriptsCode::UI::EUILayer::PopupUI);
}

// Fills the bubble before showing it, so old counts do not appear. Without a config the list is
// empty and Show hides the slots. The closing layer goes on together with the bubble, as it is
// what takes the tap that hides both.
void TaskUI::ShowBoxTips() {
  const auto* hub = GameManager::GameCommonConfigs();
  std::vector<RewardTipsData> lines;
  if (hub) {
    const std::vector<ScriptsCode::PropData> box = hub->DaiyQuestConfig.mBoxDatas_;
    for (const auto& prop : box)
      lines.push_back({ScriptsCode::Manager::PropManager::Get().GetPropSprite(prop), prop.Count});
  }
  if (rewardTipsView) {
    rewardTipsView->Show(lines);
    rewardTipsView->gameObject()->SetActive(true);
  }
  if (Btn_CloseBoxTips) Btn_CloseBoxTips->gameObject()->SetActive(true);
}

void TaskUI::HideBoxTips() {
  if (rewardTipsView) rewardTipsView->gameObject()->SetActive(false);
  if (Btn_CloseBoxTips) Btn_CloseBoxTips->gameObject()->SetActive(false);
}

void TaskUI::RefreshLeftTime() {
  if (!txt_LeftTime) return;
  const engine::TimeSpan left = DateTimeExtension::GetRemainingTimeOfToday();
  // The last second already reads as zero, and so does a negative remainder.
  txt_LeftTime->SetText(left.TotalSeconds() <= 1 ? std::string("00:00:00") : DateTimeExtension::GetTimeTextStr(left));
}

void TaskUI::Update() {
  timeCounter_ += engine::Time::deltaTime();
  if (timeCounter_ < 1) return;
  timeCounter_ = 0;
  RefreshLeftTime();
}

// Closes without running showNext_, which belongs to the player's own tap on the close button.
void TaskUI::OnDayChange(int /*days*/) { Close(true); }

void TaskUI::OnClickClose() {
  // Copied to a local because Close may take the window down; the call after it then touches no
  // member.
  auto next = showNext_;
  Close(true);
  if (next) next();
}

void TaskUI::OnClose() {
  UI_WindowBase::OnClose();
  // The callback is moved out and the member emptied before the call, so if the callback leads
  // back into OnClose it does not run twice.
  auto closeUI = std::move(closeUI_);
  closeUI_ = nullptr;
  if (closeUI) closeUI();
}

void TaskUI::OnDestroy() {
  // Removed with the same message, object and method as in Init, so that a later day change does
  // not reach a destroyed window.
  if (subscribed_) MessageHandler::Remove(MessageType::DayChange, this, &TaskUI::OnDayChange);
  subscribed_ = false;
  UI_WindowBase::OnDestroy();
}

void TaskUI::ClearUIComponents() {
  Btn_Close = {};
  Btn_CloseBoxTips = {};
  Btn_boxLock = {};
  slider_TaskStep = {};
  txt_TaskStep = {};
  txt_LeftTime = {};
  itemTemplate = {};
  rewardTipsView = {};
  unCompletedStates.clear();
  completedStates.clear();
}

// ---- template ---------------------------------------------------------------------

namespace {

// The quest box: a chest that is shut until the four quests are done and
// stands open, checked, once its rewards are taken.
void BoxStates(TaskUI* ui, engine::GameObject* button) {
  auto* shut = art::Picture(button, "Box", art::AtlasSprite(ScriptsCode::Common::PathString::TaskAtlas, "task_box"),
                            {0, 0}, {190, 190});
  ui->unCompletedStates.emplace_back(shut->gameObject());
  auto* open = art::Node(button, "BoxOpened", {0, 0}, {190, 190});
  art::Picture(open, "Box", art::AtlasSprite(ScriptsCode::Common::PathString::TaskAtlas, "task_box_open"), {0, 0},
               {190, 190});
  art::Icon(open, "Badge", "circle", {62, -58}, {72, 72}, {0.3f, 0.75f, 0.42f, 1});
  art::Icon(open, "Check", "icon_check", {62, -58}, {52, 52});
  // Starts shut; ShowProgress sets the real state from the save when the window is initialised.
  open->SetActive(false);
  ui->completedStates.emplace_back(open);
}

// Builds three slots centred at x -180, 0 and 180. Each pass adds one text and one slot, so an
// index means the same place in both lists, which Show relies on. A box with more than three
// rewards would need more slots here, along with matching icons.
RewardTipsView* BoxTips(engine::GameObject* parent) {
  auto* tips = art::Node(parent, "RewardTipsView", {130, 220}, {560, 190});
  art::Paint(tips, "panel_dark", {1, 1, 1, 0.96f}, true);
  auto* view = tips->AddComponent<RewardTipsView>();
  // The template's icons are the configured box's: coins, a faucet, an extra bottle.
  const char* icons[] = {"icon_Gold", "icon_PropFaucet", "icon_PropAddBottle"};
  for (int i = 0; i < 3; ++i) {
    auto* slot = art::Node(tips, engine::Format("Slot{0}", i), {-180.f + 180.f * static_cast<float>(i), 0}, {170, 170});
    art::Icon(slot, "Icon", icons[i], {0, 20}, {100, 100});
    view->countTexts.emplace_back(art::Label(slot, "Count", "X1", 40, art::kWhite, {0, -56}, {170, 50}));
    view->slots.emplace_back(slot);
  }
  return view;
}

}  // namespace

void TaskUI::RegisterTemplate() {
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        art::WindowRoot(root, 0.72f, "PopupUI");
        auto* ui = root.AddComponent<TaskUI>();
        auto* card = art::Card(&root, engine::Localization::Get("task_title"), {940, 1290});
        card->rectTransform()->SetAnchoredPosition({0, -30});
        ui->Btn_Close = art::CloseButton(card, {410, 585});

        // The day's bar and its box.
        auto* header = art::Node(card, "Header", {0, 410}, {860, 280});
        auto* hint = art::Label(header, "Hint", engine::Localization::Get("task_box_hint"), 34, art::kInk, {-130, 92},
                                {580, 56});
        hint->SetResizeTextForBestFit(true);
        hint->SetResizeTextMinSize(24);
        hint->SetResizeTextMaxSize(34);
        auto* slider = DailyTaskItem::BuildBar(header, "slider_TaskStep", {-130, 10}, {560, 64});
        auto* bar = slider->gameObject();
        // One divider fewer than there are quests, spread over a width of 550 centred on 0. With
        // four quests they stand at -137.5, 0 and 137.5.
        for (int i = 1; i < DailyQuestManager::MAX_QUEST_COUNT; ++i) {
          auto* cut =
              art::Node(bar, engine::Format("Cell{0}", i),
                        {-275.f + 550.f * static_cast<float>(i) / DailyQuestManager::MAX_QUEST_COUNT, 0}, {4, 54});
          art::Fill(cut, {1, 1, 1, 0.55f});
        }
        ui->slider_TaskStep = slider;
        // Placeholder text, replaced by SetStep once Init runs.
        ui->txt_TaskStep = art::Label(bar, "txt_TaskStep", "0 / 4", 40, art::kWhite, {0, 2}, {540, 60});

        auto* timer = art::Node(header, "LeftTime", {-130, -80}, {560, 60});
        art::Label(timer, "Caption", engine::Localization::Get("task_reset_in"), 32, {0.45f, 0.5f, 0.62f, 1}, {-130, 0},
                   {300, 56})
            ->SetAlignment(engine::TextAnchor::MiddleRight);
        ui->txt_LeftTime = art::Label(timer, "txt_LeftTime", "0h 0m 0s", 36, art::kInk, {160, 0}, {260, 56});
        ui->txt_LeftTime->SetAlignment(engine::TextAnchor::MiddleLeft);

        auto* box = art::Node(header, "Btn_boxLock", {300, 10}, {200, 200});
        // Alpha 0 keeps the button's own area unseen, so only the chest pictures placed on it
        // show.
        art::Paint(box, "", {1, 1, 1, 0}, true);
        ui->Btn_boxLock = box->AddComponent<engine::Button>();
        BoxStates(ui, box);

        // The rows: the template is the first row's place; copies go below it.
        auto* rows = art::Node(card, "Rows", {0, 0}, {860, 900});
        auto* item = DailyTaskItem::Build(rows);
        // ShowRows reads this position back as the top of the list, so moving the template moves
        // every row.
        item->gameObject()->rectTransform()->SetAnchoredPosition({0, 140});
        ui->itemTemplate = item;

        // Tapping anywhere closes the box tips; they sit above everything.
        auto* closeTips = art::Stretch(&root, "Btn_CloseBoxTips");
        art::Paint(closeTips, "", {0, 0, 0, 0}, true);
        ui->Btn_CloseBoxTips = closeTips->AddComponent<engine::Button>();
        // The bubble and its closing layer are left active here; Init hides both through
        // HideBoxTips.
        ui->rewardTipsView = BoxTips(&root);
      },
      true);
}

}  // namespace Zelmo
