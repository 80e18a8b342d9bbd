#pragma once
// The board component: owns the rule model of the level being played and
// one pipe component per model pipe, keeps the selection, the tap-prop
// mode and the per-level prop tallies, and is the parent of every pipe. The
// game state reaches it through its board face (IGameBoard); the rules tell
// it what changed through IBoardView. It sits below the game: what it needs
// of the game goes through its host, made by the links the level flow
// installs, and the tutorial listens to its events.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/singletons/BehaviourSingleton.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/text/Delegate.h"
#include "puzzle/board/IGameBoard.h"
#include "puzzle/model/BoardModel.h"
#include "puzzle/model/BoardStateCodec.h"
#include "puzzle/model/IBoardView.h"

#include "engine/object/RectTransform.h"

namespace engine {
class CanvasGroup;
}  // namespace engine

namespace ScriptsCode {
struct SoundResourcesConfigs;
}

namespace ScriptsCode::Pipe {

class DragSystem;
class IBoardCoinCounter;
class IBoardHud;
class IBoardPotionCounter;
class PipeControl;
class PipeCurtainItem;
class PipeLinkItem;
class PipeScrollItem;
struct ColorAndMat;

// The prop kinds the board tallies (the game's PropType values).
enum class BoardPropType { RollBack = 0, Tap = 1, AddPipe = 2 };

class PipeManager : public BehaviourSingleton<PipeManager>, public IGameBoard, public IBoardView {
public:
  PipeManager();
  ~PipeManager() override;

  // What the game around the board installs once (the launch, or a test):
  // how a board makes its host, and what is wired to a board as it wakes
  // (the game state's locator, the prop store's checks, the tutorial).
  struct Links {
    std::function<std::unique_ptr<IBoardHost>()> makeHost;
    std::function<void(PipeManager&)> onAwake;
    // The level HUD's counters goods fly to (none: goods are counted and hidden).
    std::function<IBoardHud*()> hud;
  };
  static void SetLinks(Links links);

  // --- events (the tutorial listens) ---
  engine::Action<PipeControl&> PipeStarted;          // a pipe was built
  engine::Action<PipeControl&> PipeSelectedEvent;    // a pipe lifts, before its state changes
  engine::Action<const PipeControl&> PourStarted;    // a pour began into this pipe
  engine::Action<PipeControl&> PipeBackHome;         // a pipe flew home after its pour
  engine::Action<> PipeBackInPlace;                  // a lifted pipe is down again

  // --- the game state's calls ---
  void Init() override;
  // A pipe's entry wave ended: past level 10, after two results, clean the
  // memory up once in this level.
  void StartGC();
  bool isGC = false;
  void InitNormalPipe(Data::NewLevelData& levelData) override;
  void InitDailyChallengePipes(Data::DailyChallengeLevelData& levelData) override;
  bool IsUseProp_CurLevel() const override;
  int pourTimes_CurLevel() const override { return model_.pourTimes_CurLevel; }
  bool ForceWin() override { return model_.ForceWin(); }
  PipeModel* FindPipe(int id) override;
  void ReStartRig(PipeModel& pipe) override;
  void PipeCanceled(PipeModel& pipe, bool playAnimation) override;

  // --- lookups ---
  BoardModel& model() { return model_; }
  const BoardModel& model() const { return model_; }
  PipeControl* GetControl(const PipeModel* pipe) const;
  PipeControl* GetControlById(int id) const;
  // The live pipe components, in build order.
  std::vector<PipeControl*> Controls() const;
  PipeControl* SelectedControl() const { return GetControl(model_.SelectedPipe); }
  const ColorAndMat* GetColorAndMat(int colorId) const;
  int GetHideColorId() const;
  const ColorAndMat* GetWaterHideColor() const;
  engine::RectTransform* boardRoot() const { return boardRoot_.get(); }

  // --- input ---
  // The board's touch shield: false blocks every press on the board.
  void SetInteractiveState(bool interactive) { interactive_ = interactive; }
  bool IsInteractive() const { return interactive_; }
  void HideCanPourHints() {}
  // A press on a pipe by board id, as the pipe's own pointer handling; false when there is no such pipe.
  bool TapPipe(int id);
  bool IsPipeBusy(const PipeModel& pipe) const;

