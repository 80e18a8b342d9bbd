/*
 * Holds the state of one round on screen and declares the routines that animate it from one check
 * to the next. CheckBottlesIsCorrect turns the slots' occupants into a list, hands it to the
 * manager, blocks the wall and starts WrongSequence or RightSequence with the data it got back.
 * Those routines share _curWallStep, the history rows and two counters, _landing and _flying,
 * which tell them when the per-bottle animations have ended. A sequence that opens a new row ends
 * in FinishStep, which unblocks the wall; the round's last one leaves it blocked.
 */
#pragma once
// The potion window: the recipe wall. The rows checked wrong for the current
// recipe stand above the current row; under the wall wait the bottles still
// to place. Each tapped bottle jumps into the first free slot for a key; a
// full row is checked: right bottles light up and stay, wrong ones break
// and a new batch of the missing colours slides in; a right row flies its
// bottles into the book, pays the recipe and opens the next. Around the wall:
// the keys held, the period's countdown, the recipe bar, the book with the
// current reward, the final chest, the rules and the ladder.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "collections/magicpotion/MagicPotionData.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class RoutineWait;
class Transform;
class Tween;
}  // namespace engine

namespace MagicPotion {
class MagicPotionBottleView;
class MagicPotionStep;
class MagicPotionWallBg;
}  // namespace MagicPotion

namespace Zelmo {

// Template parts and rows are held through Ref, while bottles and wall slots are plain pointers
// that own nothing, so a bottle pointer must not be used once FlyOne has destroyed its object.
class MagicPotionUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "MagicPotionUI";
  static constexpr int MAX_CLICKCOUNT = 2;

  // --- the template's parts ---
  engine::Ref<engine::ScrollRect> _scrollRect;
  engine::Ref<engine::RectTransform> _stepRoot;
  engine::Ref<::MagicPotion::MagicPotionStep> _stepTemplate;
  engine::Ref<::MagicPotion::MagicPotionWallBg> _wallBg;
  engine::Ref<::MagicPotion::MagicPotionStep> _tempStep;
  engine::Ref<engine::Transform> BottleMoveTempRoot;
  // Indexed by wall slot: the bottle in slot 2 flies to _pullRoot[2]. A slot with no entry, or a
  // null one, is left out of the flight.
  std::vector<engine::Ref<engine::Transform>> _pullRoot;
  engine::Ref<engine::Transform> OutSideFlag;
  engine::Ref<engine::GameObject> TouchBlock;
  engine::Ref<engine::Text> txt_PotionCount;
  engine::Ref<engine::Button> Btn_PotionCount;
  engine::Ref<engine::GameObject> PotionCountTips;
  engine::Ref<engine::Text> Txt_PotionCountNotice;
  engine::Ref<engine::Text> txt_LeftTime;
  engine::Ref<engine::Slider> sliderPotionStep;
  engine::Ref<engine::RectTransform> Split;
  std::vector<engine::Ref<engine::GameObject>> _splitGameObj;  // [0] filled, [1] empty
  engine::Ref<engine::Text> Txt_NextProgress;
  engine::Ref<engine::Text> Txt_Reward;
  engine::Ref<engine::Image> Icon_CurReward;
  engine::Ref<engine::Text> Txt_CurRewardnumber;
  engine::Ref<engine::Transform> _curShowRewardRect;
  std::vector<engine::Ref<engine::GameObject>> _bookRewardsHideObj;
  engine::Ref<engine::Button> Btn_Box;
  engine::Ref<engine::GameObject> RewardBoxTips;
  engine::Ref<engine::Image> Icon_BoxTipsReward;
  engine::Ref<engine::Text> Txt_BoxTipsReward;
  engine::Ref<engine::Image> _boxImage;
  engine::Ref<engine::Image> Icon_FlyReward;
  engine::Ref<engine::Text> Txt_FlyRewardnumber;
  engine::Ref<engine::Animation> _flyRewardAni;
  std::vector<engine::Ref<engine::GameObject>> _flyRewardsHideObj;
  engine::Ref<engine::ParticleSystem> _rewardHitBookPartical;
  engine::Ref<engine::Button> Btn_PlayInfo;
  engine::Ref<engine::Button> Btn_RewardInfo;
  engine::Ref<engine::Button> Btn_Close;

  // --- tuning ---
  float _normalizeTime = 0.1f;
  float _bottleJumpTime = 0.3f;
  float _bottleJumpPower = 1;
  float _rejectPlaceStayTime = 0.3f;
  float _shakeWaitTime = 0.2f;
  // Pause after each bottle of a checked row, so results show one by one: three bottles take 3 x
  // 0.3 = 0.9 s before the wait for their animations.
  float _bottleCheckTime = 0.3f;
  // Gap between the starts of two flights, not their length: four bottles set off at about 0, 0.1,
  // 0.2 and 0.3 s and overlap in the air.
  float _bottleZoomWaitTime = 0.1f;
  float _flyMoveYTime = 0.25f;
  // x is the least and y the greatest dip, in the local units of BottleMoveTempRoot when that is
  // set; each bottle draws its own value.
  engine::Vector2 _flyDipDownRange{20, 60};
  float _flyDipDownTime = 0.1f;
  float _flyJumpTime = 0.5f;
  float _waterPullSoundDelay = 0.1f;
  float _curShowRewardZoomTime = 0.5f;
  float _progressAddTime = 0.5f;
  float _wrongMoveTime = 1;
  // Height added to the content for the scroll to the next recipe, and that scroll's duration. The
  // height is taken back once the solved rows are gone.
  float _rightMove = 1000, _rightMoveTime = 1;
  // The same pair for the round's last recipe, where no row follows and the added height stays.
  float _allRightMove = 1000, _allRightMoveTime = 0.5f;
  // Used twice per batch: as the time given to SetPrepareView and as the wait after it, so the
  // wall stays blocked for that long. Both uses should keep the same value.
  float _enterTime = 1;
  float StepHeight = 250;
  std::string _flyRewardAniName = "PotionGetReward";

