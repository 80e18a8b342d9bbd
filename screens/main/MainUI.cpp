/*
 * Builds a home window and wires it to the level, quest and settings flows. RegisterTemplate
 * supplies the builder that creates the node tree and fills the component's Refs; Init binds the
 * buttons, starts the entry animation, fetches the managers and calls Refresh to match the labels
 * to the current state. Once the entry animation is over, OnAppearEnd may open the quest list. The
 * saved flag IsOpened links the two: while it is false, Refresh initialises the quests and
 * OnAppearEnd may still open the list.
 */
#include "screens/main/MainUI.h"

#include "collections/card/CardManager.h"
#include "collections/dailyquest/DailyQuestManager.h"
#include "collections/dailyquest/TaskButtonControl.h"
#include "collections/dailyquest/TaskUI.h"
#include "collections/profile/ProfileManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/save/DailyTaskLocalData.h"
#include "game/save/StoreDataControl.h"
#include "game/state/GameManager.h"
#include "screens/PlayableFlow.h"
#include "screens/ScreenData.h"
#include "screens/setting/SettingUI.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdPositon.h"
#include "services/analytics/LogServer.h"
#include "ui/art/Art.h"
#include "ui/components/SafeAreaDock.h"
#include "ui/framework/EUIPanelName.h"
#include "ui/framework/UI_Manager.h"
#include "ui/toast/ToastPanelUI.h"

