#pragma once
// The board's rules, without a scene: the pipe list and its set-up from a
// level record, the rows and positions, pour legality and counts, the pour
// as rule steps, completion with the unlock cascade, win and loss, the wait
// states that hold the lose check, and every blocker's rule side. The board
// component owns one BoardModel and drives it from its animations; tests and
// the level tool drive it directly (PourInstant, FlushDeferred).
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/model/GameTypes.h"
#include "puzzle/model/IBoardHost.h"
#include "puzzle/model/IBoardView.h"
#include "puzzle/model/PipeCommonConfigs.h"
#include "puzzle/model/PipeCurtainControl.h"
#include "puzzle/model/PipeLinkControl.h"
#include "puzzle/model/PipeModel.h"
#include "puzzle/model/PipeScrollControl.h"
#include "puzzle/model/PourStepCounter.h"
#include "puzzle/model/RowPipesData.h"

namespace ScriptsCode::Pipe {

// Unscaled rectangle sizes of the pipe templates, as the layout measures them.
struct PipeTemplateSizes {
  engine::Vector2 normal{150, 420};
  engine::Vector2 shortPipe{150, 150};
  float shortPipeBaseHeight = 60;
  engine::Vector2 small{150, 420};
  engine::Vector2 special{300, 600};
};

enum class EBoardBuildResult {
  Built = 0,
  NoPipes = 1,  // the record has no pipe entries: the board stays empty
  Failed = 2,   // the record cannot be built (short-pipe text, no standard pipe); treat as unreadable
};

class BoardModel {
public:
  BoardModel();
  ~BoardModel();
  BoardModel(const BoardModel&) = delete;
  BoardModel& operator=(const BoardModel&) = delete;

  // --- wiring ---
  void SetHost(IBoardHost* host) { host_ = host; }
  void SetView(IBoardView* view) { view_ = view; }
  IBoardHost& host() const;
  IBoardView* view() const { return view_; }

  // Configuration, set before a build.
  PipeCommonConfigs pipeCommonConfigs;
  int colorListCount = 0;                  // palette entries; the last is the hidden colour
  engine::Vector2 PlayAreaSize{1000, 1500};  // the board's own rectangle
  // A board of rows stands centred on the level screen, or lowered just enough
  // that a pipe pouring into its top row, which rises and tilts up to
  // PourRise times the pipes' scale above that row, stays under the screen's
  // top bar, RowBoardRoomTop above the screen's centre (1080 x 1920 units).
  static constexpr float PourRise = 260;
  static constexpr float RowBoardRoomTop = 680;
  // A big-pipe board's record puts the big pipe's rim right at the top bar,
  // with the animal standing on it: the board is lowered, and shrunk about
  // the screen's centre if the room below runs out, so the animal stays under
  // the bar and the lowest pipe over the bottom bar (or the coin level's Skip).
  static constexpr float BigPipeAnimalRoom = 110;
  static constexpr float BigPipeRoomBottom = -660;
  static constexpr float BigPipeRoomBottom_Skip = -537;  // a little over the Skip button
  struct BoardFit {
    float drop = 0;
    float scale = 1;
  };
  PipeTemplateSizes templates;
  bool tapShow = false;  // compare the source's bottom colour (a scene setting)

  // The standard pipe every normal pipe is cloned from; made when the board
  // wakes, whatever the mode, so a run that starts on a big-pipe board still
  // gets normal boards later.
  void CreateStandardPipe() { hasStandardPipe_ = true; }
  bool HasStandardPipe() const { return hasStandardPipe_; }

  // --- level set-up ---
  void Init();       // clears the board for a new level
  void CleanData();  // the per-level tallies and blocker data
  EBoardBuildResult InitNormalPipe(const Data::LevelData* levelData);
  EBoardBuildResult InitPipes(const Data::NewLevelData& levelData);
  EBoardBuildResult InitDailyChallengePipes(const Data::DailyChallengeLevelData* data);
  // The big pipe's skeleton and size from the host's template of its type.
  void SetSpecialTemplate(PipeModel& special, int type);

