/*
 * Loads the text table and then registers the templates that the screens are made from. Register
 * calls one window class or feature group after another, and each adds its own templates; windows
 * can then be opened by name elsewhere, as GameUIHelper does. A failed text load is logged and
 * does not stop the registration.
 */
#include "screens/ScreenTemplates.h"

#include "collections/bubble/BubbleControl.h"
#include "collections/card/CardTemplates.h"
#include "collections/dailyquest/DailyTaskPop.h"
#include "collections/dailyquest/TaskUI.h"
#include "collections/magicpotion/MagicPotionTemplates.h"
#include "collections/profile/ProfileWindows.h"
#include "collections/rank/ui/RankViews.h"
#include "economy/EconomyTemplates.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/object/Templates.h"
#include "engine/text/Localization.h"
#include "screens/account/LogOffPanelUI.h"
#include "screens/account/LoginPanelUI.h"
#include "screens/account/LoginSuccessfulPanelUI.h"
#include "screens/ads/AdFinishedPopUI.h"
#include "screens/ads/AdPreviewPopUI.h"
#include "modes/towerclimb/TowerClimbTemplates.h"
#include "modes/goldlevel/GoldLevelTemplates.h"
#include "screens/timedchallenge/TimedChallengeTemplates.h"
#include "modes/winstreak/WinStreakTemplates.h"
#include "screens/dailychallenge/DailyChallengeTemplates.h"
#include "screens/gameresult/GameresultUI.h"
#include "screens/gameui/GameUI.h"
#include "screens/journey/JourneyTemplates.h"
#include "screens/levelquit/LevelQuitSureUI.h"
#include "screens/levelquit/LevelQuitUI.h"
#include "screens/levelquit/LevelQuitSureWSUI.h"
#include "screens/levelquit/LevelQuitWSUI.h"
#include "screens/lives/MoreLives.h"
#include "screens/main/CanvasPanel_Main.h"
#include "screens/main/MainUI.h"
#include "screens/main/CanvasPanel_Navigation.h"
#include "screens/pointerbox/PropBox_PointerUI.h"
#include "screens/pointerbox/PropPointerBoxPanel.h"
#include "screens/review/ReviewUI.h"
#include "screens/setting/SettingUI.h"
#include "screens/shop/ShopUI.h"
#include "screens/shop/SimpleShopUI.h"
#include "screens/toast/FlyTextPanelUI.h"
#include "ui/toast/ToastPanelUI.h"
#include "ui/components/TeachFingerNewController.h"

namespace Zelmo {

void ScreenTemplates::LoadLocalization() {
  // One known term stands for the whole table: if it is already there, the load is skipped, so
  // repeated calls do no extra work. The term must stay in the table, or each call would load it
  // again.
  if (engine::Localization::Has("btn_restart")) return;
  auto text = engine::Resources::Load<engine::TextAsset>(kLocalizationTable);
  if (!text) {
    engine::Debug::LogError(std::string("[ScreenTemplates] no localisation table at ") + kLocalizationTable +
                            "; the screens show their terms");
    return;
  }
  engine::Localization::LoadTable("en", text->text);
}

void ScreenTemplates::Register() {
  // Text comes first, so anything that looks up a term while its template is being built can
  // already find it.
  LoadLocalization();
  // The reward flyers and the floating text come with the economy's templates.
  if (!engine::Templates::Exists(EconomyTemplates::kFlyItemPath)) EconomyTemplates::Register();
  // As with the economy group, one path is tested first, so a finger template registered earlier
  // by other code is kept.
  if (!engine::Templates::Exists(TeachFingerNewController::kTemplatePath)) TeachFingerNewController::RegisterTemplate();
  // From here on nothing is tested first, so a second call to Register runs each of these
  // registrations again.
  ToastPanelUI::RegisterTemplate();
  AdPreviewPopUI::RegisterTemplate();
  AdFinishedPopUI::RegisterTemplate();
  FlyTextPanelUI::RegisterTemplate();
  MoreLives::RegisterTemplate();
  GameUI::RegisterTemplate();
  GameresultUI::RegisterTemplate();
  winstreak::RegisterTemplates();
  towerclimb::RegisterTemplates();
  dailychallenge::RegisterTemplates();
  goldlevel::RegisterTemplates();  // and the limited-time level's
  magicpotion::RegisterTemplates();
  timedchallenge::RegisterTemplates();
  // The restart dialog chooses between LevelQuitUI and LevelQuitWSUI at run time, so both variants
  // are registered, whether or not a ladder is at stake.
  LevelQuitUI::RegisterTemplate();
  LevelQuitSureUI::RegisterTemplate();
  LevelQuitWSUI::RegisterTemplate();
  LevelQuitSureWSUI::RegisterTemplate();
  SettingUI::RegisterTemplate();
  JourneyTemplates::Register();
  // The navigation window makes the page container and the home page when it opens, so these three
  // registrations belong together.
  CanvasPanel_Main::RegisterTemplate();
  MainUI::RegisterTemplate();
  CanvasPanel_Navigation::RegisterTemplate();
  TaskUI::RegisterTemplate();
  DailyTaskPop::RegisterTemplate();
  BubbleControl::RegisterTemplate();
  Card::View::CardTemplates::Register();
  LoginPanelUI::RegisterTemplate();
  LoginSuccessfulPanelUI::RegisterTemplate();
  LogOffPanelUI::RegisterTemplate();
  ReviewUI::RegisterTemplate();
  SimpleShopUI::RegisterTemplate();
  ShopUI::RegisterTemplate();
  PropBox_PointerUI::RegisterTemplate();
  PropPointerBoxPanel::RegisterTemplate();
  UI::Window::ProfileUI::ProfileUI::RegisterTemplate();
  UI::Window::Profile::EditProfileUI::RegisterTemplate();
  UI::Window::Profile::ChangeNameUI::RegisterTemplate();
  // Nothing here discovers template classes by itself; a new window needs its own call in this
  // list.
  RankUI::RegisterTemplate();
}

}  // namespace Zelmo
