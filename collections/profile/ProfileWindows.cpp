/*
 * Builds and runs the profile windows: one shows a profile with its achievements, one picks a head
 * and one edits the name; a small view styles a player name elsewhere. Each window's
 * RegisterTemplate stores a builder under its NAME, and the window is later opened by that name
 * and filled from ProfileManager. The owner's head leads to the edit window, and that leads to the
 * name window. Changes travel back through ProfileManager, which stores the value and posts a
 * message; the windows that listen then read the value again.
 */
#include "collections/profile/ProfileWindows.h"

#include "collections/profile/ProfileNameText.h"
#include "collections/rank/RankManager.h"
#include "core/extensions/GameObjectExtension.h"
#include "core/message/MessageHandler.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "game/sync/ServerDataManager.h"
#include "runtime/assets/GameResourceManager.h"
#include "runtime/config/GameCommonConfigs.h"
#include "services/analytics/LogServer.h"
#include "ui/art/Art.h"
#include "ui/components/UIButton.h"
#include "ui/framework/UI_Manager.h"
#include "ui/toast/ToastPanelUI.h"

namespace {

using ScriptsCode::Extension::GameObjectExtension;
using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;
using UI::Window::Profile::ProfileManager;
using ZelmoCoreEx::UI_Manager;
namespace art = Zelmo::art;

constexpr const char* kHeadAtlas = ProfileManager::kHeadAtlas;

// A null sprite leaves the current picture in place, so a head that cannot be found shows the
// template's default and not an empty image.
void SetSprite(engine::Image* image, engine::SpritePtr sprite) {
  if (image && sprite) image->SetSprite(std::move(sprite));
}

std::string Term(const char* key) { return engine::Localization::Get(key); }

// A round head picture with a soft ring, the way every head is framed.
engine::Image* HeadPicture(engine::GameObject* parent, const std::string& name, engine::Vector2 pos, float size) {
  // The ring is 16 units larger than the picture, which leaves 8 on each side: a head of 230 sits
  // in a ring of 246. The inner picture is returned, since that is the part whose sprite changes
  // later.
  auto* ring = art::Node(parent, name + "Ring", pos, {size + 16, size + 16});
  art::Paint(ring, "circle", {1, 1, 1, 0.95f});
  return art::Picture(ring, name, art::AtlasSprite(kHeadAtlas, "head_1"), {0, 0}, {size, size});
}

}  // namespace

// ---- ProfileUI ------------------------------------------------------------------------