  // --- lookups ---
  PipeModel* GetPipeById(int id) const;
  PipeModel* GetPipeByPipeRowAndIndex(int row, int index) const;  // both 0-based
  bool IsShortPipe(int position) const { return shortPipeConfigData.count(position) > 0; }  // 1-based
  std::optional<ShortPipeData> GetShortPipeData(int position) const;
  std::vector<PipeModel*> GetLinkPipes(int row, int start, int count);     // 1-based row and start
  std::vector<PipeModel*> GetCurtainPipes(int row, int start, int count);  // 0-based
  std::vector<PipeModel*> GetScrollPipes(int row, int start, int count);   // 0-based
  int GetHideColorId() const { return colorListCount; }
  bool IsValidColorId(int colorId) const;  // logs " 谁的颜色配置错误了， 颜色ID: {0} " when not
  std::string GetSting_PipeData(const PipeModel& pipe) const;
  int PipeCount() const { return static_cast<int>(Pipes.size()); }

  // --- layout ---
  bool Is3RowBoard() const;
  float HandleScale(int n) const;
  // How far below the screen's centre the board of rows stands, for its pipes as placed now.
  float RowBoardDrop() const;
  BoardFit BigPipeBoardFit() const;
  float GetPipeScale() const { return HandleScale(buildingCount_ > 0 ? buildingCount_ : PipeCount()); }
  engine::Vector3 GetNormalPipePos_Row_2(int allCount, int rowCount, int index, PipeModel& pipe, int row, float scale,
                                         int totalRow);
  engine::Vector3 GetNormalPipePos_Row_3(int allCount, int rowCount, int index, PipeModel& pipe, int row, float scale);
  engine::Vector3 GetPipePosition(PipeModel& pipe, int totalCount, int totalRows, float IntervalX, float IntervalY,
                                  float pipeScale, int row, int indexInRow, float boundaryValue);
  PipeModel* GetNormalPipeControl() const;
  float GetShortPipePositionOffset(PipeModel& shortPipe, bool isHaveWater);
  bool TryResetPipeLayout(PipeModel& newPipe);
  void ResetPipesLayoutByRow(int row);
  // The add-pipe prop's board side: an empty pipe of that capacity, rows laid
  // out again. Refused (null) on big-pipe boards and without a standard pipe.
  PipeModel* AddNewPiecePipe(int addVolume);
  const PipeScaleConfig* GetPipeScaleConfigByPipeCount() const;
  const PipePositionConfig* GetPipePositionConfig(bool isShortPipe) const;

  // --- pour legality and counts ---
  bool CheckCanPour(PipeModel* from, PipeModel* to);               // the tap's rule, with its log lines
  bool IsPourLegal(const PipeModel& from, const PipeModel& to) const;  // the same rule, silent (sweeps)
  int GetTargetPipeLeftWaterCount(const PipeModel& target) const;
  int GetPourCount();
  int GetWaterCount_Pour(const PipeModel& pipe) const;
  int AdjustTargetPipeLimit_New(int units);
  static int CalculateWaterCountMaskMode_New(const std::vector<bool>& flags, const PipeModel& pipe);
  bool IsHideMask() const { return !host().IsMarkWaterSettingOn(); }
  void AddPouringPipes(PipeModel& pipe);
  void RemoveReceivePipes(PipeModel& pipe);
  bool IsHavePourBehavior() const;
  bool CheckCanUseTool() const { return !IsHavePourBehavior(); }
  bool IsCurrentLevelHaveMarkWater() const;
  void RefreshPipesMask();
  bool CheckCanPour_Special(PipeModel* from, PipeModel* special);
  bool CheckTargetIsFull_B(const PipeModel& pipe) const { return GetTargetPipeLeftWaterCount(pipe) <= 0; }
  // A pour a player can start on a board at rest: the press handler lifts
  // `from` (Normal, selectable, not the big pipe, holds water), `to` takes
  // the press (no cloth, package, curtain or scroll; resting, so neither
  // completed nor refilling) and the pour rule allows it. Silent.
  bool IsPlayablePour(const PipeModel& from, const PipeModel& to) const;

  // --- the selection, as the pipes' presses change it ---
  // `pipe` lifts: it is the selection, in the Selected state.
  void Select(PipeModel& pipe);
  // `pipe` goes down: Normal again; true when it was the selection (which ends).
  bool Deselect(PipeModel& pipe);
  // The selection is pressed again while it receives: the selection ends
  // (and the target, when it is this pipe); its state stays. False when
  // `pipe` was not the selection.
  bool DropSelection(PipeModel& pipe);
  // A press on `target` with a pipe lifted: it becomes the target; true when
  // the selection may pour into it (the tap's rule, with its log lines).
  bool AimAt(PipeModel& target);
  void ClearTarget() { TargetPipe = nullptr; }
  // An undo's rise that is cut short (its tracks cleared) ends here.
  void EndBackRise(PipeModel& pipe);

