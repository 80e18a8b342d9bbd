#pragma once
// One pipe's rule state: its layer stack (top first), hidden-layer flags,
// place on the board, blockers, goods and the pour it takes part in. No
// scene: the pipe component (and the level tool) own a PipeModel through the
// board and draw from it.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "puzzle/model/PipeCurtainKeyData.h"
#include "puzzle/model/PipeData.h"
#include "puzzle/model/PipeEnums.h"
#include "puzzle/model/PipeGoods.h"
#include "puzzle/model/PipeLabelItemData.h"
#include "puzzle/model/ShortPipeData.h"

namespace Data {
class DailyChallengeLevelData;
}

namespace ScriptsCode::Pipe {

class BoardModel;

class PipeModel {
public:
  explicit PipeModel(BoardModel& board, EPipeType type = EPipeType::Normal);
  PipeModel(const PipeModel&) = delete;
  PipeModel& operator=(const PipeModel&) = delete;

  BoardModel& board() const { return *board_; }

  // --- state ---
  EPipeType PipeType = EPipeType::Normal;
  PipeStatusEnum status = PipeStatusEnum::Normal;
  int ID = 0;
  int maxVolume = 4;
  std::optional<PipeData> pipeConfigData;
  std::vector<Water> Container;      // top first
  std::vector<bool> tempMarkData;    // display flags by slot
  std::vector<bool> MarkData;        // rule flags by slot
  std::vector<PipeModel*> allPouringPipes;  // pourers into this pipe, in start order
  PipeModel* target = nullptr;
  int pourCount = 0;
  EDirection direction_PourWater = EDirection::None;
  PipePouringData_A pouringPipeData_A;

  int ClothType = 0;
  int BaseType = 0;
  int PackageType = 0;
  int LinkType = 0;
  int LabelType = 0;
  int curtainType = 0;
  int scrollType = 0;
  std::optional<PipeLabelItemData> labelData;

  std::vector<PipeCurtainKeyData> curtainKeyControls;  // keys lying on this pipe's layers
  std::vector<int> releasedCurtainKeyIds;              // uncovered at a pour end, fly when home
  std::vector<PipeGoldData> pipeGoldControls;          // coins (coin levels)
  std::vector<MagicPotionKeyData> magicPotionKeyControls;

  std::optional<ShortPipeData> shortPipeData;
  int shortPipeBaseCount = 0;       // colours the base still shows
  bool shortPipeBaseBroken = false;
  float shortPipeBaseHeightCache = 0;

  int specialColorId = 0;  // the big special pipe's colour
  bool IsPlayCheerAnimation = false;  // may still cheer in this level

  // Place on the board (local, y up; a pipe's pivot is its top centre).
  int PipeRow = 0;
  int PipeIndex_Row = 0;
  engine::Vector3 localPosition;
  engine::Vector3 position_Origion;  // home
  float scale = 1;
  engine::Vector2 rectSize;  // the template's rectangle, unscaled
  std::string specialTemplate;  // the big pipe's skeleton (empty: the board's own)