namespace UI::Window::ProfileUI {

void AchievementItem::Init(const AchievementData& achievementData) {
  data = achievementData;
  if (Txt_AchievementDesc) Txt_AchievementDesc->SetText(data.des);
  if (Txt_AchievemetCount) Txt_AchievemetCount->SetText(std::to_string(data.count));
  SetSprite(Img_Achievement.get(), data.achievementIcon);
}

ProfileUI* ProfileUI::Open(Zelmo::ProfileUIParameter parameter) {
  auto* window =
      UI_Manager::GetInstance()->CreateAndAddWindowByName<ProfileUI>(NAME, "PopupUI", UI_Manager::UIAddType::eSuperposition);
  // The parameter is moved into the window, so it reaches the fields only after the window exists;
  // when none could be created, null goes back to the caller.
  if (window) window->InitUIWithData(std::move(parameter));
  return window;
}

// Can run again on a window that is already filled: it clears the button handlers, subscribes only
// once and replaces the old rows, so a second call neither doubles a tap nor leaves stale
// achievements.
void ProfileUI::InitUIWithData(Zelmo::ProfileUIParameter parameter) {
  profileUIParameter = std::move(parameter);
  auto* pm = ProfileManager::Instance();
  if (AchievementItemTemplate) AchievementItemTemplate->gameObject()->SetActive(false);
  // The handlers hold this reference and test it at each press, so they do not rely on a raw
  // pointer to the window.
  engine::Ref<ProfileUI> self(this);
  if (Btn_Close) {
    Btn_Close->onClick.Clear();
    Btn_Close->onClick.Add([self] {
      if (self) self->OnClickClose();
    });
  }
  if (Btn_Head) {
    Btn_Head->onClick.Clear();
    Btn_Head->onClick.Add([self] {
      if (self) self->OnClickHead();
    });
  }
  // The flag pairs each Add with the one Remove in OnDestroy, however often the window is filled.
  if (!subscribed_) {
    MessageHandler::Add(MessageType::ProfileHeadChange, this, &ProfileUI::OnHeadChange);
    MessageHandler::Add(MessageType::ProfileNameChange, this, &ProfileUI::OnNameChange);
    subscribed_ = true;
  }
  const bool npc = profileUIParameter.type == Zelmo::EProfileType::NPC;
  const Zelmo::ProfileLocalData& data = profileUIParameter.profileData;
  GameObjectExtension::SetActiveSafe(Img_HeadEditer.get(), !npc);
  // Looks the head up by the id in the passed profile and not through GetOwnerHead, because the
  // profile may belong to an opponent.
  SetSprite(Img_Head.get(), pm->GetPlayerHeadById(data.id));
  if (Txt_Name) Txt_Name->SetText(data.name);
  if (Txt_RegisterData) Txt_RegisterData->SetText(data.registerDate);
  if (Txt_CurLevel) Txt_CurLevel->SetText(std::to_string(data.curLevel));

  // The old rows are destroyed before the list is cleared, because the list is the way this method
  // finds them.
  for (auto& row : achievementItems) {
    if (row) engine::GameObject::Destroy(row->gameObject());
  }
  achievementItems.clear();
  if (!AchievementItemTemplate) return;
  engine::GameObject* templ = AchievementItemTemplate->gameObject();
  const engine::Vector2 top = templ->rectTransform()->anchoredPosition();
  const auto rows = pm->GetAchievementDatas(data);
  for (size_t i = 0; i < rows.size(); ++i) {
    engine::GameObject* copy = engine::Instantiate(*templ, templ->parent());
    if (!copy) continue;
    copy->SetActive(true);
    // Rows are placed downwards from the template's own position. With the template at y 130 and a
    // pitch of 150, for example, the third row (i = 2) would stand at 130 - 300 = -170.
    copy->rectTransform()->SetAnchoredPosition({top.x, top.y - rowPitch * static_cast<float>(i)});
    if (auto* item = copy->GetComponent<AchievementItem>()) {
      item->Init(rows[i]);
      achievementItems.emplace_back(item);
    }
  }
}

// The message carries no head id, so the picture is read back from the manager, which has stored
// the new id before posting.
void ProfileUI::OnHeadChange() { SetSprite(Img_Head.get(), ProfileManager::Instance()->GetOwnerHead()); }

void ProfileUI::OnNameChange() {
  if (Txt_Name) Txt_Name->SetText(ProfileManager::Instance()->GetOwnerName());
}

void ProfileUI::OnClickClose() {
  // The action is copied out before Close and run after it, so it does not depend on the window's
  // members once closing has begun, and whatever it opens comes after this window has been told to
  // close.
  auto action = profileUIParameter.closeAction;
  Close(true);
  if (action) action();
}

void ProfileUI::OnClickHead() {
  // An opponent's head keeps its button, so the tap is refused here as well as by hiding the edit
  // badge.
  if (profileUIParameter.type == Zelmo::EProfileType::NPC) return;
  ScriptsCode::LogServer::TraceButtonClick("profileHead");
  UI_Manager::GetInstance()->CreateAndAddWindowObject(UI::Window::Profile::EditProfileUI::NAME, "PopupUI",
                                                      UI_Manager::UIAddType::eSuperposition, "");
}

// Unsubscribes before the base class tears the window down, so that neither message can reach a
// destroyed window.
void ProfileUI::OnDestroy() {
  if (subscribed_) {
    MessageHandler::Remove(MessageType::ProfileHeadChange, this, &ProfileUI::OnHeadChange);
    MessageHandler::Remove(MessageType::ProfileNameChange, this, &ProfileUI::OnNameChange);
    subscribed_ = false;
  }
  UI_WindowBase::OnDestroy();
}

// After this the message handlers find empty references and do nothing, since both test the field
// before they write to it.
void ProfileUI::ClearUIComponents() {
  Btn_Close = {};
  Btn_Head = {};
  Img_Head = {};
  Img_HeadEditer = {};
  Txt_Name = {};
  Txt_RegisterData = {};
  Txt_CurLevel = {};
  AchievementItemTemplate = {};
  achievementItems.clear();
}

// The builder only lays out the window and stores references to its parts. Names, numbers and rows
// come from InitUIWithData, so texts that depend on a profile start out empty here.
void ProfileUI::RegisterTemplate() {
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        art::WindowRoot(root, 0.72f, "PopupUI");
        auto* ui = root.AddComponent<ProfileUI>();
        auto* card = art::Card(&root, Term("profile_title"), {940, 1460});
        card->rectTransform()->SetAnchoredPosition({0, -20});
        ui->Btn_Close = art::CloseButton(card, {410, 670});

        // The head, its edit badge and the name beside it.
        auto* head = art::Node(card, "Btn_Head", {-270, 420}, {260, 260});
        // Painted with zero alpha: the node itself stays invisible, and what the player sees are
        // the head picture and the badge added under it.
        art::Paint(head, "", {1, 1, 1, 0}, true);
        ui->Btn_Head = head->AddComponent<engine::Button>();
        ui->Img_Head = HeadPicture(head, "Img_Head", {0, 0}, 230);
        ui->Img_HeadEditer = art::Picture(head, "Img_HeadEditer", art::AtlasSprite(kHeadAtlas, "badge_edit"), {92, -92},
                                          {84, 84})
                                 ->gameObject();
        ui->Txt_Name = art::FitLabel(card, "Txt_Name", "", 60, art::kInk, {130, 480}, {520, 90});
        ui->Txt_Name->SetAlignment(engine::TextAnchor::MiddleLeft);
        // Builds one line with a caption on the left and a value on the right, and returns the
        // value label so that the window can fill it later. The two lines stand 70 apart, at y 390
        // and 320.
        auto facts = [&](const char* caption, float y, const char* name) {
          auto* line = art::Node(card, std::string(name) + "Line", {130, y}, {520, 60});
          art::Label(line, "Caption", Term(caption), 38, {0.45f, 0.5f, 0.62f, 1}, {-110, 0}, {300, 56})
              ->SetAlignment(engine::TextAnchor::MiddleLeft);
          auto* value = art::Label(line, name, "", 42, art::kInk, {150, 0}, {220, 56});
          value->SetAlignment(engine::TextAnchor::MiddleLeft);
          return value;
        };
        ui->Txt_CurLevel = facts("profile_level", 390, "Txt_CurLevel");
        ui->Txt_RegisterData = facts("profile_joined", 320, "Txt_RegisterData");

        auto* heading = art::Label(card, "AchievementsTitle", Term("profile_achievements"), 46, art::kDeepSky,
                                   {0, 235}, {860, 70});
        heading->SetAlignment(engine::TextAnchor::MiddleCenter);

        // The row template: the first row's place; copies go below it.
        auto* row = art::Node(card, "AchievementItem", {0, 130}, {860, 134});
        art::Paint(row, "panel", {0.93f, 0.96f, 1, 1});
        auto* item = row->AddComponent<AchievementItem>();
        item->Img_Achievement = art::Picture(row, "Img_Achievement", art::AtlasSprite(kHeadAtlas, "ach_onelife"),
                                             {-350, 0}, {104, 104});
        item->Txt_AchievementDesc = art::FitLabel(row, "Txt_AchievementDesc", "", 38, art::kInk, {-20, 0}, {520, 110});
        item->Txt_AchievementDesc->SetAlignment(engine::TextAnchor::MiddleLeft);
        item->Txt_AchievementDesc->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
        auto* count = art::Node(row, "Count", {330, 0}, {160, 90});
        art::Paint(count, "btn_blue", art::kWhite);
        item->Txt_AchievemetCount = art::Label(count, "Txt_AchievemetCount", "0", 46, art::kWhite, {0, 4}, {150, 80});
        ui->AchievementItemTemplate = item;
      },
      true);
}

}  // namespace UI::Window::ProfileUI