namespace Zelmo {

using ZelmoCoreEx::UI_Manager;

namespace {

// Gives the address of the record inside the store, not a copy, so a write through it changes the
// stored data itself. Null when the store or its DailyTask is absent; callers fetch it anew and
// test it rather than keep it.
ScriptsCode::DailyTaskLocalData* TaskRecord() {
  const auto& root = ScriptsCode::StoreDataControl::Instance;
  return root && root->DailyTask ? &*root->DailyTask : nullptr;
}

}  // namespace

void MainUI::Init() {
  UI_WindowBase::Init();
  engine::Ref<MainUI> self(this);
  // The handler takes its own copy of self, because bind holds it by reference to a local that is
  // gone once Init returns. A Ref left empty by the layout is skipped.
  auto bind = [&self](const engine::Ref<engine::Button>& button, void (MainUI::*method)()) {
    if (!button) return;
    button->onClick.Add([self, method] {
      if (self) (self.get()->*method)();
    });
  };
  bind(Levelbutton, &MainUI::OnClickLevel);
  bind(Btn_Task, &MainUI::OnClickTask);
  bind(Btn_Settting, &MainUI::OnClickSetting);
  for (const auto* soon : {&Btn_Shop, &Btn_Rank, &Btn_Guild, &Btn_Card}) bind(*soon, &MainUI::OnClickComeSoon);
  PlayThen(AppearPlayables.get(), [self] {
    if (self) self->OnAppearEnd();
  });
  // Both managers have to be set before Refresh, which reads them for the level number and the
  // quest state.
  gameManager = GameManager::Instance();
  dailyQuestManager = DailyQuestManager::Instance();
  Refresh();
  Brantle::AdManager::Instance()->HideBanner();
}

void MainUI::Refresh() {
  // Without a game manager the window falls back to level 1, which also keeps the hard mark
  // hidden.
  const int level = gameManager ? gameManager->currentLevel : 1;
  for (auto& text : txtLevels) {
    if (text) text->SetText(engine::Format("Level {0}", level));
  }
  // Multiples of ten carry the mark: level 20 gives 20 % 10 == 0 and shows it, level 21 gives 1
  // and hides it.
  if (HardRoot) HardRoot->SetActive(level % 10 == 0);
  // A missing quest manager counts as closed, so the call to Init below can rely on the pointer.
  const bool open = dailyQuestManager && dailyQuestManager->IsOpenDailyTask();
  if (TaskRoot) TaskRoot->SetActive(open);
  if (open) {
    // Quests opening here for the first time start here.
    if (auto* record = TaskRecord(); record && !record->IsOpened) dailyQuestManager->Init();
  }
  // Comes last so that the button reads the quest state after a possible Init above.
  if (taskButtonControl) taskButtonControl->UpdateTaskState();
}

// Returns without touching the flag while the quests are closed, so the list can still open by
// itself on a later visit.
void MainUI::OnAppearEnd() {
  auto* record = TaskRecord();
  if (!record || record->IsOpened || !dailyQuestManager || !dailyQuestManager->IsOpenDailyTask()) return;
  // The first list opens by itself, once.
  record->IsOpened = true;
  // Goes through the button's event rather than calling OnClickTask directly, so the automatic
  // opening runs the same handlers as a tap, including the task_click trace.
  if (Btn_Task) Btn_Task->onClick.Invoke();
}

void MainUI::OnClickLevel() {
  // A second tap while the window leaves would start the level twice.
  if (starting_) return;
  starting_ = true;
  engine::Ref<MainUI> self(this);
  // The level starts from the callback, after the leave animation, and not from the tap itself.
  // The Ref and the manager are tested at that later moment.
  PlayThen(DisappearPlayables.get(), [self] {
    if (self && self->gameManager) self->gameManager->StartNormalLevel();
  });
  // Requested right after the leave animation is started, outside its callback; the result is not
  // used, and StartNormalLevel does not depend on it.
  Brantle::AdManager::Instance()->TryShowInterstitialAd(Brantle::EInterstitialAdPlace::LevelStart,
                                                        Brantle::AdPositon::LevelStart_HomeUI);
}

void MainUI::OnClickTask() {
  engine::Ref<MainUI> self(this);
  // The callback given to the quest window updates the quest button alone, not the whole home
  // window. The click is traced when a window was really returned.
  TaskUI* window = TaskUI::Open(
      [self] {
        if (self && self->taskButtonControl) self->taskButtonControl->UpdateTaskState();
      },
      {}, false);
  if (window) ScriptsCode::LogServer::Trace("task", ScriptsCode::LogServer::Params{{"task_click", "1"}});
}

void MainUI::OnClickSetting() {
  if (auto* setting = UI_Manager::GetInstance()->CreateAndAddWindowByName<SettingUI>(
          SettingUI::NAME, "PopupUI", UI_Manager::UIAddType::eSuperposition)) {
    setting->InitPanelData(ScriptsCode::UI::EUIPanelName::MainUI, {});
  }
}

void MainUI::OnClickComeSoon() { ToastPanelUI::Show(engine::Localization::Get("comesoon"), "comesoon"); }

// Empties the Refs to the layout's parts. The two manager pointers and starting_ are not parts of
// the layout and keep their values. Refresh tests the Refs it uses, so it skips the emptied ones.
void MainUI::ClearUIComponents() {
  taskButtonControl = {};
  txtLevels.clear();
  Btn_Settting = {};
  mianuidatenumber = {};
  TaskRoot = {};
  Btn_Task = {};
  mianuitask_LeftTime = {};
  Levelbutton = {};
  Txt_Level = {};
  HardRoot = {};
  Btn_Shop = {};
  Btn_Rank = {};
  Btn_Home = {};
  Btn_Guild = {};
  Btn_Card = {};
  AppearPlayables = {};
  DisappearPlayables = {};
}

namespace {

// A tab of the bottom bar: its icon over its caption, the home tab raised.
engine::Button* Tab(engine::GameObject* bar, const std::string& name, engine::SpritePtr icon,
                    const std::string& caption, float x, bool home) {
  using namespace art;
  // Five tabs of 216 fill the bar's 1080 exactly: centres run from -432 to 432 in steps of 216, so
  // the outer edges lie at -540 and 540. Adding a tab means changing both the width and the
  // centres.
  auto* tab = Node(bar, name, {x, 0}, {216, 230});
  Paint(tab, "", home ? engine::Color{1, 1, 1, 0.18f} : engine::Color{1, 1, 1, 0}, true);
  auto* button = tab->AddComponent<engine::Button>();
  const float size = home ? 130 : 100;
  // The box is square, so the aspect is preserved to keep icons of other proportions from being
  // stretched.
  Picture(tab, "Icon", icon, {0, home ? 30.f : 24.f}, {size, size}, home ? kWhite : engine::Color{0.85f, 0.9f, 1, 1})
      ->SetPreserveAspect(true);
  Label(tab, "Caption", caption, home ? 40 : 36, kWhite, {0, -72}, {210, 50});
  return button;
}

}  // namespace

// The layout and the component's fields are tied together here: a part that Init or Refresh uses
// has to be stored in its Ref, or their null tests silently skip it.
void MainUI::RegisterTemplate() {
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        using namespace art;
        using Dock = Brantle::GameUI::Notch::SafeAreaDock;
        WindowRoot(root, 0, "CommonUI");
        auto* ui = root.AddComponent<MainUI>();
        auto* page = Stretch(&root, "Page");
        Paint(Stretch(page, "Bg"), "", kSky, true);
        const engine::Vector2 bubbles[] = {{-380, 420}, {360, 260}, {-300, -120}, {400, -640}, {-420, -760}};
        const float sizes[] = {180, 120, 90, 160, 110};
        for (int i = 0; i < 5; ++i) {
          Icon(page, engine::Format("Bubble{0}", i), "circle", bubbles[i], {sizes[i], sizes[i]}, {1, 1, 1, 0.16f});
        }
        Label(page, "Title", "Pourwell", 120, kWhite, {0, 540}, {900, 170});
        Label(page, "Subtitle", screendata::Text("home_subtitle"), 44, {1, 1, 1, 0.85f}, {0, 440}, {900, 70});
        const engine::Color waters[] = {{0.88f, 0.33f, 0.25f, 1}, {1, 0.82f, 0.1f, 1}, {0.1f, 0.78f, 0.47f, 1},
                                        {0.75f, 0.27f, 0.98f, 1}};
        for (int i = 0; i < 4; ++i) {
          // Centres fall at -270, -90, 90 and 270, a row symmetrical about the page's middle.
          // Water and bottle share position and size, so the colour lines up with the outline.
          const engine::Vector2 at{-270.f + 180.f * static_cast<float>(i), 60};
          Icon(page, engine::Format("BottleWater{0}", i), "bottle_water", at, {150, 380}, waters[i]);
          Icon(page, engine::Format("Bottle{0}", i), "bottle", at, {150, 380}, kWhite);
        }

        // Settings and the quests keep to the screen's top edge.
        auto* topBar = Node(page, "TopBar", {0, 0}, {1080, 330});
        Dock::Attach(*topBar, Dock::Edge::Top, 330);
        ui->Btn_Settting = IconButton(topBar, "Btn_Settting", "btn_blue", "icon_settings", {430, 40}, 130);
        engine::Button* task = nullptr;
        // Build returns the control and hands its button back through task. TaskRoot is the
        // control's own object, so hiding it hides the whole quest button, and mianuitask_LeftTime
        // is a second Ref to the control's time label.
        ui->taskButtonControl = TaskButtonControl::Build(topBar, {-410, -20}, &task);
        ui->TaskRoot = ui->taskButtonControl->gameObject();
        ui->Btn_Task = task;
        ui->mianuitask_LeftTime = ui->taskButtonControl->text_Time;
        // Starts hidden; Refresh shows it once the quests are open.
        ui->TaskRoot->SetActive(false);
        // The old window's date badge; nothing fills it.
        ui->mianuidatenumber = Label(topBar, "mianuidatenumber", "", 40, kWhite, {0, 40}, {200, 60});
        ui->mianuidatenumber->gameObject()->SetActive(false);

        auto* hard = Node(page, "HardRoot", {0, -300}, {260, 90});
        Paint(hard, "btn_red", kWhite);
        Label(hard, "Text", screendata::Text("level_hard"), 44, kWhite, {0, 4}, {240, 80});
        hard->SetActive(false);
        ui->HardRoot = hard;
        engine::Text* level = nullptr;
        // The caption is a placeholder until Refresh writes the real number. Refresh goes through
        // txtLevels, so the label has to be in that list; Txt_Level refers to the same object.
        ui->Levelbutton = PillButton(page, "Levelbutton", "btn_green", "Level 1", {0, -430}, {640, 210}, &level, 80);
        ui->Txt_Level = level;
        ui->txtLevels.emplace_back(level);

        auto* bar = Node(page, "BottomBar", {0, 0}, {1080, 230});
        Dock::Attach(*bar, Dock::Edge::Bottom, 230);
        Paint(bar, "", kDeepSky, true);
        using UI::Window::Profile::ProfileManager;
        ui->Btn_Shop = Tab(bar, "Btn_Shop", Sprite("icon_shop"), screendata::Text("main_shop"), -432, false);
        ui->Btn_Rank = Tab(bar, "Btn_Rank", AtlasSprite(ProfileManager::kHeadAtlas, "icon_rank"),
                           screendata::Text("nav_rank"), -216, false);
        ui->Btn_Home = Tab(bar, "Btn_Home", Sprite("icon_home"), screendata::Text("btn_home"), 0, true);
        ui->Btn_Guild = Tab(bar, "Btn_Guild", AtlasSprite(ProfileManager::kHeadAtlas, "ach_cups"),
                            screendata::Text("main_guild"), 216, false);
        ui->Btn_Card = Tab(bar, "Btn_Card", AtlasSprite(Card::Logic::CardManager::kCardAtlas, "icon_card_tab"),
                           screendata::Text("main_cards"), 432, false);

        // The window fades in as its title and bottles pop up; leaving for
        // a level, it shrinks a little and fades out.
        page->AddComponent<engine::CanvasGroup>();
        std::vector<Curve> appear;
        appear.push_back({"", "CanvasGroup.m_Alpha", {{0, 0}, {0.2f, 1}}});
        // Curves refer to nodes by the names given above, such as Title, Bottle0 and Levelbutton;
        // renaming a node means renaming it here too.
        AddScale(appear, "Title", {{0, 0.6f}, {0.25f, 1.08f}, {0.4f, 1}});
        for (int i = 0; i < 4; ++i) {
          // Staggers the bottles by 0.06. Bottle 0 starts at 0.05 and settles at 0.31; bottle 3
          // waits at scale 0 until 0.23, peaks at 0.39 and settles at 0.49, just inside the 0.5
          // passed to Director. A further bottle would need a longer time there.
          const float at = 0.05f + 0.06f * static_cast<float>(i);
          AddScale(appear, engine::Format("Bottle{0}", i), {{0, 0}, {at, 0}, {at + 0.16f, 1.12f}, {at + 0.26f, 1}});
        }
        AddScale(appear, "Levelbutton", {{0, 0.6f}, {0.3f, 1.08f}, {0.45f, 1}});
        ui->AppearPlayables = Director(page, "AppearPlayables", 0.5, {}, nullptr, appear);
        std::vector<Curve> leave;
        // The leaving curves end together at 0.3, the time passed to Director below; change both
        // together, since the level start waits for this animation.
        leave.push_back({"", "CanvasGroup.m_Alpha", {{0, 1}, {0.3f, 0}}});
        AddScale(leave, "Title", {{0, 1}, {0.3f, 0.85f}});
        for (int i = 0; i < 4; ++i) AddScale(leave, engine::Format("Bottle{0}", i), {{0, 1}, {0.3f, 0.8f}});
        ui->DisappearPlayables = Director(page, "DisappearPlayables", 0.3, {}, nullptr, leave);
      },
      true);
}

}  // namespace Zelmo
