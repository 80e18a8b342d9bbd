/*
 * Builds demo screens in code and registers them by name. The tutor demos add a short tutorial to
 * the manager's data, open a test window and run the tutorial over it, while a watcher component
 * polls the manager for the current step. The scroll demo builds its two views at once but fills
 * them from a driver component's Start. The widgets demo wires each control to one reporting
 * function that writes to the log and to a status text. Events go to the log under a tag in
 * brackets, so a run can be followed from its output.
 */
#include "ui/demo/UiPeripheryDemos.h"

#include <any>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Scene.h"
#include "engine/object/Templates.h"
#include "engine/object/Transform.h"
#include "engine/testing/DemoRegistry.h"
#include "engine/testing/DemoWidgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "ui/art/Art.h"
#include "ui/framework/UI_CheckBox.h"
#include "ui/framework/UI_GrayGroup.h"
#include "ui/framework/UI_Manager.h"
#include "ui/framework/UI_WindowBase.h"
#include "ui/tutor/UI_TutorData.h"
#include "ui/tutor/UI_TutorLayer.h"
#include "ui/tutor/UI_TutorManager.h"
#include "ui/tutor/UI_TutorSteps.h"
#include "ui/tutor/UI_TutorTouch.h"
#include "ui/widgets/SelectionWidgets.h"
#include "ui/widgets/TextUnderLine.h"
#include "ui/widgets/loopview/UIRankVerticalScrollExtension.h"
#include "ui/widgets/loopview/UIScrollExtension.h"