// ---- EditProfileUI ------------------------------------------------------------------------

namespace UI::Window::Profile {

// The item does not decide what a tap means: it hands itself to the callback, and the window then
// sets the state of all heads. That keeps a single selection across the grid.
void HeadItem::Init(const HeadData& data, std::function<void(HeadItem*)> onClickAction) {
  headData = data;
  OnClickAction = std::move(onClickAction);
  if (Btn_Head) {
    engine::Ref<HeadItem> self(this);
    Btn_Head->onClick.Clear();
    Btn_Head->onClick.Add([self] {
      if (self && self->OnClickAction) self->OnClickAction(self.get());
    });
  }
  SetSprite(Img_Head.get(), headData.sp);
  RefreshHeadItemState(headData.state);
}

// Frame and Select are shown in turn, one or the other. Any state but Select, None included, shows
// the plain frame.
void HeadItem::RefreshHeadItemState(EHeadState state) {
  headData.state = state;
  const bool selected = state == EHeadState::Select;
  GameObjectExtension::SetActiveSafe(Frame.get(), !selected);
  GameObjectExtension::SetActiveSafe(Select.get(), selected);
}

// Meant to run once per window: unlike ProfileUI::InitUIWithData it adds handlers without clearing
// earlier ones, and a second run would also append the heads again.
void EditProfileUI::Init() {
  UI_WindowBase::Init();
  auto* pm = ProfileManager::Instance();
  if (HeadItemTemplate) HeadItemTemplate->gameObject()->SetActive(false);
  engine::Ref<EditProfileUI> self(this);
  if (Btn_Close)
    Btn_Close->onClick.Add([self] {
      if (self) self->Close(true);
    });
  if (Btn_Save)
    Btn_Save->onClick.Add([self] {
      if (self) self->OnClickSave();
    });
  if (Btn_ChangeName)
    Btn_ChangeName->onClick.Add([] {
      ScriptsCode::LogServer::TraceButtonClick("changeName");
      // The name window opens on top of this one, which stays open; the subscription below brings
      // a changed name back into Txt_Name.
      UI_Manager::GetInstance()->CreateAndAddWindowObject(ChangeNameUI::NAME, "PopupUI",
                                                          UI_Manager::UIAddType::eSuperposition, "");
    });
  MessageHandler::Add(MessageType::ProfileNameChange, this, &EditProfileUI::OnNameChange);
  subscribed_ = true;
  if (Txt_Name) Txt_Name->SetText(pm->GetOwnerName());
  SetSprite(Img_Head.get(), pm->GetOwnerHead());
  if (!HeadItemTemplate) return;
  engine::GameObject* templ = HeadItemTemplate->gameObject();
  const engine::Vector2 first = templ->rectTransform()->anchoredPosition();
  const auto heads = pm->GetAllHeadsData();
  for (size_t i = 0; i < heads.size(); ++i) {
    engine::GameObject* copy = engine::Instantiate(*templ, templ->parent());
    if (!copy) continue;
    copy->SetActive(true);
    copy->set_name(engine::Format("Head{0}", heads[i].id));
    const int col = static_cast<int>(i) % std::max(1, columns);
    const int line = static_cast<int>(i) / std::max(1, columns);
    copy->rectTransform()->SetAnchoredPosition(
        {first.x + pitch.x * static_cast<float>(col), first.y - pitch.y * static_cast<float>(line)});
    if (auto* item = copy->GetComponent<HeadItem>()) {
      item->Init(heads[i], [self](HeadItem* pressed) {
        if (self) self->OnClickHeadItem(pressed);
      });
      headItems.emplace_back(item);
    }
  }
}

// Only the window changes here. The pick waits in tempHeadId until OnClickSave, so closing the
// window without saving leaves the stored head alone.
void EditProfileUI::OnClickHeadItem(HeadItem* item) {
  if (!item) return;
  const int id = item->headData.id;
  for (auto& head : headItems) {
    // Compares by id and refreshes each item, so the earlier choice is switched off in the same
    // pass and a second tap on the chosen head keeps it selected.
    if (head) head->RefreshHeadItemState(head->headData.id == id ? EHeadState::Select : EHeadState::UnSelect);
  }
  tempHeadId = id;
  SetSprite(Img_Head.get(), item->headData.sp);
}

void EditProfileUI::OnClickSave() {
  auto* pm = ProfileManager::Instance();
  // -1 means that no head was tapped. The head is stored before the rank refresh, the message and
  // the server update, so that whatever they read from the profile is already new. These three
  // steps run without a new pick too.
  if (tempHeadId != -1) pm->ChangeProfileHead(tempHeadId);
  auto* game = GameManager::Instance();
  if (game && game->RankManager) game->RankManager->RefreshPlayerRankInfo();
  MessageHandler::Dispatch(MessageType::OnPlayerInfoChanged);
  if (game && game->ServerDataManager) game->ServerDataManager->TryUpdateServeDataByCollectionName("PlayerData");
  Close(true);
}

void EditProfileUI::OnNameChange() {
  if (Txt_Name) Txt_Name->SetText(ProfileManager::Instance()->GetOwnerName());
}

void EditProfileUI::OnDestroy() {
  // Removal depends on the flag because a window destroyed before Init has never subscribed.
  if (subscribed_) MessageHandler::Remove(MessageType::ProfileNameChange, this, &EditProfileUI::OnNameChange);
  subscribed_ = false;
  UI_WindowBase::OnDestroy();
}

void EditProfileUI::ClearUIComponents() {
  Btn_Close = {};
  Btn_Save = {};
  Btn_ChangeName = {};
  Img_Head = {};
  Txt_Name = {};
  HeadItemTemplate = {};
  headItems.clear();
}

// Lays out the edit window. The name row and the head start with placeholders, and the single head
// cell is the pattern that Init copies for each configured head.
void EditProfileUI::RegisterTemplate() {
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        art::WindowRoot(root, 0.72f, "PopupUI");
        auto* ui = root.AddComponent<EditProfileUI>();
        auto* card = art::Card(&root, Term("profile_edit_title"), {940, 1400});
        ui->Btn_Close = art::CloseButton(card, {410, 640});
        ui->Img_Head = HeadPicture(card, "Img_Head", {0, 420}, 230);

        auto* nameRow = art::Node(card, "NameRow", {0, 230}, {760, 100});
        art::Paint(nameRow, "panel", {0.93f, 0.96f, 1, 1});
        ui->Txt_Name = art::FitLabel(nameRow, "Txt_Name", "", 52, art::kInk, {-50, 0}, {560, 84});
        auto* pen = art::Node(nameRow, "Btn_ChangeName", {320, 0}, {96, 96});
        art::Paint(pen, "", {1, 1, 1, 0}, true);
        art::Picture(pen, "Icon", art::AtlasSprite(kHeadAtlas, "badge_edit"), {0, 0}, {84, 84});
        ui->Btn_ChangeName = pen->AddComponent<engine::Button>();

        art::Label(card, "PickTitle", Term("profile_pick_head"), 40, {0.45f, 0.5f, 0.62f, 1}, {0, 130}, {860, 60});
        // The choice template: the first cell of a four-wide grid.
        auto* grid = art::Node(card, "Heads", {0, -170}, {860, 560});
        // This is the top left cell. At a horizontal pitch of 190, four columns would stand at
        // -285, -95, 95 and 285, centred in the grid; a change of cell position, columns or pitch
        // has to keep the three in step.
        auto* cell = art::Node(grid, "HeadItem", {-285, 190}, {170, 170});
        art::Paint(cell, "", {1, 1, 1, 0}, true);
        auto* item = cell->AddComponent<HeadItem>();
        item->Btn_Head = cell->AddComponent<engine::Button>();
        auto* frame = art::Node(cell, "Frame", {0, 0}, {170, 170});
        art::Paint(frame, "ring", {0.78f, 0.84f, 0.93f, 1});
        item->Frame = frame;
        auto* select = art::Node(cell, "Select", {0, 0}, {176, 176});
        art::Paint(select, "ring", art::kGold);
        art::Icon(select, "Check", "icon_check", {58, -58}, {52, 52}, {0.3f, 0.75f, 0.42f, 1});
        item->Select = select;
        item->Img_Head = art::Picture(cell, "Img_Head", art::AtlasSprite(kHeadAtlas, "head_1"), {0, 0}, {146, 146});
        // The head picture was added after Select, so Select is moved to the end of the children
        // to keep its check mark in front of the picture.
        select->transform()->SetAsLastSibling();
        ui->HeadItemTemplate = item;

        ui->Btn_Save = art::UIPillButton(card, "Btn_Save", "btn_green", Term("profile_save"), {0, -580}, {420, 130});
      },
      true);
}

