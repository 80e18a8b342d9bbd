/*
 * Declares the popup for one completion reward, which is both a window and an ICardCompleteWindow.
 * The isThemeReward flag of the record decides which of its two halves is shown and filled, and
 * the close action runs when the window closes.
 */
#pragma once
// One paid completion reward, shown: a finished theme with its picture and
// name, or the whole collection; the rewards were granted when it completed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "collections/card/CardRecords.h"
#include "engine/core/Ref.h"
#include "ui/framework/UI_WindowBase.h"
#include "ui/popup/PopupWindowParams.h"

namespace engine {
class Button;
class GameObject;
class Image;
class PlayableDirector;
class Text;
}  // namespace engine
class UIImageAutoSize;

namespace Zelmo {

class CardComplete : public ZelmoCoreEx::UI_WindowBase, public ScriptsCode::Manager::ICardCompleteWindow {
public:
  static constexpr const char* NAME = "CardComplete";

  std::shared_ptr<Card::Logic::CardCompleteRewardInfo> _data;
  // Pictures and texts travel as a pair, first to RewardRow and then to FillRewardSlots. Each half
  // of the window has its own row and so its own pair.
  std::vector<engine::Ref<engine::Image>> _imgBigRewards;
  std::vector<engine::Ref<engine::Text>> _txtBigRewards;
  std::vector<engine::Ref<engine::Image>> _imgThemeRewards;
  std::vector<engine::Ref<engine::Text>> _txtThemeRewards;
  // Both reward rows add to this one list, so a single RefitAll covers whichever half is shown.
  std::vector<engine::Ref<UIImageAutoSize>> _imgAutoSizes;
  // May be empty; OnClose tests it before the call.
  std::function<void()> _closeAction;
  engine::Ref<engine::GameObject> SmallThemeItem;
  engine::Ref<engine::Image> bg_theme;
  engine::Ref<engine::Image> icon_theme;
  engine::Ref<engine::Image> Txtbg_theme;
  engine::Ref<engine::Text> Txt_Theme;
  engine::Ref<engine::GameObject> BigRewardItem;
  engine::Ref<engine::Button> Btn_Claim;
  engine::Ref<engine::PlayableDirector> AppearPlayables1;

  void InitWithData(std::shared_ptr<Card::Logic::CardCompleteRewardInfo> data,
                    std::function<void()> closeAction) override;

  void Init() override;
  void OnShow() override;
  void OnHide() override;
  void OnClose() override;
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override;

  static void RegisterTemplate();
};

}  // namespace Zelmo
