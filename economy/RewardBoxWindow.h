#pragma once
// What the reward popups share: a box that may open first, one slot per
// reward already granted (filled over two frames), an appear timeline per
// reward count that enables the buttons when it stops, a row of an
// advertisement button and a collect button, and the closing timeline. The
// plain reward box and the pointer box differ only in their advertisement.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/text/Delegate.h"
#include "runtime/config/PropData.h"
#include "ui/framework/UI_WindowBase.h"
#include "ui/popup/EBoxType.h"

class UIImageAutoSize;

namespace engine {
class Button;
class GameObject;
class Image;
class PlayableDirector;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace Zelmo {

class RewardBoxWindow : public ZelmoCoreEx::UI_WindowBase {
public:
  engine::Ref<engine::SkeletonGraphic> OpenBoxRigAnim;
  engine::Ref<engine::GameObject> BtnRoot;
  engine::Ref<engine::Button> Btn_AD;
  engine::Ref<engine::Button> Btn_GetReward;
  engine::Ref<engine::PlayableDirector> DisappearPlayable;

  std::vector<engine::Ref<engine::PlayableDirector>> appearPlayablesDirectors;
  std::vector<engine::Ref<engine::Image>> icons_Prop;
  std::vector<engine::Ref<engine::Text>> txt_PropCount;
  std::vector<engine::Ref<engine::GameObject>> propRoots;
  std::vector<engine::Ref<UIImageAutoSize>> uiImageAutoSizes;

  float delayTime_ShowProp = 2;
  float delayTime_WatchAdCloseUI = 1;
  bool isWatchedAd = false;

  // count × rate, held to the int range.
  static int Multiplied(int count, int rate);
  // Every shown slot's count times multiple.
  void RefreshSlotCounts(int multiple);
  // Both buttons' components on or off.
  void SetBtnEnable(bool enabled);
  // The advertisement button's parent shown or hidden, the row relaid at once.
  void SetADBtnState(bool shown);

  // A slot's count text: none for card packs and the no-ads item, the
  // duration for unlimited lives, else the count (times multiple).
  static std::string SlotCountText(const ScriptsCode::PropData& reward, int multiple);

  // The parts every reward box's layout has, built under root (a window
  // root): the dim, the card, the box, the slots, the timelines and the
  // button row with its advertisement parent. adCaption gets the
  // advertisement button's caption.
  struct Layout {
    engine::GameObject* card = nullptr;
    engine::GameObject* adRoot = nullptr;
    engine::Text* adCaption = nullptr;
  };
  // A window root on layer: full-screen canvas, scaler, raycaster, listed window.
  static void WindowCanvas(engine::GameObject& root, const std::string& layer);
  static Layout BuildLayout(engine::GameObject& root, RewardBoxWindow& ui, engine::Vector2 cardSize, float cardY,
                            float slotsY, float buttonsY);

protected:
  // What the show sequence shows, and how it opens.
  virtual const std::vector<ScriptsCode::PropData>& ShownRewards() const = 0;
  virtual ScriptsCode::UI::EBoxType ShownBoxType() const = 0;
  virtual void OnBoxOpened() {}
  virtual const std::string& BoxOpenName() const = 0;
  // The first frame of the slots' fill: whether the advertisement button shows.
  virtual bool ShowAdButton() = 0;
  // The box shown and opening: re-initialised, its tracks cleared, BoxOpenName
  // played once in the skin named after boxType.
  virtual void OpenBoxRig(ScriptsCode::UI::EBoxType boxType);
  // A slot's count text (SlotCountText unless a window shows its counts otherwise).
  virtual std::string CountText(const ScriptsCode::PropData& reward, int multiple) const {
    return SlotCountText(reward, multiple);
  }

  // Buttons disabled, the sound, the box (or none), then the appear timeline and the slots.
  void RunShowSequence();
  // Buttons disabled, the closing timeline, then finish.
  void PlayDisappear(engine::Action<> finish);
  // Forgets the layout parts every reward box has.
  void ClearBoxParts();
  // Collect: the closing timeline, then closeAction(isWatchedAd) and the close.
  void CollectAndClose(engine::Action<bool> closeAction);
  // The advertisement double: the button hidden at once (when a video is
  // ready), a rewarded video at the reward box's placement; its success
  // grants every reward count x (rate - 1) with the source ADDouble (card
  // packs left out when told), even with the window gone, then OnAdDoubled
  // runs on a window still there.
  void ShowAdDouble(int rate, bool skipCardPacks);
  virtual void OnAdDoubled() {}


private:
  engine::Routine OpenBoxThenShow();
  void PlayAppearAndFill();
  engine::Routine FillSlots();
};

}  // namespace Zelmo