// ---- ChangeNameUI ---------------------------------------------------------------------------

void ChangeNameUI::Init() {
  UI_WindowBase::Init();
  engine::Ref<ChangeNameUI> self(this);
  if (Btn_Close)
    Btn_Close->onClick.Add([self] {
      if (self) self->Close(true);
    });
  if (Btn_Continuesure)
    Btn_Continuesure->onClick.Add([self] {
      if (self) self->OnClickContinue();
    });
  if (InputField_InputName) {
    // Set without notice, because the call at the end of Init works out the button state once for
    // the starting text, and does so even when there is no input field.
    InputField_InputName->SetTextWithoutNotify(ProfileManager::Instance()->GetOwnerName());
    InputField_InputName->onValueChanged.Add([self](const std::string& text) {
      if (self) self->OnInputValueChanged(text);
    });
  }
  OnInputValueChanged(InputField_InputName ? InputField_InputName->text() : std::string());
}

void ChangeNameUI::OnInputValueChanged(const std::string& curText) {
  // A name of blanks or line breaks only counts as empty.
  const bool empty = ProfileNameText::Clean(curText).empty();
  // The two buttons share one place, and exactly one of them is shown: the inactive one while the
  // cleaned name is empty, the working one otherwise.
  GameObjectExtension::SetActiveSafe(Btn_Continue ? Btn_Continue->gameObject() : nullptr, empty);
  GameObjectExtension::SetActiveSafe(Btn_Continuesure ? Btn_Continuesure->gameObject() : nullptr, !empty);
  const int limit = InputField_InputName ? InputField_InputName->characterLimit() : 0;
  // Counts the raw text, blanks included, and reports as soon as the limit is reached: with a
  // limit of 12 the notice comes at the twelfth character. A limit of 0 turns the check off.
  if (limit > 0 && ProfileNameText::CharCount(curText) >= limit) {
    const auto* hub = GameManager::GameCommonConfigs();
    // Without the shared config the key comes from a default-made GameLanguageConfigs, and a key
    // with no translation is shown as it stands.
    const std::string key =
        hub ? hub->GameLanguageConfigs.reachedMaxNameLength : Zelmo::GameLanguageConfigs().reachedMaxNameLength;
    Zelmo::ToastPanelUI::Show(engine::Localization::Has(key) ? engine::Localization::Get(key) : key, key);
  }
}

