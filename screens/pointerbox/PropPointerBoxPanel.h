/*
 * Describes a gift dialog in two parts: a parameter object that the opener fills, and the window
 * that keeps a copy of it and holds the handles to its layout. InitData does no more than store
 * that copy, so showing the gifts is left to the window's own show methods. As the window derives
 * publicly from both bases, one object serves the window framework and the code that works on
 * pointercells::Cells.
 */
#pragma once
// The gift dialog with the multiplier pointer: a box drops in, its one or
// two gifts fly out of it, and the pointer swings over the cells while an
// advertisement can multiply them. Collecting grants the gifts here. Nothing
// in the game opens it yet; it is complete for whichever giver takes it up.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "runtime/config/PropData.h"
#include "runtime/config/RewardAdPosition.h"
#include "screens/pointerbox/PointerCells.h"
#include "ui/components/UIBaseParam.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
// Named here through Ref handles alone, so forward declarations are enough; code that calls into a
// part must include its header.
class Button;
class CanvasGroup;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class SkeletonGraphic;
class Text;
}  // namespace engine
namespace Brantle::GameUI {
class PointerComponent;
}

namespace Zelmo {

enum class BoxType { Normal = 0, Green = 1, Purple = 2, Red = 3, Level = 4 };
enum class PropBoxType {
  LevelBox = 0,
  RankBox = 1,
  DailyTaskBox1 = 2,
  DailyTaskBox2 = 3,
  DailyTaskBox3 = 4,
  JourneyBox = 5,
  DiePropBox = 6,
};

class PropPointerBoxDialogParam : public UIBaseParam {
public:
  std::string Title;
  std::function<void()> CloseAction;
  std::function<void()> CollectAction;
  std::vector<ScriptsCode::PropData> Gifts;
  // This member and the two enum members below carry the names of their types. Inside the class
  // the plain name then means the member, so the type has to be written with its namespace.
  Brantle::RewardAdPosition RewardAdPosition = Brantle::RewardAdPosition::LevelFinishPointerReward;
  Zelmo::BoxType BoxType = Zelmo::BoxType::Level;
  Zelmo::PropBoxType PropBoxType = Zelmo::PropBoxType::LevelBox;
  int ui_gameend_box_type = 1;
};

class PropPointerBoxPanel : public ZelmoCoreEx::UI_WindowBase, public pointercells::Cells {
public:
  static constexpr const char* NAME = "PropPointerBoxPanel";

  PropPointerBoxDialogParam param;
  float waitTimeShowAD = 0.5f;
  float delayTime_ShowProp = 2;
  float delayTime = 0.5f;
  float playTime = 0.3f;
  // Starts at -1, which cannot be mistaken for a real multiple such as 1 or 2.
  int RewardMultiple = -1;
  int currentSelectIndex = 0;
  bool isShowPointer = false;
  std::string boxOpenName_1 = "box4";

  // Layout parts.
  engine::Ref<engine::CanvasGroup> content;
  engine::Ref<engine::Text> TitleText;
  engine::Ref<engine::SkeletonGraphic> boxRig;
  engine::Ref<engine::RectTransform> GiftStartPos;
  engine::Ref<engine::GameObject> singleGift;
  engine::Ref<engine::Image> singleGiftIcon;
  engine::Ref<engine::Text> singleGiftCount;
  engine::Ref<engine::GameObject> twoGifts;
  std::vector<engine::Ref<engine::Image>> twoGiftIcons;
  std::vector<engine::Ref<engine::Text>> twoGiftCounts;
  std::vector<engine::Ref<engine::GameObject>> doubleRewardMarks;
  std::vector<engine::Ref<engine::GameObject>> effects_OnWatchAD;
  std::vector<engine::Ref<engine::ParticleSystem>> giftParticles;
  std::vector<engine::Ref<engine::GameObject>> AB_1;
  std::vector<engine::Ref<engine::GameObject>> AB_2;
  std::vector<engine::Ref<engine::Text>> multipleCountText;
  engine::Ref<engine::GameObject> btnArea;
  engine::Ref<engine::Button> Btn_Collect;
  engine::Ref<engine::Button> Btn_Continue;
  engine::Ref<engine::Button> RewardBtnBtn;
  engine::Ref<engine::Button> rewardBtn_AB;
  engine::Ref<Brantle::GameUI::PointerComponent> pointerComponent;
  engine::Color countTextColor_default;

  // Copies the whole parameter, gifts and callbacks included. Changes the opener makes to its own
  // object afterwards do not reach the window.
  void InitData(const PropPointerBoxDialogParam& p) { param = p; }
  void Init() override;
  void OnShow() override;
  std::string GetWindowName() override { return NAME; }
  void OnDestroy() override;

  void OnSelectPointer(int index);
  void RefreshTextCount(int count, bool all);
  void OnRewardBtnClick();
  void OnCollectBtnClick();
  void OneClickContinueBtn();
  void PlayShowAnimation();
  void OnShowAnimComplete();
  // Static and without a parameter, so the answer is the same for each BoxType.
  static std::string GetBoxAnimName() { return "Open"; }
  // Returns the field unchecked: asked before a multiple is set, it gives the initial -1, which
  // must not be used as a factor.
  int GetRewardMultiple() const { return RewardMultiple; }
  void PlayDoubleCountAddAnim();
  std::string GetPropEarnedSource(bool isAd) const;

  static void RegisterTemplate();

private:
  void SetCounts(int multiple);
  void ClosePanel();
  bool shieldOn_ = false;
  bool closing_ = false;
};

}  // namespace Zelmo
