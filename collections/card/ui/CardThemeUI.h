#pragma once
// One theme's cards, paged through every theme with wrap-around: its
// picture, name, reward and number, and a page of its cards; a tap on an
// owned card holds it up (CardCheckUI). Two pages take turns sliding in.
#include <optional>
#include <string>
#include <vector>

#include "collections/card/CardRecords.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class Outline;
class Shadow;
class Text;
}  // namespace engine
namespace Card::View {
class CardItemView;
}
class UIImageAutoSize;

namespace Zelmo {

// One page of cards: its views in slot order.
class CardThemePage : public engine::Component {
public:
  std::vector<engine::Ref<Card::View::CardItemView>> cardItems;
  bool isFree = true;

  // Slot i shows card i (tappable through the page), slots beyond are hidden.
  void SetItem(const std::vector<Card::Data::CardItemDisplayData>& items);
  void HandlerCardClick(int cardId);
};

class CardThemeUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "CardThemeUI";
  static constexpr const char* kMoveLeft = "CardThemeMoveAnimation_Left";
  static constexpr const char* kMoveRight = "CardThemeMoveAnimation_Right";

  std::vector<engine::Ref<CardThemePage>> drawCardThemePage;
  engine::Ref<engine::Animation> animation_Move;
  float pageOffsetPosition_X = 1100;
  std::vector<engine::Ref<engine::GameObject>> finishedThemeState;
  std::vector<engine::Ref<engine::Text>> txt_RewardNum;
  std::vector<engine::Ref<engine::Image>> img_Rewards;
  std::vector<engine::Ref<UIImageAutoSize>> _imgesAutoSize;
  std::vector<engine::Ref<engine::Shadow>> _txtShadow;
  std::vector<engine::Ref<engine::Outline>> _txtOutline;
  engine::Ref<CardThemePage> curPage;
  int _curThemeId = 1;
  int _themeCount = 0;
  engine::Ref<engine::Image> Image_BigBG;
  engine::Ref<engine::Image> Image_SmallBG;
  engine::Ref<engine::Image> Image_ThemeBg;
  engine::Ref<engine::Image> Image_ThemeIcon;
  engine::Ref<engine::Image> Image_TextBg;
  engine::Ref<engine::Text> Txt_Theme;
  engine::Ref<engine::Text> Txt_ThemeProgress;
  engine::Ref<engine::Button> Btn_Close;
  engine::Ref<engine::Button> Btn_Left;
  engine::Ref<engine::Button> Btn_Right;

  void InitWithData(int themeId) { _curThemeId = themeId; }

  void Init() override;
  void OnShow() override;
  void OnHide() override;
  void OnClose() override;
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override;

  // The move clips' end events.
  void OnRightMoveEnd();
  void OnLeftMoveEnd();

  static void RegisterTemplate();

private:
  CardThemePage* FreePage() const;
  void FillPage(CardThemePage* page, const Card::Data::CardThemeDisplayData& theme);
  void Move(bool isRightMove);
  void SetArrowsEnabled(bool enabled);
};

}  // namespace Zelmo
