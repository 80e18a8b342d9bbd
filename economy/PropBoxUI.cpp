/*
 * Drives the reward popup from the record in param: its rewards fill the slots, the base class
 * runs the sound, box and slot sequence, and the player ends it by collecting. Init calls OnShow
 * itself, so InitWithData has to come first or the first sequence runs on an empty record.
 * Collecting plays the closing animation and reports through closeAction, unless a card pack is
 * among the rewards: then the first pack goes to the pack window, whose callbacks report the end
 * and close this box. The base rewards are not granted here; only an advertisement's extra share
 * is added, by the base class.
 */
#include "economy/PropBoxUI.h"

#include <algorithm>
#include <memory>

#include "economy/PropManager.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/ads/AdManager.h"
#include "ui/art/Art.h"
#include "ui/framework/UI_Manager.h"
#include "ui/framework/UI_WindowRegisterData.h"
#include "ui/popup/PopupContinuation.h"
#include "ui/popup/PopupWindowParams.h"
#include "ui/popup/UIPopupManager.h"

namespace Zelmo {

using ScriptsCode::PropData;
using ScriptsCode::PropType;

namespace {

ScriptsCode::Manager::PropManager& Store() { return ScriptsCode::Manager::PropManager::Get(); }

}  // namespace

void PropBoxUI::Init() {
  UI_WindowBase::Init();
  if (Btn_AD) Btn_AD->onClick.Add(this, &PropBoxUI::OnClickAD);
  if (Btn_GetReward) Btn_GetReward->onClick.Add(this, &PropBoxUI::OnClickGetReward);
  OnShow();
}

void PropBoxUI::OnShow() {
  UI_WindowBase::OnShow();
  // Worked out afresh at each show, so a window shown again with another record does not keep the
  // old answer. OnClickGetReward chooses its path by this flag.
  _isShowCardPackOpenUI = std::any_of(param.rewards.begin(), param.rewards.end(),
                                      [](const PropData& p) { return p.Type == PropType::CardPackage; });
  RunShowSequence();
}

bool PropBoxUI::ShowAdButton() {
  // The caption is written even when the button then stays hidden. FillSlots calls this once per
  // fill and uses the result to show or hide the button.
  if (Txt_DoubleReward) {
    Txt_DoubleReward->SetText(engine::Format(engine::Localization::Get("collect_double"), param.adRewardRate));
  }
  // Both must hold: the record allows the offer and an advertisement is ready at this moment.
  return param.isShowDoubleAD && Brantle::AdManager::Instance()->HasRewardAd();
}

void PropBoxUI::OnHide() { UI_WindowBase::OnHide(); }
void PropBoxUI::OnClose() { UI_WindowBase::OnClose(); }

void PropBoxUI::ClearUIComponents() {
  ClearBoxParts();
  Txt_DoubleReward = nullptr;
  Coin = nullptr;
  Props = nullptr;
  Prop1Count = nullptr;
  Prop3Count = nullptr;
  AppearPlayables = nullptr;
  AppearPlayables2 = nullptr;
  AppearPlayables3 = nullptr;
}

// The true leaves card packs out of the extra share, which matches OnAdDoubled leaving their slots
// as they are.
void PropBoxUI::OnClickAD() { ShowAdDouble(param.adRewardRate, true); }

// Runs after the extra share has been granted, so it only redraws. With 50 coins and a rate of 3,
// ShowAdDouble adds 100 and the label here reads 150: the total, including the 50 granted before
// the popup opened. The flag later reaches closeAction.
void PropBoxUI::OnAdDoubled() {
  isWatchedAd = true;
  auto& props = Store();
  for (size_t i = 0; i < param.rewards.size(); ++i) {
    const PropData& reward = param.rewards[i];
    if (reward.Type == PropType::CardPackage) {
      engine::Debug::LogError("卡包不应参与观看广告道具双倍");
      continue;
    }
    // Text and icon lists are checked separately, since either may be shorter than the rewards or
    // hold an empty entry.
    if (i < txt_PropCount.size() && txt_PropCount[i]) {
      txt_PropCount[i]->SetText(SlotCountText(reward, param.adRewardRate));
    }
    if (i < icons_Prop.size() && icons_Prop[i]) icons_Prop[i]->SetSprite(props.GetPropSprite(reward));
  }
}

void PropBoxUI::OnClickGetReward() {
  if (_isShowCardPackOpenUI) {
    // The box may stay open until the pack window calls back, so a second press would open a
    // second pack window. On the other path PlayDisappear does the locking.
    SetBtnEnable(false);
    HandOverToCardPackOpen();
    return;
  }
  CollectAndClose(param.closeAction);
}

void PropBoxUI::HandOverToCardPackOpen() {
  for (auto& obj : cardTranslateState) {
    if (obj) obj->SetActive(false);
  }
  // The pack window takes one pack entry; the box's other rewards were
  // granted and shown here.
  size_t pack = param.rewards.size();
  // pack starts at the list's size, which means "none found", and keeps the index of the first
  // pack. For coins, pack, pack it ends as 1 with packs at 2.
  int packs = 0;
  for (size_t i = 0; i < param.rewards.size(); ++i) {
    if (param.rewards[i].Type != PropType::CardPackage) continue;
    if (packs++ == 0) pack = i;
  }
  if (packs > 1) {
    engine::Debug::LogError(engine::Format("[PropBoxUI] a box of {0} card packs opens only its first", packs));
  }
  // The icon of the pack's own slot flies on (the first slot may hold coins).
  engine::GameObject* packCopy = nullptr;
  if (pack < icons_Prop.size() && icons_Prop[pack]) {
    // A copy flies on because the original icon belongs to this box, which closes. Position and
    // scale are set again so that the copy starts exactly where the icon is seen.
    engine::GameObject* icon = icons_Prop[pack]->gameObject();
    packCopy = engine::Instantiate(*icon, icon->parent());
    if (packCopy) {
      packCopy->transform()->SetPosition(icon->transform()->position());
      packCopy->transform()->SetLocalScale(icon->transform()->localScale());
    }
  } else {
    engine::Debug::LogError("抽卡失败, 没有卡包");
  }
  std::vector<PropData> cardPacks;
  if (pack < param.rewards.size()) cardPacks.push_back(param.rewards[pack]);
  // The end callback holds its own copies of closeAction and the watched flag, so it works after
  // the box is gone. The other callback needs the box and therefore tests self first.
  engine::Ref<PropBoxUI> self(this);
  engine::Action<bool> closeAction = param.closeAction;
  const bool watched = isWatchedAd;
  engine::GameObject* packWindow = ScriptsCode::Manager::UIPopupManager::Instance()->OpenCardPackOpenUI(
      ScriptsCode::UI::EUILayer::TopUI, cardPacks, [closeAction, watched] { closeAction.Invoke(watched); },
      [self] {
        if (self) self->Close(true);
      },
      packCopy);
  // With no window nobody takes over the icon copy or the end of the flow, so the copy is
  // destroyed, the opener is told and the box closes right here.
  if (!packWindow) {
    if (packCopy) engine::GameObject::Destroy(packCopy);
    param.closeAction.Invoke(isWatchedAd);
    Close(true);
    return;
  }
  // What the box's opener tied to the box's end now waits for the pack
  // window: the box closes as the pack window shows.
  ScriptsCode::Manager::MovePendingContinuations(this, packWindow->GetComponent<ZelmoCoreEx::UI_WindowBase>());
}

// ---- template -------------------------------------------------------------------

void PropBoxUI::RegisterTemplate() {
  engine::SkeletonData::RegisterAssetKind();
  engine::Templates::Register(
      kWindowName,
      [](engine::GameObject& root) {
        WindowCanvas(root, "TopUI");
        auto* ui = root.AddComponent<PropBoxUI>();
        // BuildLayout fills the slot, text and timeline lists, so the lines below that index them
        // must stay after it. They reach up to index 2, which the four slots and four timelines
        // cover.
        const Layout layout = BuildLayout(root, *ui, {920, 680}, -130, 0, -360);
        ui->Txt_DoubleReward = layout.adCaption;
        // A warm glow behind the slots and a ribbon with the title across the card's top edge.
        art::Icon(layout.card, "Shine", "glow", {0, 130}, {820, 500}, {1, 0.78f, 0.25f, 0.4f});
        // 340 is half of the card's height of 680, which centres the ribbon on the top edge. The
        // two numbers change together.
        auto* ribbon = art::Node(layout.card, "Ribbon", {0, 340}, {720, 130});
        art::Paint(ribbon, "btn_orange", art::kWhite);
        art::FitLabel(ribbon, "Txt_Title", engine::Localization::Get("reward_box_title"), 60, art::kWhite, {0, 6},
                      {680, 110}, 32);
        ui->Props = root.Find("Props");
        ui->Coin = ui->propRoots[0];
        ui->Prop1Count = ui->txt_PropCount[0];
        ui->Prop3Count = ui->txt_PropCount[2];
        ui->AppearPlayables = ui->appearPlayablesDirectors[0];
        ui->AppearPlayables2 = ui->appearPlayablesDirectors[1];
        ui->AppearPlayables3 = ui->appearPlayablesDirectors[2];
        // What HandOverToCardPackOpen hides before the pack window opens: here just the button
        // row.
        ui->cardTranslateState.emplace_back(ui->BtnRoot);
      },
      true);
  // How the popup manager hands this window its record.
  ScriptsCode::Manager::WindowParamSetter<PropBoxUIParameter>::Set(
      [](engine::GameObject* go, const PropBoxUIParameter& parameter) {
        // Only stores the record. Nothing is drawn from it until Init or OnShow runs.
        if (auto* box = go->GetComponent<PropBoxUI>()) box->InitWithData(parameter);
      });
  // The layer list and window list are read once at engine start; a
  // registration added after that is seen by the next start.
  if (auto windows = ZelmoCoreEx::UI_WindowRegisterData::getData()) {
    windows->AddNewAtomData(kWindowName, "reward box", kWindowName);
  }
}

}  // namespace Zelmo