namespace ZelmoCoreEx {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::testing::DemoImage;
using engine::testing::DemoLabel;
using engine::testing::DemoRect;
using engine::testing::DemoSprite;

// This name ties three places together: the fallback registration, the creation of the window and
// the tutorial's tap step. They have to agree or the step looks for a window that is not there.
constexpr const char* kWindow = "TutorDemoUI";
constexpr const char* kWindowTemplate = "demo/TutorDemoUI";
constexpr const char* kFingerTemplate = "demo/TutorDemoFinger";
constexpr const char* kTutorial = "demo";
constexpr const char* kScene = "TutorDemoScene";
const engine::Color kInk{0.22f, 0.25f, 0.36f, 1};
const engine::Color kPaper{0.93f, 0.95f, 0.99f, 1};
const engine::Color kSky{0.36f, 0.62f, 0.93f, 1};

void Note(const std::string& line) { engine::Debug::Log(line); }

// ---- tutor ------------------------------------------------------------------

// The test window the tutorial points at.
class TutorDemoUI : public UI_WindowBase {};

// Says which step runs, and loads a scene once step 1 begins when asked to.
class TutorDemoWatch : public engine::Component {
public:
  bool loadSceneAtStepOne = false;
  void Update() override {
    UI_TutorManager* m = UI_TutorManager::GetInstance();
    const int index = m->GetCurrentRunningDataIndex();
    // The manager is polled each frame, so only a change of index is acted on. A negative index is
    // remembered but not logged, which lets a later run that begins at step 0 again be reported.
    if (index == seen_) return;
    seen_ = index;
    if (index >= 0) Note("[TutorDemo] step " + std::to_string(index));
    if (index == 1 && loadSceneAtStepOne) {
      // Cleared before the load, so one watcher loads the scene at most once.
      loadSceneAtStepOne = false;
      engine::SceneManager::LoadScene(kScene);
    }
  }

private:
  int seen_ = -1;
};

// On the tutorial mask: a tap it swallowed.
class TutorDemoMaskTap : public engine::Component, public engine::IPointerClickHandler {
public:
  void OnPointerClick(engine::PointerEventData&) override {
    Note("[TutorDemo] the mask took a tap at step " +
         std::to_string(UI_TutorManager::GetInstance()->GetCurrentRunningDataIndex()));
  }
};

void BuildTutorWindow(GameObject& root) {
  Zelmo::art::WindowRoot(root, 0, "PopupUI");
  root.AddComponent<TutorDemoUI>();
  GameObject* card = Zelmo::art::Card(&root, "Tutor demo", {860, 900});
  Zelmo::art::Label(card, "Body", "The tutorial darkens the screen and lets a tap through only on the green button.", 44, kInk,
             {0, 250}, {740, 200});
  // The tutorial's tap step finds this button by its object name, so renaming it here means
  // changing ControlName_ in AddDemoTutorial too.
  Zelmo::art::PillButton(card, "Btn_Demo", "btn_green", "Continue", {0, -150}, {420, 130})
      ->onClick.Add(engine::Delegate<>([] { Note("[TutorDemo] Btn_Demo tapped"); }));
  // Has no click action: it stands next to the target as a control the tutorial should keep out of
  // reach.
  Zelmo::art::PillButton(card, "Demo_Beside", "btn_gray", "Later", {0, -330}, {300, 110});
}

void BuildFinger(GameObject& root) {
  root.AddComponent<UI_TutorShowObject>();
  GameObject* hand = DemoRect(&root, "Finger", {0, 140}, {110, 110});
  auto* arrow = hand->AddComponent<engine::Image>();
  arrow->SetSprite(DemoSprite("pointer_arrow"));
  // The arrow is drawn near the button to be tapped and must not take the tap itself.
  arrow->SetRaycastTarget(false);
  DemoLabel(&root, "Hint", "Tap here", 48, {0, 235}, {400, 70}, engine::TextAnchor::MiddleCenter, engine::Color::white(),
            true);
}

// The demo tutorial: darken, wait for the button, lighten and end.
void AddDemoTutorial(UI_TutorManager& m) {
  // Takes the manager's data if it has some, then the loaded data, and an empty set only when both
  // are null, so tutorials already present are kept.
  if (!m.UI_TutorData_) m.UI_TutorData_ = UI_TutorData::GetData();
  if (!m.UI_TutorData_) m.UI_TutorData_ = std::make_shared<UI_TutorData>();
  UI_TutorData& data = *m.UI_TutorData_;
  // A second run of the demo finds its entry from the first and leaves it alone instead of adding
  // a duplicate.
  if (data.IsDataNameExist(kTutorial)) return;
  // The entry has to exist before the last line of this function, which looks it up by name and
  // dereferences the result.
  data.AddTutorAtomData(kTutorial, "The demo window's button");
  auto start = std::make_shared<UI_TutorStart>();
  start->FadeInTime_ = 0.5f;
  start->EndAlpha_ = 0.8f;
  auto tap = std::make_shared<UI_TutorTouchUIObjet>();
  // Window, layer and control name together say which object the step waits for; each has to match
  // what ShowTutor opens and BuildTutorWindow builds.
  tap->WindowName_ = kWindow;
  tap->LayerName_ = "PopupUI";
  tap->ControlName_ = "Btn_Demo";
  tap->MaskImage_ = "Atlas/Common_Atlas/btn_green";
  tap->MaskImageType_ = engine::Image::Type::Sliced;
  tap->prefabShowObject_ = kFingerTemplate;
  auto end = std::make_shared<UI_TutorEnd>();
  end->FadeInTime_ = 0.3f;
  end->EndAlpha_ = 0;
  // List order is start, tap, end. Counted from 0 the tap is step 1, the number TutorDemoWatch
  // compares with before it loads the scene.
  data.GetTutorAtomData(kTutorial)->dataList_ = {start, tap, end};
}

void ShowTutor(bool loadScene) {
  UI_TutorManager* m = UI_TutorManager::GetInstance();
  AddDemoTutorial(*m);
  // Both the layer and its mask may be absent, and then mask taps are simply not logged.
  // GetOrAddComponent keeps a repeated run from logging each tap twice.
  if (UI_TutorLayer* layer = m->UI_TutorLayer_.get()) {
    if (engine::Image* mask = layer->MaskLayer_.get()) mask->gameObject()->GetOrAddComponent<TutorDemoMaskTap>();
  }
  UI_Manager* ui = UI_Manager::GetInstance();
  // A window still open from an earlier run is used again instead of being stacked a second time.
  if (!ui->FindWindowObject(kWindow, "PopupUI")) {
    ui->CreateAndAddWindowObject(kWindow, "PopupUI", UI_Manager::UIAddType::eNone, "");
  }
  static engine::Ref<TutorDemoWatch> watch;  // one at a time: the next demo's replaces it
  // Removed at once, so that the old watcher does not get another Update and log the same step
  // beside the new one.
  if (watch) GameObject::DestroyImmediate(watch->gameObject());
  watch = engine::Ref<TutorDemoWatch>(GameObject::Create("TutorDemoWatch")->AddComponent<TutorDemoWatch>());
  // Set right after creation, before the watcher's first Update can read it.
  watch->loadSceneAtStepOne = loadScene;
  if (loadScene) m->ForceEndTutorAppendCallback = [] { Note("[TutorDemo] forced end"); };
  // Comes last because the tutorial data, the window and the watcher must be in place when the
  // first step starts.
  m->RunTutorWithName(kTutorial, [] { Note("[TutorDemo] tutorial ended"); });
}

// ---- scrolls ----------------------------------------------------------------

using ::UI::Extension::LoopView::LoopViewItem;
using ::UI::Extension::LoopView::LoopViewItemPtr;
using ::UI::Extension::LoopView::UIVerticalScrollExtension;
using Brantle::GameUI::UIRankVerticalScrollExtension;

// A clipped view that takes drags, its content pinned to the top.
template <class T>
T* ScrollView(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size, Vector2 item, float space) {
  engine::Image* frame = DemoImage(parent, name, "panel_dark", pos, size, engine::Image::Type::Sliced);
  GameObject* view = frame->gameObject();
  // Cuts off rows that reach past the frame.
  view->AddComponent<engine::RectMask2D>();
  return ::UI::Extension::LoopView::AddLoopScroll<T>(view, item, space);
}

// A row's texts: the left one, and the right one the leaderboard uses for scores.
struct RowTexts {
  // Stored in the item's std::any parameter, so this type has to stay copyable. SetRowText must
  // ask for exactly this type to get it back.
  engine::Ref<engine::Text> left, right;
};

LoopViewItemPtr Row(const char* sprite, Vector2 size) {
  GameObject* row = DemoImage(nullptr, "Row", sprite, {0, 0}, size, engine::Image::Type::Sliced)->gameObject();
  // The row's image lies over the view, so it leaves pointer events to the frame that handles the
  // drags.
  row->GetComponent<engine::Image>()->SetRaycastTarget(false);
  // Both texts share one box 48 narrower than the row: a width of 440 gives 392, or 24 free at
  // each side. They differ only in alignment, so a long name can run into the score.
  const Vector2 box{size.x - 48, size.y};
  RowTexts texts{engine::Ref<engine::Text>(DemoLabel(row, "Label", "", 44, {0, 0}, box, engine::TextAnchor::MiddleLeft, kInk, true)),
                 engine::Ref<engine::Text>(DemoLabel(row, "Score", "", 40, {0, 0}, box, engine::TextAnchor::MiddleRight, kSky, true))};
  return std::make_shared<LoopViewItem>(row, texts);
}

void SetRowText(const LoopViewItemPtr& item, const std::string& left, const std::string& right = {}) {
  // The pointer form of any_cast gives null for a parameter of another type, so such an item is
  // left unchanged. The item itself must not be null. An omitted right text is written as empty,
  // which clears whatever the row showed before.
  if (auto* texts = std::any_cast<RowTexts>(&item->Param())) {
    if (engine::Text* t = texts->left.get()) t->SetText(left);
    if (engine::Text* t = texts->right.get()) t->SetText(right);
  }
}

// The leaderboard picks a name with i % 10, so the length of this table and that divisor have to
// change together.
const char* const kPlayers[] = {"Mira", "Tobin", "Quill", "Sunny", "Arlo", "Pip", "Juno", "Ravi", "Lotte", "Bram"};

// Starts both lists on the first frame (their views have their sizes then)
// and says when a fling has come to rest.
class ScrollDemoDriver : public engine::Component {
public:
  engine::Ref<UIVerticalScrollExtension> list;
  engine::Ref<UIRankVerticalScrollExtension> rank;