  // --- one pour as rule steps, in the order the animated pour runs them ---
  bool StartPouring();                          // SelectedPipe into TargetPipe
  bool StartPour(PipeModel& from, PipeModel& to);  // select, target, check, start
  void PourWater(PipeModel& pourer, int count);
  void OnPourStart(PipeModel& pourer);
  void UpdateDateAndRefresh_A(PipeModel& pourer);  // the layer move (once)
  void MarkPourReady(PipeModel& pourer);           // the move waits for the column
  void UpdateReadyDate_B(PipeModel& receiver);     // a column arrived: moves the Ready pours
  void OnReceiveStart(PipeModel& receiver);        // the receiver's level starts to climb
  void BeginRise(PipeModel& receiver);             // a column reached it: WaterUping unless completed
  // The refill's rise reached its stage: the pipe rests, unless it is a
  // short pipe whose base is empty (the refill's end settles that one).
  void EndRefillRise(PipeModel& pipe);
  void TryPlayBackAnimation(PipeModel& pourer);    // the pourer's pour end
  bool OnPipeWaterRisingEnd(PipeModel& receiver);  // fill end; true when it completed
  void SetNormalState(PipeModel& receiver);        // the settling wave ended
  void OnPlayBackRigAniEnd(PipeModel& pourer);     // the pourer at rest
  void OnBackMovePositionAniEnd(PipeModel& pourer);  // the pourer home
  // Every step of one pour at once (tests, the level tool). False when refused.
  bool PourInstant(PipeModel& from, PipeModel& to);

  // --- completion, win and loss ---
  // Completed, undo cleared, the unlock cascade, the win test. True only for
  // the completion that wins the level (decided once per level).
  bool OnPipeFull(PipeModel& pipe, bool isHideMask = false);
  bool CheckIsLevelWin(PipeModel& pipe);
  bool CheckNormalLevelWin() const;
  // The test button's win: the latch first, then the win bookkeeping; false
  // (nothing done) when the level is won already, so a win books once.
  bool ForceWin();

  // --- limited-time levels ---
  // A first-row pipe home and empty refills itself.
  bool NeedsLimitedTimeSelfFill(const PipeModel& pipe) const;
  // The refill starts: no pour may target it, and no undo reaches past it.
  void BeginSelfFill(PipeModel& pipe);
  // The new layers, the first on top; exactly four are wanted. Otherwise
  // "数据 错误", the pipe keeps its layers and goes back to Normal. False then.
  bool FillSelf(PipeModel& pipe, const std::vector<int>& colors);
  // A completed pipe slid out of sight: empty and free again.
  void ResetAfterMoveOut(PipeModel& pipe);

  // --- goods: coins and potion keys ---
  // Coins in the normal pipes of a coin level played as a special level:
  // n = the level's coin count, n distinct layers of {2, 3, 4} drawn.
  void InitAndLoadGold_SpecialLevel(PipeModel& pipe);
  // Back home in a coin level: every exposed coin is counted and flies.
  void TryGainGold(PipeModel& pipe);
  // Normal levels: exposed potion keys are counted and collected (at the
  // arrival home, and at a completion, which exposes every layer).
  void TryUnlockMagicPotionKey(PipeModel& pipe, bool completed);
  // n distinct items of `items` (all of them when n is larger); tests seed it.
  std::function<std::vector<int>(std::vector<int> items, int n)> GetRandomItems;

  // --- cheers ---
  // Every pipe that starts with more than 2 layers of more than 1 colour may
  // cheer once emptied (normal levels from the cheer level on, switch on).
  void InitCheer();
  bool IsCheerOn() const;
  // A pipe home after its pour asks to cheer: every gate again, the board
  // not won; then every second asking pipe cheers (the first, third, ...).
  // A refused pipe may not cheer again.
  bool TryAllowCheer(PipeModel& pipe);
  std::vector<PipeModel*> cheerPipes;
  bool CheckChallengeModeWin() const;
  bool IsWon() const { return won_; }
  bool CheckLose();
  // A legal pour that moves a pipe's whole visible run and so brings a
  // hidden layer to light: the board is never lost while one is left.
  bool CanPourUncoverHiddenLayer() const;
  bool CanPourWater_New(const PipeModel& a, const PipeModel& b) const;
  bool CheckLost_EmptyPipeState();
  void TryCheckIsLost();
  void SetWaitCheckLostStates(EWaitCheckLostState state) { waitCheckLostStates.push_back(state); }
  void RemoveSetWaitCheckLostStates(EWaitCheckLostState state);
  void DelayCheckLost(EWaitCheckLostState state);
  void OnGameLost();
  float GetFinishProgress() const;
  static std::string ProgressText(float progress);  // half to even, 2 decimals, "0.5" / "1"
  void UpdateLeftStep(bool isLost);
  bool IsShowLeftStep();
  // A prop changed the board (undo, tap, add pipe): a loss found later is news again.
  void OnBoardChanged() { lostReported_ = false; }
  void SetBackPropIsAbleUse(bool isAbleUse);