  // --- test commands (the HUD's test group, replays; no part of play) ---
  int testPipeIndex = 0;  // 0 at every level start
  bool enableLag = false;
  int lagIntensity = 9000000;
  // Wins the level at once; nothing when it is won already.
  void Test_ForceCompleteLevel();
  // Runs the pour script typed into the HUD's test runner ("0->2,1->2").
  void Test_AutoPour();
  void Test_AutoPour(std::string script);
  bool IsAutoPourRunning() const { return autoPourRunning_; }
  bool Test_IsPipePouring(const PipeModel& pipe) const { return IsPipeBusy(pipe); }
  bool Test_IsAnyPipePouring() const;
  // A blocker freed this pipe and still plays its release: the cloth falls,
  // the package opens, its link's base breaks or its curtain opens.
  bool Test_IsPipeUnlocking(const PipeModel& pipe) const;
  bool Test_IsScrollUnlocking() const;
  // The one waiting rule of a scripted pour between two pipes (the runner's
  // steps and the replay's `pour`): neither busy nor unlocking, no scroll
  // opening, and the pour can start or nothing pours at all.
  bool Test_CanRunStep(int from, int to) const;
  void TestDouble();
  void TestPour();
  void TestPour2();
  // The big-pipe board as a level record, logged (level designers copy it).
  std::string TestGetLevelData() const;
  void TestCPU() const;
  // The level's HUD, when one is open.
  IBoardHud* Hud() const;

  // The go-ahead of a tap: the rule side of the pour, then the selected pipe's animation.
  bool StartPouring();

  // The hidden-layer setting changed during a level: restart it, or redraw
  // every pipe openly (completing the ones that are now full).
  void RefreshPipesMask();

  // --- props ---
  bool CheckCanUseTool() const { return model_.CheckCanUseTool(); }
  void TryCancelSelectedPipe();
  void TryCancelTargetPipe();
  void SetBackPropIsAbleUse(bool isAbleUse) { model_.SetBackPropIsAbleUse(isAbleUse); }
  void UpdateUsePropData(BoardPropType type, int count);
  int GetUsePropCount_CurLevel(BoardPropType type) const;
  bool IsMaxAddPipeCount() const;
  void UseTapProp();
  bool IsCanUseTapProp() const;
  void SetUnUseTapPipeState(bool state);
  // An empty pipe of that capacity; false when refused (big-pipe board, no standard pipe).
  bool AddNewPiecePipe(int addVolume);

  // What the level was built from and the state codec made right after the
  // build, for searches on a headless copy (the replay's solve). Empty before
  // a build and after Init.
  const std::optional<Data::NewLevelData>& builtNormalRecord() const { return builtNormal_; }
  const std::optional<Data::DailyChallengeLevelData>& builtBigPipeRecord() const { return builtBigPipe_; }
  const BoardStateCodec* startState() const { return startState_.get(); }

  // The board-level blocker views: one base per link, one item per scroll row.
  std::vector<PipeLinkItem*> LinkItems() const;
  std::vector<PipeScrollItem*> ScrollItems() const;
  // The HUD's coin and potion-key counters, when it has them.
  IBoardCoinCounter* CoinCounter() const;
  IBoardPotionCounter* PotionCounter() const;
  // Half-way down the tall pipes of that pipe's row (their pivot is their
  // top centre); a row of short pipes only gives 1.3 times the short pipe's
  // base height (the level check refuses such rows for curtains and scrolls).
  float RowMiddleY(const PipeModel& first) const;
  // The curtains still drawn (one opening stays listed until it ends).
  std::vector<PipeCurtainItem*> CurtainItems() const;
  PipeCurtainItem* GetCurtainItemByKeyId(int keyId) const;
  // Behind every pipe: an opening curtain's glow plays here.
  engine::Ref<engine::GameObject> curtainBgRoot;
  // The sound paths of the configuration hub (none before the resources are up).
  static const SoundResourcesConfigs* Sounds();