  void Start() override {
    if (UIVerticalScrollExtension* l = list.get()) {
      // The lambdas make a row, destroy a row and write the texts for index i. Only the last knows
      // the index's content, so rows can be made without it.
      l->InitData(
          1000, 0, [](int) { return Row("panel", {440, 120}); },
          [](const LoopViewItemPtr& item) {
            // An item may come without an object, and then there is nothing to destroy.
            if (item && item->Obj()) GameObject::Destroy(item->Obj());
          },
          [](int i, const LoopViewItemPtr& item) { SetRowText(item, "Item " + std::to_string(i)); }, -1, 1);
    }
    if (UIRankVerticalScrollExtension* r = rank.get()) {
      r->Init(
          50, 0, [](int) { return Row("card", {440, 120}); },
          [](const LoopViewItemPtr& item) {
            if (item && item->Obj()) GameObject::Destroy(item->Obj());
          },
          [](int i, const LoopViewItemPtr& item) {
            // Index 0 shows "#1  Mira" with 5000; index 49, the last of the 50, shows "#50  Bram"
            // with 5000 - 4410 = 590. More than 55 lower places would bring the score below zero.
            SetRowText(item, "#" + std::to_string(i + 1) + "  " + kPlayers[i % 10], std::to_string(5000 - i * 90));
          },
          nullptr, 0, 0, -1, 1);
      r->SetCurrentIndex(-2);
      // Logged after the index is set, so the line shows where that call left the content. The
      // cast drops the fraction.
      Note("[ScrollDemo] rank list content y " + std::to_string(static_cast<int>(r->Content->anchoredPosition().y)));
    }
  }