  // --- queries ---
  const Water* TopWater() const { return Container.empty() ? nullptr : &Container.front(); }
  int TopWaterColorId() const { return Container.empty() ? 0 : Container.front().colorId; }
  int TopWaterCount() const;
  std::vector<Water> GetTopAllWaters() const;
  const Water* BottomWater() const { return Container.empty() ? nullptr : &Container.back(); }
  int GetBottomWaterCount() const;
  int BottomWaterCount() const { return GetBottomWaterCount(); }
  std::vector<Water> GetBottomAllWaters() const;
  bool HasWater() const { return !Container.empty(); }
  int WaterCount() const { return static_cast<int>(Container.size()); }
  int PipeEmpty() const { return maxVolume - WaterCount(); }
  int WaterColorCount() const;
  int GetTotalCount() const;
  const Water* GetWaterByStage(int stage) const;
  int GetColorIndex(int stage) const;
  int GetWaterColorIdByState(int stage) const { return GetColorIndex(stage); }
  // Goods on layer L (1 = top position of four) are exposed when L <= 4 - n + t.
  bool IsUnlockGoods_CurLayer(int layer) const;
  int WaterLayer_Unlock() const { return 5 - WaterCount(); }
  bool IsSameLayer_Water(int waterLayer) const { return waterLayer == 5 - WaterCount(); }
  bool IsShortPipe() const { return PipeType == EPipeType::Short; }
  bool IsSpecialPipe() const { return PipeType == EPipeType::Special; }
  bool IsHaveWater_ShortPipe() const { return shortPipeData && !shortPipeData->IsEmpty(); }
  std::vector<int> GetShortBaseColors() const;
  bool IsCanBeSelected() const;
  bool IsCanInteractive() const;
  int GetTargetCurWaterCount() const { return target ? target->WaterCount() : 0; }
  bool CheckIsMark(int stage) const;
  // The full test, asked by this pipe about `pipe` (mode rules included).
  bool CheckCurPipeIsFull(const PipeModel* pipe) const;
  int GetId() const { return ID; }
  void SetId(int id) { ID = id; }
  std::string Name() const;

  // --- the layer stack ---
  void AddContainData(const Water& water, bool isTop);
  void DeleteContainsDataByIndex(bool isTop);
  // The undo gives layers back: status BackWaterUping, `count` new layers.
  void AddWatersToTop_UseRollBackProp(int colorId, int count, bool isTop);
  void RemoveWatersFromTop_UseRollbackProp(int count, bool isTop);

  // --- hidden layers ---
  // Sets both flag sets from the record's mark ids. Flags on empty slots, on
  // the top layer and past the capacity are dropped with a warning, so no
  // pipe rests with a hidden top. forceMarkOn hides every layer below the top.
  void InitMarkData(std::span<const int> pipeMarkData, bool forceMarkOn);
  // The reveal at a pour end: the top run loses its flags down to the first clear one.
  void UpdateMarkDatas();
  void UpdateTempMarkDatas();

  // --- set-up ---
  // Lays the pipe out from its level entry (capacity 4) or its short-pipe
  // queue (capacity 1). Layers are the non-empty slots, top first.
  void InitNormalPipe(int id, engine::Vector2 localPos, const PipeData* pipeData, int currentMaxVolume);
  void InitSpecialPipe(const Data::DailyChallengeLevelData& data);

  // --- blockers ---
  void SetCloth(int id);
  void SetBaseType(int id) { BaseType = id; }
  void SetPackageType(int id) { PackageType = id; }
  void UpdateCloth(const CompletePipeData& completePipeData);
  void ClothDisappear();
  void TryUnLockBasePipe();
  void UnlockPackage();
  void SetLabel(const PipeLabelItemData& labelItemData);
  int LabelColorId() const { return labelData ? labelData->colorId : 0; }
  bool IsSameColorWithLabel(int colorId) const;
  void TryUnlockLabel(int colorId, int pipeID);
  bool SetCurtainKey(const PipeCurtainKeyData& curtainKeyData);
  bool IsUnlockCurtainKey() const;
  // Frees the curtains whose keys are exposed; returns their key ids.
  std::vector<int> TryUnlockCurtain();

  // --- goods ---
  // A potion key on its layer: false (logged where the layer is out of
  // range) without data, on a layer already holding a key, or when the view
  // cannot show it.
  bool SetMagicPotionKey(const MagicPotionKeyData* potionKeyData);
  // Coins between colour changes of the level's slots: slot i a colour,
  // slot i + 1 another value, layer i + 2 among the drawn layers.
  void InitAndLoadGold_SpecialLevel(const std::vector<int>& drawnLayers);

private:
  BoardModel* board_;
};

}  // namespace ScriptsCode::Pipe