void ChangeNameUI::OnClickContinue() {
  // Cleaned again, since the check on typing only chose the button and left the raw text in the
  // field: two blanks, Ann and a blank are stored as Ann. An empty result changes nothing, but the
  // window still closes.
  const std::string name = ProfileNameText::Clean(InputField_InputName ? InputField_InputName->text() : std::string());
  if (!name.empty()) ProfileManager::Instance()->ChangeProfileName(name);
  Close(true);
}

void ChangeNameUI::ClearUIComponents() {
  InputField_InputName = {};
  Txt_Placeholder = {};
  Btn_Close = {};
  Btn_Continue = {};
  Btn_Continuesure = {};
}

void ChangeNameUI::RegisterTemplate() {
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        art::WindowRoot(root, 0.72f, "PopupUI");
        auto* ui = root.AddComponent<ChangeNameUI>();
        auto* card = art::Card(&root, Term("profile_name_title"), {900, 700});
        ui->Btn_Close = art::CloseButton(card, {390, 290});
        art::Label(card, "Hint", Term("profile_name_hint"), 38, {0.45f, 0.5f, 0.62f, 1}, {0, 130}, {800, 60});

        auto* box = art::Node(card, "InputField_InputName", {0, 20}, {760, 120});
        art::Paint(box, "panel", {0.93f, 0.96f, 1, 1}, true);
        auto* field = box->AddComponent<engine::InputField>();
        auto* text = art::Label(box, "Text", "", 52, art::kInk, {0, 0}, {700, 100});
        auto* placeholder = art::Label(box, "Txt_Placeholder", Term("profile_name_placeholder"), 48,
                                       {0.6f, 0.64f, 0.72f, 1}, {0, 0}, {700, 100});
        field->SetTextComponent(text);
        field->SetPlaceholder(placeholder);
        // OnInputValueChanged reads this limit back from the field, so it needs to be set in this
        // one place only.
        field->SetCharacterLimit(kNameLimit);
        ui->InputField_InputName = field;
        ui->Txt_Placeholder = placeholder;

        // Drawn at the same position and size as the working button below, so the swap looks like
        // one button that turns from grey to green.
        auto* off = art::PillButton(card, "Btn_Continue", "btn_gray", Term("profile_name_ok"), {0, -200}, {420, 130});
        off->SetInteractable(false);
        ui->Btn_Continue = off;
        ui->Btn_Continuesure =
            art::UIPillButton(card, "Btn_Continuesure", "btn_green", Term("profile_name_ok"), {0, -200}, {420, 130});
      },
      true);
}

}  // namespace UI::Window::Profile