  void Update() override {
    UIVerticalScrollExtension* l = list.get();
    // The list may be gone or have no content yet; without this check the position below would be
    // read through a null reference.
    if (!l || !l->Content) return;
    const Vector2 at = l->Content->anchoredPosition();
    // At rest means no velocity, no finger dragging and the same position as in the previous
    // frame. The position test also catches content that is moved without a velocity.
    const bool still = l->_velocity.x == 0 && l->_velocity.y == 0 && !l->_dragging && at.x == last_.x && at.y == last_.y;
    if (!still) {
      // Remembers movement so that a stop is reported once: over the frames moving, moving, still,
      // still, only the third logs.
      moved_ = true;
    } else if (moved_) {
      moved_ = false;
      Note("[ScrollDemo] at rest: first item " + std::to_string(l->_currentIndex));
    }
    // Updated on each frame that gets this far, since the next comparison needs the position of
    // the frame just before it.
    last_ = at;
  }

private:
  Vector2 last_;
  bool moved_ = false;
};

void ShowScrolls() {
  GameObject* screen = engine::testing::DemoScreen("ScrollDemo", kPaper);
  DemoLabel(screen, "Title", "Loop scrolls", 76, {0, 820}, {1000, 110}, engine::TextAnchor::MiddleCenter, kInk, true);
  DemoLabel(screen, "ListCaption", "1,000 items", 44, {-265, 700}, {480, 70}, engine::TextAnchor::MiddleCenter, kInk);
  DemoLabel(screen, "RankCaption", "Leaderboard", 44, {265, 700}, {480, 70}, engine::TextAnchor::MiddleCenter, kInk);
  // The driver is added before the lists exist; that works because it reads the two references in
  // Start and Update, not while being added.
  auto* driver = screen->AddComponent<ScrollDemoDriver>();
  // The item size has to equal the size that the driver passes to Row. With the gap of 16 a row
  // takes 136, so the height of 1330 holds a little under ten rows.
  driver->list = engine::Ref<UIVerticalScrollExtension>(
      ScrollView<UIVerticalScrollExtension>(screen, "Demo_LoopList", {-265, -30}, {480, 1330}, {440, 120}, 16));
  driver->rank = engine::Ref<UIRankVerticalScrollExtension>(
      ScrollView<UIRankVerticalScrollExtension>(screen, "Demo_RankList", {265, -30}, {480, 1330}, {440, 120}, 16));
  DemoLabel(screen, "Hint", "Drag a list: it follows the finger, flings on, and springs back at its ends.", 36,
            {0, -800}, {960, 110}, engine::TextAnchor::MiddleCenter, kInk);
}

// ---- widgets ----------------------------------------------------------------

engine::Text* Section(GameObject* screen, const std::string& title, float y) {
  return DemoLabel(screen, "Section", title, 46, {0, y}, {1000, 70}, engine::TextAnchor::MiddleCenter, kInk, true);
}

void ShowWidgets() {
  GameObject* screen = engine::testing::DemoScreen("WidgetsDemo", kPaper);
  DemoLabel(screen, "Title", "Studio widgets", 76, {0, 830}, {1000, 110}, engine::TextAnchor::MiddleCenter, kInk, true);
  engine::Text* status =
      DemoLabel(screen, "Status", "Tap the controls", 40, {0, -820}, {1000, 70}, engine::TextAnchor::MiddleCenter, kInk);
  // The listeners outlive this function, so they hold a reference they can test. Once the status
  // text is gone, events are still logged.
  engine::Ref<engine::Text> statusRef(status);
  auto say = [statusRef](const std::string& what) {
    Note("[WidgetsDemo] " + what);
    if (statusRef) statusRef->SetText("Last event: " + what);
  };

  // Check boxes: one on at a time.
  Section(screen, "Check boxes: one on at a time", 680);
  GameObject* boxes = DemoRect(screen, "CheckGroup", {0, 540}, {900, 160});
  auto* group = boxes->AddComponent<UI::UI_CheckBoxGroup>();
  const char* names[] = {"A", "B", "C"};
  for (int i = 0; i < 3; ++i) {
    // Centres fall at -300, 0 and 300; boxes 140 wide leave 160 between neighbours.
    GameObject* go = DemoRect(boxes, std::string("Check_") + names[i], {-300.f + 300.f * static_cast<float>(i), 0}, {140, 140});
    go->SetActive(false);  // set up, then wake as a template's would
    auto* image = go->AddComponent<engine::Image>();
    image->SetType(engine::Image::Type::Sliced);
    auto* box = go->AddComponent<UI::UI_CheckBox>();
    box->SetTargetGraphic(image);
    box->m_checkedSprite = DemoSprite("btn_green");
    box->m_unCheckedSprite = DemoSprite("btn_gray");
    // Only the first box starts checked, in keeping with the group's rule of one at a time.
    box->m_IsChecked = i == 0;
    box->m_Group = engine::Ref<UI::UI_CheckBoxGroup>(group);
    DemoLabel(go, "Label", names[i], 64, {0, 4}, {140, 140}, engine::TextAnchor::MiddleCenter, engine::Color::white(), true);
    // Copied into a string that the listener owns.
    const std::string name = names[i];
    box->onValueChanged.Add(engine::Delegate<bool>([say, name](bool on) { say("check " + name + (on ? " true" : " false")); }));
    go->SetActive(true);
  }

  // Radio buttons: a second tap on the chosen one cancels it.
  Section(screen, "Radio buttons: tap again to cancel", 360);
  GameObject* radios = DemoRect(screen, "RadioGroup", {0, 230}, {900, 140});
  // The whole group stays inactive while it is built, so the buttons and the group component wake
  // together with their fields set.
  radios->SetActive(false);
  const char* levels[] = {"Easy", "Medium", "Hard"};
  for (int i = 0; i < 3; ++i) {
    // Centres fall at -330, 0 and 330, which leaves 30 between buttons 300 wide.
    GameObject* go = DemoRect(radios, std::string("Radio_") + levels[i], {-330.f + 330.f * static_cast<float>(i), 0}, {300, 110});
    go->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});  // takes the tap
    auto* radio = go->AddComponent<Brantle::RadioButton>();
    // Given back as text by the group's select event, next to the index.
    radio->param = levels[i];
    engine::Image* off = DemoImage(go, "Off", "ring", {-105, 0}, {80, 80}, engine::Image::Type::Simple, kSky);
    engine::Image* on = DemoImage(go, "On", "circle", {-105, 0}, {80, 80}, engine::Image::Type::Simple, kSky);
    off->SetRaycastTarget(false);
    on->SetRaycastTarget(false);
    // Matches the unselected state: the ring shows and the filled circle is hidden until the
    // button is chosen.
    on->gameObject()->SetActive(false);
    radio->nodeActive = engine::Ref<GameObject>(on->gameObject());
    radio->nodeDeactive = engine::Ref<GameObject>(off->gameObject());
    DemoLabel(go, "Label", levels[i], 44, {55, 0}, {200, 80}, engine::TextAnchor::MiddleLeft, kInk, true);
  }
  auto* radioGroup = radios->AddComponent<Brantle::RadioButtonGroup>();
  // Allows the second tap named in the section title to clear the choice.
  radioGroup->cancleAble = true;
  radioGroup->selectEvent.Add(engine::Delegate<int, const std::string&>(
      [say](int index, const std::string& param) { say("radio " + std::to_string(index) + " " + param); }));
  radios->SetActive(true);

  // A switch.
  Section(screen, "Toggle", 70);
  GameObject* toggleGo = DemoRect(screen, "Demo_Toggle", {0, -50}, {260, 110});
  toggleGo->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
  auto* toggle = toggleGo->AddComponent<Brantle::ToggleButton>();
  engine::Image* toggleOn = DemoImage(toggleGo, "On", "btn_green", {0, 0}, {260, 110}, engine::Image::Type::Sliced);
  engine::Image* toggleOff = DemoImage(toggleGo, "Off", "btn_gray", {0, 0}, {260, 110}, engine::Image::Type::Sliced);
  // The two faces cover the transparent image on the parent, which has to receive the tap for the
  // toggle component.
  for (engine::Image* img : {toggleOn, toggleOff}) img->SetRaycastTarget(false);
  DemoLabel(toggleOn->gameObject(), "Label", "ON", 52, {0, 4}, {240, 100}, engine::TextAnchor::MiddleCenter,
            engine::Color::white(), true);
  DemoLabel(toggleOff->gameObject(), "Label", "OFF", 52, {0, 4}, {240, 100}, engine::TextAnchor::MiddleCenter,
            engine::Color::white(), true);
  toggle->nodeActive = engine::Ref<GameObject>(toggleOn->gameObject());
  toggle->nodeDeactive = engine::Ref<GameObject>(toggleOff->gameObject());
  // Done before the listener is added, so setting the initial state is not reported as an event.
  toggle->SetToggleActive(false);
  toggle->toggleEvent.Add(engine::Delegate<bool>([say](bool on) { say(std::string("toggle ") + (on ? "true" : "false")); }));

  // An underlined text.
  Section(screen, "Underlined text", -200);
  GameObject* linkGo = DemoRect(screen, "Demo_Underline", {0, -290}, {700, 80});
  GameObject* underline = DemoRect(linkGo, "underline", {0, 0}, {700, 80});
  auto* link = linkGo->AddComponent<engine::Text>();
  link->SetText("Terms of service");
  link->SetFontSize(52);
  link->SetAlignment(engine::TextAnchor::MiddleCenter);
  link->SetColor(kSky);
  link->SetRaycastTarget(false);
  auto* line = underline->AddComponent<engine::Text>();
  // Same size, alignment and colour as the link, so that the line matches the words it belongs to.
  // Change both texts together.
  line->SetFontSize(52);
  line->SetAlignment(engine::TextAnchor::MiddleCenter);
  line->SetColor(kSky);
  line->SetRaycastTarget(false);
  auto* under = linkGo->AddComponent<Brantle::TextUnderLine>();
  // The second text gets no content here; it is handed to this component as the one to draw the
  // line with.
  under->underline = engine::Ref<engine::Text>(line);

  // A gray group and its switch.
  Section(screen, "Gray group", -430);
  GameObject* row = DemoRect(screen, "GrayRow", {-160, -560}, {480, 140});
  auto* gray = row->AddComponent<UI_GrayGroup>();
  gray->mDefaultGrayMaterial_ = engine::Material::Load("__UI__/UI_Gray");
  const char* icons[] = {"icon_star", "icon_heart", "icon_coin"};
  for (int i = 0; i < 3; ++i) {
    // Centres fall at -150, 0 and 150, so icons 120 wide stand 30 apart.
    engine::Image* icon = DemoImage(row, icons[i], icons[i], {-150.f + 150.f * static_cast<float>(i), 0}, {120, 120});
    icon->SetRaycastTarget(false);
    // The group changes only what it is given, so each icon has to be listed here.
    gray->mImageList_.emplace_back(icon);
  }
  engine::Image* grayButtonImage =
      DemoImage(screen, "Demo_Gray", "btn_blue", {300, -560}, {280, 110}, engine::Image::Type::Sliced);
  engine::Text* grayCaption = DemoLabel(grayButtonImage->gameObject(), "Label", "Gray", 48, {0, 4}, {260, 100},
                                        engine::TextAnchor::MiddleCenter, engine::Color::white(), true);
  auto* grayButton = grayButtonImage->gameObject()->AddComponent<engine::Button>();
  engine::Ref<UI_GrayGroup> grayRef(gray);
  engine::Ref<engine::Text> captionRef(grayCaption);
  // Held by shared pointer because the state must outlive this function and be the same for each
  // copy of the click listener.
  auto grayOn = std::make_shared<bool>(false);
  grayButton->onClick.Add(engine::Delegate<>([grayRef, captionRef, grayOn, say] {
    *grayOn = !*grayOn;
    if (grayRef) grayRef->SetGray(*grayOn);
    // The caption names what the next tap will do, not the present state: it reads "Colour" while
    // the icons are gray.
    if (captionRef) captionRef->SetText(*grayOn ? "Colour" : "Gray");
    say(std::string("gray ") + (*grayOn ? "true" : "false"));
  }));
}

}  // namespace

void RegisterUiPeripheryDemos() {
  engine::Templates::Register(kWindowTemplate, BuildTutorWindow, true);
  engine::Templates::Register(kFingerTemplate, BuildFinger, true);
  // Links the window name to its template, so the manager can create the window from the name
  // alone.
  UI_Manager::RegisterFallbackWindow(kWindow, kWindowTemplate, "PopupUI");
  // The guard keeps a repeated call from registering the scene twice. Its setup is empty because
  // the demo needs only the load itself, which interrupts the tutorial.
  if (!engine::SceneManager::IsRegistered(kScene)) engine::SceneManager::Register(kScene, [](engine::Scene&) {});
  engine::testing::RegisterDemo("tutor", [] { ShowTutor(false); });
  // Same tutorial as above; the flag makes the watcher load the scene at step 1.
  engine::testing::RegisterDemo("tutor-scene", [] { ShowTutor(true); });
  engine::testing::RegisterDemo("scrolls", ShowScrolls);
  engine::testing::RegisterDemo("widgets", ShowWidgets);
}

}  // namespace ZelmoCoreEx