  // --- the unlock cascade and blocker bookkeeping ---
  void UnlockPackage(int pipeId);
  void TryUnLockCloth(const CompletePipeData& data);
  void TryUnlockLinkPipes(PipeModel& pipe);
  bool TryUnLockPipeScroll();
  void TryUnlockPipeLabel(int colorId, int pipeID);
  void UpdatePipeScrollData();
  void RemovePipeScrollItem(const PipeScrollItemData* item);
  bool IsHavePipeScroll() const;
  void CleanPipeLinkData(const UI::PipeLinkItemData* item);
  UI::PipeCurtainItemData* GetPipeCurtainItemByKeyId(int keyId) const;
  void RemovePipeCurtainItemByKeyId(int keyId);
  void UpdatePipeCurtainTypeByKeyId(int keyId);
  std::optional<std::string> GetContainKeyColor(int keyId) const { return pipeCommonConfigs.GetContainKeyColor(keyId); }

  // --- completions of view animations ---
  // Wraps a rule continuation so that calling it queues it for the next
  // flush; it runs at most once and never after the board was cleared.
  IBoardView::Done MakeDone(std::function<void()> continuation);
  void Defer(std::function<void()> continuation);
  int FlushDeferred();  // runs queued continuations (also ones they queue); returns how many
  bool HasDeferred() const { return !deferred_.empty(); }

  // --- state ---
  std::vector<std::unique_ptr<PipeModel>> Pipes;  // board order; ids are indexes
  std::vector<PipeModel*> curPouringAndReceivePipes;
  PipeModel* SelectedPipe = nullptr;
  PipeModel* TargetPipe = nullptr;
  PipeModel* specialPipe = nullptr;
  std::optional<Data::NewLevelData> commomLevelData;
  std::map<int, int> colorCompleteDic;                    // colour -> units in the level
  std::map<int, std::pair<int, int>> pipeRowAndIndexDic;  // position -> (row, index), all 1-based
  std::map<int, std::string> shortPipeConfigData;         // position -> colour text
  std::optional<RowPipesData> rowPipeData;
  PourStepCounter stepCounter;
  std::vector<EWaitCheckLostState> waitCheckLostStates;
  std::unique_ptr<UI::PipeLinkControl> pipeLinkControl;
  std::unique_ptr<UI::PipeCurtainControl> pipeCurtainControl;
  std::unique_ptr<PipeScrollControl> pipeScrollControl;
  int pourTimes_CurLevel = 0;
  bool isCanUse_BackProp = true;
  bool IsUseingTapProp = false;
  int remoteConfig_IsShowLeftStep = -1;

private:
  friend class BoardStateCodec;  // copies and restores the state below for searches

  template <class Log>
  bool PourRule(const PipeModel* from, const PipeModel* to, Log&& log) const;
  PipeModel& NewPipe(EPipeType type);
  std::vector<PipeModel*> PipesInRow(int row, int start, int count);
  void BuildColorCompleteDic();
  bool InitShortPipeData(const Data::NewLevelData& levelData);
  engine::Vector3 RowPosition(PipeModel& pipe, int allCount, int rowCount, int index, int row, float scale);
  void FlyReleasedCurtainKeys(PipeModel& pipe);
  void FinishShortPipeRefill(PipeModel& pipe, int colorId);

  IBoardHost* host_ = nullptr;
  IBoardView* view_ = nullptr;
  bool hasStandardPipe_ = false;
  int buildingCount_ = 0;  // the record's pipe count while a build runs
  bool won_ = false;
  bool lostReported_ = false;
  unsigned generation_ = 0;  // bumps at every Init: late completions of an old level are dropped
  std::deque<std::function<void()>> deferred_;
};

}  // namespace ScriptsCode::Pipe