  void InitWithData(std::function<void()> closeAction) { _closeAction = std::move(closeAction); }
  void Init() override;
  void OnShow() override;
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override;
  void Update() override;
  void ShowLog(const std::string& text) const;
  void Test();
  void BottleClicked(::MagicPotion::MagicPotionBottleView& bottle);
  void OnClickClose();

  // --- what the tests read ---
  int ShownKeys() const { return _havePotionKeyCount; }
  // Raised at the start of RightSequence, so it runs ahead of the bar and the book until their
  // animations catch up.
  int Progress() const { return _curRecipesProgress; }
  bool IsBlocked() const;
  bool IsSequenceRunning() const { return _sequenceRunning; }
  const std::vector<::MagicPotion::MagicPotionBottleView*>& PrepareBottles() const { return _bottleViews; }
  ::MagicPotion::MagicPotionStep* CurrentRow() const;
  // Counts the row under check from the moment its check starts; drops to 0 when a right row has
  // led to the next recipe.
  int HistoryRows() const { return static_cast<int>(_historyMagicSteps.size()); }
  // The bottle standing in slot i of the current row, if any.
  ::MagicPotion::MagicPotionBottleView* Occupant(int slot) const;

private:
  void RefreshUI();
  void RefreshPotionCount();
  void RefreshCountdown();
  void RefreshSplits(int progress);
  void BuildSplits(int count);
  void RefreshBookReward(const std::vector<ScriptsCode::PropData>* reward, bool isLast);
  ::MagicPotion::MagicPotionStep* AddRow(const std::vector<UI::Window::MagicPotion::PotionData>& data, bool current);
  void SetContentHeight(float height);
  float ContentHeight() const;
  void SetPrepareView(const std::vector<UI::Window::MagicPotion::PotionData>& batch, float time);
  void RefreshBottlePlaceWallSlot();
  bool IsRowFull() const;
  int SlotOf(const ::MagicPotion::MagicPotionBottleView* bottle) const;
  void SetBlocked(bool on);
  void ShowToast(const std::string& text, const std::string& key);

  engine::Routine PlaceRoutine(::MagicPotion::MagicPotionBottleView* bottle, engine::Transform* target);
  engine::Routine RejectRoutine(::MagicPotion::MagicPotionBottleView* bottle, engine::Transform* slot);
  engine::Routine Jump(::MagicPotion::MagicPotionBottleView* bottle, engine::Vector3 targetWorld);
  engine::Routine ScrollToBottom(float time);
  engine::RoutineWait TweenDone(engine::Tween& tween);
  void CheckBottlesIsCorrect();
  // Takes the data by value because the routine reads it again after its waits, when the caller's
  // copy is gone.
  engine::Routine WrongSequence(UI::Window::MagicPotionUI::MagicPotionAddData data);
  engine::Routine RightSequence(UI::Window::MagicPotionUI::MagicPotionAddData data, bool finished);
  // Holds only a reference across its waits, so the caller must await it and keep the result alive
  // meanwhile, as RightSequence does with its own data.
  engine::Routine LightRightBottles(const std::vector<UI::Window::MagicPotion::PotionData>& result);
  engine::Routine FlyBottlesToPullRoot();
  engine::Routine FlyOne(::MagicPotion::MagicPotionBottleView* bottle, int slot, engine::Transform* target, bool first);
  // A null next shrinks the reward and leaves it at scale 0; otherwise the new reward is filled in
  // while nothing is visible, then grown.
  engine::Routine ZoomBook(const std::vector<ScriptsCode::PropData>* next, bool isLast);
  engine::Routine FillBar(int progress);
  void FinishStep();
  void OpenFinalChest(const std::vector<ScriptsCode::PropData>& rewards);

  std::optional<UI::Window::MagicPotionUI::MagicPotionViewData> _viewData;
  int _havePotionKeyCount = 0;
  int _curRecipesProgress = 0;
  int _totalRecipes = 0;
  std::optional<ScriptsCode::PropData> _curRoundLastData;
  std::vector<engine::Transform*> bottlePlaceWallSlots;
  std::map<engine::Transform*, ::MagicPotion::MagicPotionBottleView*> _wallSlotOccupant;
  std::vector<::MagicPotion::MagicPotionBottleView*> _bottleViews;
  // Rows already checked for the current recipe, the solved one included. A row enters here before
  // its sequence starts, which keeps a Ref to it when _curWallStep moves on.
  std::vector<engine::Ref<::MagicPotion::MagicPotionStep>> _historyMagicSteps;
  engine::Ref<::MagicPotion::MagicPotionStep> _curWallStep;
  ::MagicPotion::MagicPotionBottleView* _rejectingBottleView = nullptr;
  // Running height of the wall: with an initial 1500 it becomes 2500 for the scroll to the next
  // recipe and returns to 1500 afterwards.
  float scrollRectHeight = 0;
  float _contentInitHeight = 0;
  std::vector<engine::Ref<engine::GameObject>> _emptySplit, _fullSplit;
  int clickCount = 0;
  float timeCounter = 0;
  std::function<void()> _closeAction;
  // Bottles still on their way to the book: raised before each FlyOne starts, lowered at its end.
  int _flying = 0;
  // Bottles whose jump or break animation has yet to report its end.
  int _landing = 0;
  bool _sequenceRunning = false;
  bool _closed = false;
};

}  // namespace Zelmo
