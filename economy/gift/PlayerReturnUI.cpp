/*
 * Serves two registered window names with one class: a reward box that opens, its counts, a
 * collect button and an advertisement button that multiplies the rewards. The template gives the
 * object its layout, name and title, and a setter for each record type passes the record to
 * InitWithData. Init wires the buttons and then calls OnShow, which starts the show sequence; the
 * box, the counts and the button's visibility all read from param, so the record has to be in
 * place by the time they are used.
 */
#include "economy/gift/PlayerReturnUI.h"

#include "core/rig/RigUtil.h"
#include "economy/FlyEffects.h"
#include "economy/PropManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/board/SkeletonDrawer.h"
#include "services/ads/AdManager.h"
#include "services/analytics/LogServer.h"
#include "ui/art/Art.h"
#include "ui/framework/UI_WindowRegisterData.h"

namespace Zelmo {

using ScriptsCode::PropData;
using ScriptsCode::PropType;
using ScriptsCode::UI::EBoxType;
using ScriptsCode::UI::RigUtil;

void PlayerReturnUI::Init() {
  UI_WindowBase::Init();
  // The box is a skeleton, drawn once the board's drawer is in (the home page comes first).
  ScriptsCode::Pipe::InstallSkeletonDrawer();
  // The handlers hold a reference they can test, so a click that arrives after the window is gone
  // does nothing.
  engine::Ref<PlayerReturnUI> self(this);
  if (Btn_AD) Btn_AD->onClick.Add([self] {
    if (self) self->OnClickAD();
  });
  if (Btn_GetReward) Btn_GetReward->onClick.Add([self] {
    if (self) self->OnClickGetReward();
  });
  OnShow();
}

void PlayerReturnUI::OnShow() {
  UI_WindowBase::OnShow();
  RunShowSequence();
}

void PlayerReturnUI::ClearUIComponents() {
  ClearBoxParts();
  Txt_DoubleReward = nullptr;
  Txt_Title = nullptr;
}

const std::string& PlayerReturnUI::BoxOpenName() const {
  // Purple has its own animation; any other type falls back to the first name.
  return param.boxType == EBoxType::BoxSkin_Purple ? boxOpenName_2 : boxOpenName_1;
}

// The argument decides whether the box moves, but BoxOpenName reads param.boxType, so callers
// should pass the record's own type. Track 0 is cleared first so that an earlier animation does
// not carry over.
void PlayerReturnUI::OpenBoxRig(EBoxType boxType) {
  if (!OpenBoxRigAnim) return;
  RigUtil::InitRig(OpenBoxRigAnim.get(), true);
  RigUtil::ClearRig(OpenBoxRigAnim.get(), 0);
  // No skin of its own: type 1 and 2 pick the animation, any other box stands still.
  if (boxType == EBoxType::BoxSkin_Red || boxType == EBoxType::BoxSkin_Purple) {
    RigUtil::PlayRig(OpenBoxRigAnim.get(), 0, BoxOpenName(), false);
  } else if (auto* skeleton = OpenBoxRigAnim->skeleton()) {
    skeleton->SetToSetupPose();
  }
  // Applies the chosen pose at once without advancing time, so the box does not show its old pose
  // until the next update.
  OpenBoxRigAnim->Update(0);
}

std::string PlayerReturnUI::CountText(const PropData& reward, int multiple) const {
  // Every entry shows its count here, the no-ads item and packs too.
  if (reward.Type == PropType::UnlimitPower) {
    // The count of this type is a length of time, so it is multiplied first and then written as
    // time text.
    return ScriptsCode::Manager::FlyEffects::GetUnlimiteTimeText(Multiplied(reward.Count, multiple));
  }
  return std::to_string(Multiplied(reward.Count, multiple));
}

// Also writes the caption with the multiplier, even when the answer is no. The advertisement
// service is asked just when the record allows doubling.
bool PlayerReturnUI::ShowAdButton() {
  if (Txt_DoubleReward) {
    Txt_DoubleReward->SetText(engine::Format(engine::Localization::Get("collect_double"), watchADMultiply));
  }
  return param.isShowDoubleAD && Brantle::AdManager::Instance()->HasRewardAd();
}

// Every entry takes part; the store refuses a card pack (and logs it).
void PlayerReturnUI::OnClickAD() { ShowAdDouble(watchADMultiply, false); }

void PlayerReturnUI::OnAdDoubled() {
  isWatchedAd = true;
  RefreshSlotCounts(watchADMultiply);
  auto& props = ScriptsCode::Manager::PropManager::Get();
  // Bounded by both lists, as there may be more rewards than icons or the other way round.
  for (size_t i = 0; i < param.rewards.size() && i < icons_Prop.size(); ++i) {
    if (icons_Prop[i]) icons_Prop[i]->SetSprite(props.GetPropSprite(param.rewards[i]));
  }
}

void PlayerReturnUI::OnClickGetReward() {
  ScriptsCode::LogServer::TraceButtonClick("backgift");
  CollectAndClose(param.closeAction);
}

// ---- templates ---------------------------------------------------------------------------

void PlayerReturnUI::RegisterTemplate() {
  struct Look {
    const char* name;
    const char* title;
  };
  for (const Look look : {Look{kPlayerReturnName, "return_gift_title"}, Look{kGiveGiftName, "give_gift_title"}}) {
    // Copied into strings that the lambda captures by value, because the template is built later,
    // when this loop's variables are gone.
    const std::string name = look.name;
    const std::string title = look.title;
    engine::Templates::Register(
        name,
        [name, title](engine::GameObject& root) {
          WindowCanvas(root, "TopUI");
          auto* ui = root.AddComponent<PlayerReturnUI>();
          ui->windowName_ = name;
          const Layout layout = BuildLayout(root, *ui, {920, 760}, -170, 0, -420);
          // ShowAdButton writes the multiplier text into this caption.
          ui->Txt_DoubleReward = layout.adCaption;
          // A ribbon across the card's top edge carries the title.
          auto* ribbon = art::Node(layout.card, "Ribbon", {0, 380}, {720, 130});
          art::Paint(ribbon, "btn_purple", art::kWhite);
          ui->Txt_Title = art::Label(ribbon, "Txt_Title", engine::Localization::Get(title), 60, art::kWhite, {0, 4},
                                     {680, 110});
        },
        true);
    if (auto windows = ZelmoCoreEx::UI_WindowRegisterData::getData()) {
      windows->AddNewAtomData(name, title, name);
    }
  }
  // How the popup manager hands each window its record.
  ScriptsCode::Manager::WindowParamSetter<PlayerReturnUIParameter>::Set(
      [](engine::GameObject* go, const PlayerReturnUIParameter& parameter) {
        if (auto* ui = go->GetComponent<PlayerReturnUI>()) ui->InitWithData(parameter);
      });
  // Setters are kept by record type, so the second record needs its own although both reach the
  // same component; an object without a PlayerReturnUI is left untouched.
  ScriptsCode::Manager::WindowParamSetter<GiveGiftUIParameter>::Set(
      [](engine::GameObject* go, const GiveGiftUIParameter& parameter) {
        if (auto* ui = go->GetComponent<PlayerReturnUI>()) ui->InitWithData(parameter);
      });
}

}  // namespace Zelmo