  // Sibling order among the pipes only (blocker views share the parent).
  void SetPipeSiblingIndex(PipeControl& pipe, int pipeOrder);
  int PipeSiblingCount() const { return static_cast<int>(controls_.size()); }

  // --- IBoardView ---
  void OnPipeCreated(PipeModel& pipe) override;
  void OnPipeAdded(PipeModel& pipe) override;
  void OnPipePlaced(PipeModel& pipe) override;
  void OnClothFall(PipeModel& pipe) override;
  void OnBaseUnlock(PipeModel& pipe) override;
  void OnPackageUnlock(PipeModel& pipe) override;
  void OnLabelSet(PipeModel& pipe) override;
  void OnLabelUnlock(PipeModel& pipe) override;
  void OnLinkCreated(const UI::PipeLinkItemData& link) override;
  void OnLinkMoved(const UI::PipeLinkItemData& link) override;
  void OnLinkUnlock(const UI::PipeLinkItemData& link) override;
  void OnCurtainCreated(const UI::PipeCurtainItemData& curtain) override;
  void OnCurtainMoved(const UI::PipeCurtainItemData& curtain) override;
  void OnCurtainKeySet(PipeModel& pipe, const PipeCurtainKeyData& key) override;
  void PlayCurtainKeyFlight(PipeModel& from, const PipeCurtainKeyData& key, Done opened) override;
  void OnGoldPlaced(PipeModel& pipe, const PipeGoldData& coin) override;
  bool PlaceMagicPotionKey(PipeModel& pipe, const MagicPotionKeyData& key) override;
  void PlayGoldFlight(PipeModel& pipe, const PipeGoldData& coin) override;
  void PlayPotionKeyCollect(PipeModel& pipe, const MagicPotionKeyData& key, int before, int now) override;
  void OnScrollCreated(const PipeScrollItemData& scroll) override;
  void OnScrollMoved(const PipeScrollItemData& scroll) override;
  void PlayScrollStep(const PipeScrollItemData& scroll, int coveredBefore, PipeModel& released, bool isFirst,
                      Done done) override;
  void PlayShortPipeRefill(PipeModel& pipe, int colorId, Done done) override;
  void OnShortPipeBaseCountChanged(PipeModel& pipe) override;
  void OnShortPipeBaseBreak(PipeModel& pipe) override;

  int maxAddPipeCount = 3;  // add-pipe uses per level

protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

private:
  void BuildRoot();
  void ClearPipes();
  void AfterBuild();
  // Lowers (and for a big-pipe board may shrink) the board under the top bar.
  void PlaceBoardRoot(BoardModel::BoardFit fit);
  PipeControl& CreateControl(PipeModel& pipe);
  PipeLinkItem* FindLinkItem(const UI::PipeLinkItemData& link) const;
  PipeScrollItem* FindScrollItem(const PipeScrollItemData& scroll) const;
  // Drawn just above its pipes.
  void PlaceAbove(engine::GameObject& item, const std::vector<PipeModel*>& pipes);
  void KeepItemsAbovePipes();

  engine::Routine AutoPourRoutine(std::vector<std::pair<int, int>> steps);
  engine::Routine TapSequence(std::vector<std::pair<double, int>> taps);
  bool CanReceive(const PipeModel& pipe) const;

  BoardModel model_;
  std::unique_ptr<IBoardHost> host_;
  std::unique_ptr<DragSystem> dragSystem_;  // inert: an early design of dragging to pour
  bool autoPourRunning_ = false;
  engine::RoutineHandle autoPour_;
  std::optional<Data::NewLevelData> builtNormal_;
  std::optional<Data::DailyChallengeLevelData> builtBigPipe_;
  std::unique_ptr<BoardStateCodec> startState_;
  std::vector<engine::Ref<PipeControl>> controls_;
  std::vector<engine::Ref<PipeLinkItem>> linkItems_;
  std::vector<engine::Ref<PipeScrollItem>> scrollItems_;
  std::vector<engine::Ref<PipeCurtainItem>> curtainItems_;
  std::map<BoardPropType, int> usePropData_CurLevel;
  engine::Ref<engine::RectTransform> boardRoot_;
  bool interactive_ = true;
};

}  // namespace ScriptsCode::Pipe
