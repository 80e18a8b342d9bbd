/*
 * Builds the test panel in code and runs its commands. RegisterTemplate registers a builder that
 * lays out the rows and fills the component's references; Init connects the buttons to their
 * handlers and sets the two texts known only at run time. A handler reads its field when tapped,
 * and all but the variant one parse the text with GameTestInput before acting. The managers are
 * looked up again at each tap, and a step whose card, rank or potion manager is absent is skipped.
 */
#include "devaids/GameTestUI.h"

#include <functional>

#include "collections/card/CardManager.h"
#include "collections/magicpotion/MagicPotionManager.h"
#include "collections/rank/RankManager.h"
#include "core/log/LogUtils.h"
#include "core/message/MessageHandler.h"
#include "devaids/GameTestInput.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "runtime/config/PropData.h"
#include "screens/ScreenData.h"
#include "services/sdk/ZelmoSdk.h"
#include "ui/art/Art.h"
#include "ui/framework/EUILayer.h"
#include "ui/popup/UIPopupManager.h"

namespace Zelmo {

using ScriptsCode::Manager::UIPopupManager;
using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;

namespace {

// An unset field reads as empty text, so the handlers need no null test of their own.
std::string TextOf(const engine::Ref<engine::InputField>& field) { return field ? field->text() : std::string(); }

}  // namespace

void GameTestUI::Init() {
  UI_WindowBase::Init();
  // The listeners keep a copy of this Ref and test it before calling in, so a click without a live
  // panel does nothing.
  engine::Ref<GameTestUI> self(this);
  // Connects a button to a handler that takes no arguments, and skips a button the layout does not
  // have. The helper borrows self by reference because it is used only inside Init; the stored
  // listener must copy it, since it outlives this call.
  auto bind = [&self](const engine::Ref<engine::Button>& button, void (GameTestUI::*method)()) {
    if (!button) return;
    button->onClick.Add([self, method] {
      if (self) (self.get()->*method)();
    });
  };
  // Connected by hand because Close takes an argument and does not fit the signature bind expects.
  if (Btn_Close) Btn_Close->onClick.Add([self] {
    if (self) self->Close(true);
  });
  bind(Btn_SkipLevel, &GameTestUI::OnClickSkipLevel);
  bind(Btn_EnterAbId, &GameTestUI::OnClickEnterAbId);
  bind(Btn_OpenPack, &GameTestUI::OnClickOpenPack);
  bind(Btn_FinishTheme, &GameTestUI::OnClickFinishTheme);
  bind(Btn_PotionAdd, &GameTestUI::OnClickPotionAdd);
  // Without the SDK there is no hit text: the line stays empty.
  if (txt_ABId) txt_ABId->SetText(com::zelmo::sdk::ZelmoSdk::Instance().GetABHitResult().value_or(""));
  if (Txt_CardTheme) {
    const auto& cards = GameManager::Instance()->CardManager;
    // Without a card manager the caption shows 0 themes, the same number the template starts with.
    const int themes = cards ? cards->GetThemesCount() : 0;
    Txt_CardTheme->SetText(engine::Format(screendata::Text("test_panel_card_theme"), themes));
  }
}

void GameTestUI::OnClickSkipLevel() {
  const auto level = GameTestInput::ParseLevel(TextOf(InputField_SkipLevel));
  if (!level) return;
  // Not saved here: the next start plays it and the win saves from there.
  GameManager* game = GameManager::Instance();
  // Set before the rank refresh, so whatever that refresh reads from GameManager is already the
  // new level.
  game->currentLevel = *level;
  if (game->RankManager) game->RankManager->RefreshPlayerRankInfo();
}

void GameTestUI::OnClickEnterAbId() {
  // As typed: the SDK decides what a variant id is.
  com::zelmo::sdk::ZelmoSdk::Instance().EnterVariant(TextOf(InputField_AbId));
}

void GameTestUI::OnClickOpenPack() {
  const auto pack = GameTestInput::ParsePack(TextOf(InputField_CardPack));
  if (!pack) {
    // The message says the format is invalid and asks for quality and count, for example "1 2".
    LogUtils::Log("输入格式非法,请输入 质量 数量 格式,例如 1 2");
    return;
  }
  const auto& cards = GameManager::Instance()->CardManager;
  if (!cards) return;
  // The packs are drawn first and the popup is then told the same grade and count: "2 3" draws
  // three packs of grade 2 and opens the popup with one CardPackage entry of grade 2 and count 3.
  cards->DrawnMultiPack(pack->grade, pack->count);
  UIPopupManager::Instance()->OpenCardPackOpenUI(
      ScriptsCode::UI::EUILayer::PopupUI,
      {ScriptsCode::PropData(ScriptsCode::PropType::CardPackage, pack->grade, pack->count)}, {}, {}, nullptr);
}

void GameTestUI::OnClickFinishTheme() {
  const auto& cards = GameManager::Instance()->CardManager;
  if (!cards) return;
  // The upper limit is asked for at each tap: with 5 themes, 5 passes and 6 is ignored without a
  // message.
  const auto theme = GameTestInput::ParseTheme(TextOf(InputField_CardTheme), cards->GetThemesCount());
  if (!theme) return;
  cards->MakingTestCards(*theme);
  // Asked after MakingTestCards, so the answer takes in the cards that call has just made.
  if (cards->IsHaveRewards()) UIPopupManager::Instance()->OpenCardCompletePopUIs(nullptr);
  // Both messages go out whether or not a reward popup opened, and only after the cards have
  // changed, so listeners that read the card state find the new one.
  MessageHandler::Dispatch(MessageType::UpdateCardUIRedTips);
  MessageHandler::Dispatch(MessageType::UpdateCardUIInfo);
}

void GameTestUI::OnClickPotionAdd() {
  // No range is applied beyond that of int, unlike the level, pack and theme fields.
  const auto count = GameTestInput::ParseInteger(TextOf(InputField_MagicPotion));
  if (!count) {
    // The message says that parsing failed.
    LogUtils::Log("解析失败");
    return;
  }
  // Says how many magic potions are to be added. It is logged before the manager is looked up, so
  // the line appears even when there is none to add to.
  LogUtils::Log(engine::Format("要增加 {0} 个魔法药水", *count));
  // A negative count takes keys away: a tester's tool.
  if (const auto& potion = GameManager::Instance()->MagicPotionManager) potion->AddMagicPotion(*count);
}

// Drops every component reference the class declares, after which the null tests in Init and
// TextOf treat them as absent. A new reference in the header needs a line here too.
void GameTestUI::ClearUIComponents() {
  Btn_Close = {};
  Btn_SkipLevel = {};
  InputField_SkipLevel = {};
  txt_ABId = {};
  Btn_EnterAbId = {};
  InputField_AbId = {};
  Btn_OpenPack = {};
  InputField_CardPack = {};
  Txt_CardPack = {};
  Btn_FinishTheme = {};
  InputField_CardTheme = {};
  Txt_CardTheme = {};
  Btn_PotionAdd = {};
  InputField_MagicPotion = {};
  Txt_MagicPotion = {};
}

namespace {

const engine::Color kPanel{0.14f, 0.16f, 0.2f, 0.97f};
const engine::Color kCaption{0.78f, 0.82f, 0.88f, 1};
const engine::Color kTyped{0.1f, 0.11f, 0.14f, 1};
const engine::Color kHint{0.5f, 0.53f, 0.58f, 1};
constexpr float kRowWidth = 860;

// A caption on the row's left edge; returns it.
engine::Text* Caption(engine::GameObject* row, const std::string& name, const std::string& text) {
  auto* label = art::Label(row, name, text, 38, kCaption, {0, 62}, {kRowWidth, 50});
  label->SetAlignment(engine::TextAnchor::MiddleLeft);
  return label;
}

// A row: its caption above, a plain field and its button side by side.
engine::Button* FieldRow(engine::GameObject* panel, const std::string& rowName, float y, engine::Text** caption,
                         const std::string& captionName, const std::string& captionText, const std::string& fieldName,
                         const std::string& hint, const std::string& buttonName, const std::string& buttonText,
                         engine::Ref<engine::InputField>& field) {
  using namespace art;
  auto* row = Node(panel, rowName, {0, y}, {kRowWidth, 180});
  engine::Text* label = Caption(row, captionName, captionText);
  // Only rows whose caption is kept in a member pass a pointer; the level and variant rows pass
  // null.
  if (caption) *caption = label;
  // Read as offsets from the row's centre, the field spans -430 to 170 and the button below spans
  // 210 to 430. Together they fill kRowWidth with a gap of 40, so widening one means moving or
  // narrowing the other.
  auto* box = Node(row, fieldName, {-130, -20}, {600, 96});
  Paint(box, "", {0.93f, 0.94f, 0.96f, 1}, true);
  auto* typed = Label(box, "Text", "", 42, kTyped, {0, 0}, {570, 80});
  typed->SetAlignment(engine::TextAnchor::MiddleLeft);
  auto* placeholder = Label(box, "Placeholder", hint, 38, kHint, {0, 0}, {570, 80});
  placeholder->SetAlignment(engine::TextAnchor::MiddleLeft);
  // The input field is handed both labels, so they are made before it: one for the typed text, one
  // for the hint.
  auto* input = box->AddComponent<engine::InputField>();
  input->SetTextComponent(typed);
  input->SetPlaceholder(placeholder);
  field = input;
  return PillButton(row, buttonName, "btn_gray", buttonText, {320, -20}, {220, 96}, nullptr, 40);
}

}  // namespace

void GameTestUI::RegisterTemplate() {
  // Registered under NAME, the same string GetWindowName returns, so the template and the window
  // name cannot drift apart.
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        using namespace art;
        using screendata::Text;
        WindowRoot(root, 0.5f, "PopupUI");
        auto* ui = root.AddComponent<GameTestUI>();
        auto* panel = Node(&root, "Panel", {0, 40}, {960, 1400});
        Paint(panel, "", kPanel, true);
        auto* title = Label(panel, "Title", Text("test_panel_title"), 52, kWhite, {-60, 610}, {kRowWidth - 120, 80});
        title->SetAlignment(engine::TextAnchor::MiddleLeft);
        ui->Btn_Close = PillButton(panel, "Btn_Close", "btn_red", "X", {400, 610}, {100, 90}, nullptr, 44);

        // Rows are 180 high and sit 200 apart, from 420 down to -580, which leaves 20 between
        // them. The last one ends at -670 and the panel at -700, so a further row needs a taller
        // panel.
        ui->Btn_SkipLevel = FieldRow(panel, "LevelRow", 420, nullptr, "Txt_Level", Text("test_panel_level"),
                                     "InputField_SkipLevel", "50", "Btn_SkipLevel", Text("test_panel_skip"),
                                     ui->InputField_SkipLevel);
        auto* abRow = Node(panel, "AbRow", {0, 220}, {kRowWidth, 180});
        Caption(abRow, "Txt_AbHit", Text("test_panel_ab_hit"));
        auto* hit = Node(abRow, "AbHit", {0, -26}, {kRowWidth, 112});
        Paint(hit, "", {0.2f, 0.23f, 0.28f, 1});
        // The simulator's text names a file path: it shrinks rather than loses its end.
        ui->txt_ABId = FitLabel(hit, "txt_ABId", "", 34, kWhite, {0, 0}, {kRowWidth - 30, 104}, 16);
        ui->txt_ABId->SetAlignment(engine::TextAnchor::MiddleLeft);
        ui->Btn_EnterAbId = FieldRow(panel, "VariantRow", 20, nullptr, "Txt_AbId", Text("test_panel_variant"),
                                     "InputField_AbId", "", "Btn_EnterAbId", Text("test_panel_enter"),
                                     ui->InputField_AbId);
        // FieldRow writes the caption through a raw pointer, while the member is a Ref, so a local
        // carries it across. The theme and potion rows do the same.
        engine::Text* pack = nullptr;
        ui->Btn_OpenPack = FieldRow(panel, "PackRow", -180, &pack, "Txt_CardPack", Text("test_panel_card_pack"),
                                    "InputField_CardPack", "2 3", "Btn_OpenPack", Text("test_panel_open"),
                                    ui->InputField_CardPack);
        ui->Txt_CardPack = pack;
        engine::Text* theme = nullptr;
        ui->Btn_FinishTheme = FieldRow(panel, "ThemeRow", -380, &theme, "Txt_CardTheme",
                                       engine::Format(Text("test_panel_card_theme"), 0), "InputField_CardTheme", "1",
                                       "Btn_FinishTheme", Text("test_panel_finish"), ui->InputField_CardTheme);
        ui->Txt_CardTheme = theme;
        engine::Text* potion = nullptr;
        ui->Btn_PotionAdd = FieldRow(panel, "PotionRow", -580, &potion, "Txt_MagicPotion", Text("test_panel_potion"),
                                     "InputField_MagicPotion", "5", "Btn_PotionAdd", Text("test_panel_add"),
                                     ui->InputField_MagicPotion);
        ui->Txt_MagicPotion = potion;
      },
      true);
}

}  // namespace Zelmo