// ---- PlayerNameView ---------------------------------------------------------------------------

namespace Zelmo {

// Looks up only the parts that were not assigned beforehand, and on this object alone. shine is
// not searched for, so without an assignment it is skipped.
void PlayerNameView::Awake() {
  if (!userName) userName = gameObject()->GetComponent<engine::Text>();
  if (!outline) outline = gameObject()->GetComponent<engine::Outline>();
  if (!gradient) gradient = gameObject()->GetComponent<engine::UIGradient>();
  if (!shadowEffect) {
    // An outline is a shadow too: look for a shadow that is not the outline.
    for (auto* shadow : gameObject()->GetComponents<engine::Shadow>()) {
      // The loop does not stop at a match, so with several plain shadows the last one is used. The
      // cast also rules out a second outline that is not the one held in outline.
      if (shadow != outline.get() && !dynamic_cast<engine::Outline*>(shadow)) shadowEffect = shadow;
    }
  }
}

// An empty text keeps the name already shown. Id 1 restores the default gradient, and ids above 1
// turn on shine, outline and shadow: 1 gives plain default colours, 2 a styled name whose gradient
// stays as it was, and 0 switches the effects off without touching the colours.
void PlayerNameView::SetPlayerName(int playerNameColorId, const std::string& nameText) {
  if (!nameText.empty() && userName) userName->SetText(nameText);
  if (playerNameColorId == 1 && gradient) {
    gradient->SetTopColor(defaultColorTop);
    gradient->SetBottomColor(defaultColorLow);
  }
  const bool styled = playerNameColorId > 1;
  if (shine) shine->SetEnabled(styled);
  if (outline) outline->SetEnabled(styled);
  if (shadowEffect) shadowEffect->SetEnabled(styled);
}

void PlayerNameView::SetText(const std::string& name) {
  // Unlike SetPlayerName, this writes an empty name too and leaves the styling alone.
  if (userName) userName->SetText(name);
}

}  // namespace Zelmo
