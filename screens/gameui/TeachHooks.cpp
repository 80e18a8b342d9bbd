/*
 * Fills the static hooks of GameUI and CanvasPanel_Navigation with captureless lambdas that call
 * the tutorial code. Each hook is assigned, not added to a list, so installing again just replaces
 * it with the same behaviour. The lambdas fetch TeachHelper when they run, not at install time.
 */
#include "screens/gameui/TeachHooks.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "screens/gameui/GameUI.h"
#include "screens/main/CanvasPanel_Navigation.h"
#include "ui/tutorial/GuideUI.h"
#include "ui/tutorial/TeachHelper.h"

namespace Zelmo {

void TeachHooks::Install() {
  GameUI::ShowTeachTextsHook = [](GameUI& ui) {
    // With no lesson for the level, the tip's text and visibility stay untouched.
    if (auto tip = TeachHelper::Instance()->ShowLevelTeach()) ui.SetTeachTips(tip->term, tip->show);
  };
  GameUI::Teach1TextHook = [](GameUI& ui) {
    auto term = TeachHelper::Instance()->Teach1Term();
    if (!term) return;
    // The term follows the selection; whether the tip shows stays as it is.
    const bool shown = ui.txt_Teachtips && ui.txt_Teachtips->gameObject()->activeSelf();
    ui.SetTeachTips(*term, shown);
  };
  GameUI::TopPreviewHook = [](int level) {
    const GamePreviewData data = TeachHelper::Instance()->GetGameUITopPreviewData(level);
    // The step travels as a plain int, so GameUI needs no tutorial enum; OpenTeachWindowHook casts
    // it back.
    return GameUI::TopPreviewData{data.IconName, data.ContentOpenLevel, static_cast<int>(data.TeachStep)};
  };
  GameUI::OpenTeachWindowHook = [](int step) { TeachHelper::OpenTeachUI(static_cast<ETeachStep>(step)); };
  CanvasPanel_Navigation::InitGuideHook = [](engine::GameObject& window, engine::Vector3 center, float radius,
                                             float softness) {
    if (auto* guide = window.GetComponent<GuideUI>()) guide->InitWithData(center, radius, softness);
  };
}

}  // namespace Zelmo
