/*
 * Holds the rules and state of one pipe: its layers, hidden flags, locks and the goods lying
 * between layers. Container runs from the top layer at the front to the bottom one at the back,
 * while a layer's stage counts up from 1 at the bottom. Mark lists are indexed by slot from the
 * top, so slot = maxVolume - stage. The Init methods fill Container first, and the mark, key and
 * unlock methods then work from it. Lock changes are written to the model before the view, which
 * may be absent, is told.
 */
#include "puzzle/model/PipeModel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/level/RecordText.h"
#include "puzzle/model/BoardModel.h"
#include "puzzle/model/IBoardView.h"

namespace ScriptsCode::Pipe {

namespace tx = Data::text;

PipeModel::PipeModel(BoardModel& board, EPipeType type) : PipeType(type), board_(&board) {
  if (type == EPipeType::Short) maxVolume = 1;
}

std::string PipeModel::Name() const { return IsSpecialPipe() ? "Pipe_Spical" : tx::Format("Pipe_{0}", ID); }

// Units in the unbroken run of one colour at the top: colours 3, 3, 5, 3 give 2, because the walk
// stops at the 5.
int PipeModel::TopWaterCount() const {
  if (Container.empty()) return 0;
  const int color = Container.front().colorId;
  int sum = 0;
  for (const auto& w : Container) {
    if (w.colorId != color) break;
    sum += w.count;
  }
  return sum;
}

std::vector<Water> PipeModel::GetTopAllWaters() const {
  std::vector<Water> run;
  const int n = TopWaterCount();
  // The run is counted in units but read by layer index, which agrees while each layer is one
  // unit; the second bound keeps the index inside Container.
  for (int i = 0; i < n && i < WaterCount(); ++i) run.push_back(Container[i]);
  return run;
}

int PipeModel::GetBottomWaterCount() const {
  if (Container.empty()) return 0;
  const int color = Container.back().colorId;
  int sum = 0;
  for (auto it = Container.rbegin(); it != Container.rend(); ++it) {
    if (it->colorId != color) break;
    sum += it->count;
  }
  return sum;
}

// The result starts with the bottom layer, the reverse of Container's order.
std::vector<Water> PipeModel::GetBottomAllWaters() const {
  std::vector<Water> run;
  const int n = GetBottomWaterCount();
  for (int i = 0; i < n && i < WaterCount(); ++i) run.push_back(Container[Container.size() - 1 - i]);
  return run;
}

int PipeModel::WaterColorCount() const {
  std::vector<int> seen;
  for (const auto& w : Container)
    if (std::find(seen.begin(), seen.end(), w.colorId) == seen.end()) seen.push_back(w.colorId);
  return static_cast<int>(seen.size());
}

int PipeModel::GetTotalCount() const {
  int sum = 0;
  for (const auto& w : Container) sum += w.count;
  return sum;
}

// The pointer leads into Container, so adding or removing a layer can invalidate it.
const Water* PipeModel::GetWaterByStage(int stage) const {
  for (const auto& w : Container)
    if (w.stage == stage) return &w;
  return nullptr;
}

int PipeModel::GetColorIndex(int stage) const {
  const Water* w = GetWaterByStage(stage);
  return w ? w->colorId : -1;
}

// Layers are numbered from the top of four positions. With 3 layers and a top run of 1, the limit
// is 4 - 3 + 1 = 2, so goods on layers 1 and 2 are free and those on 3 and 4 are still buried.
bool PipeModel::IsUnlockGoods_CurLayer(int layer) const { return layer <= 4 - WaterCount() + TopWaterCount(); }

std::vector<int> PipeModel::GetShortBaseColors() const {
  if (!shortPipeData) return {};
  return {shortPipeData->colorIds.begin(), shortPipeData->colorIds.end()};
}

bool PipeModel::IsCanBeSelected() const {
  return ClothType <= 0 && BaseType <= 0 && PackageType <= 0 && LinkType <= 0 && curtainType <= 0 && scrollType <= 0;
}

// Unlike selection, this ignores BaseType and LinkType, so a pipe held only by a base or a link
// still counts as interactive.
bool PipeModel::IsCanInteractive() const {
  return ClothType <= 0 && PackageType <= 0 && curtainType <= 0 && scrollType <= 0;
}

// Reads the tempMarkData snapshot, not MarkData, so a layer just revealed still reports as hidden
// until UpdateTempMarkDatas runs. With maxVolume 4, stage 4 is slot 0 and stage 1 is slot 3.
bool PipeModel::CheckIsMark(int stage) const {
  if (board_->IsHideMask() || tempMarkData.empty() || tempMarkData.size() < Container.size()) return false;
  const int slot = maxVolume - stage;
  return slot >= 0 && slot < static_cast<int>(tempMarkData.size()) && tempMarkData[slot];
}

bool PipeModel::CheckCurPipeIsFull(const PipeModel* pipe) const {
  if (board_->host().IsDebugWinPourWaterOneTime()) return true;
  const GameMode mode = board_->host().gameMode();
  if (mode == GameMode::SpecialLevel_LimitedTime && PipeRow == 0) return false;
  if (pipe && pipe->IsShortPipe()) return false;
  if (IsBigPipeMode(mode)) {
    if (PipeType == EPipeType::Normal) return false;
    if (PipeType == EPipeType::Special && pipe && pipe->TopWaterCount() == pipe->maxVolume) return true;
    return board_->CheckChallengeModeWin();
  }
  if (!pipe || !pipe->HasWater()) return false;
  // A hidden layer still in the pipe blocks completion even when all its colours match, unless the
  // board has masks turned off.
  if (!board_->IsHideMask())
    for (bool flag : pipe->MarkData)
      if (flag) return false;
  return pipe->TopWaterCount() == pipe->maxVolume;
}

void PipeModel::AddContainData(const Water& water, bool isTop) {
  if (isTop) {
    Container.insert(Container.begin(), water);
  } else {
    Container.push_back(water);
  }
}

void PipeModel::DeleteContainsDataByIndex(bool isTop) {
  // An empty pipe is left alone, so a rollback that asks for more layers than there are simply
  // stops at empty.
  if (Container.empty()) return;
  if (isTop) {
    Container.erase(Container.begin());
  } else {
    Container.pop_back();
  }
}

void PipeModel::AddWatersToTop_UseRollBackProp(int colorId, int count, bool isTop) {
  status = PipeStatusEnum::BackWaterUping;
  // WaterCount is read afresh for each layer, so adding two on top of two layers gives them stages
  // 3 and 4.
  for (int i = 0; i < count; ++i) AddContainData(Water(colorId, WaterCount() + 1, 1), isTop);
}

void PipeModel::RemoveWatersFromTop_UseRollbackProp(int count, bool isTop) {
  for (int i = 0; i < count; ++i) DeleteContainsDataByIndex(isTop);
}

// Needs Container filled first, since the layer count decides which slots may be hidden. With
// maxVolume 4 and 3 layers, top is 1, so only flags on slots 2 and 3 are kept; the top layer
// always starts visible.
void PipeModel::InitMarkData(std::span<const int> pipeMarkData, bool forceMarkOn) {
  const int n = WaterCount();
  const int top = maxVolume - n;  // slot of the top layer
  if (pipeMarkData.empty()) {
    MarkData.assign(maxVolume, false);
  } else {
    MarkData.assign(pipeMarkData.size(), false);
    for (size_t k = 0; k < pipeMarkData.size(); ++k) {
      if (pipeMarkData[k] == 0) continue;
      const int slot = static_cast<int>(k);
      const char* why = slot >= maxVolume ? "past the capacity" : slot < top ? "an empty slot" : slot == top ? "the top layer" : nullptr;
      if (why) {
        engine::Debug::LogWarning(tx::Format("[PipeModel] {0}: hidden flag on slot {1} dropped ({2})", Name(), slot, why));
        continue;
      }
      MarkData[k] = true;
    }
  }
  if (forceMarkOn) {
    // Level data may list fewer slots than the capacity; the loop below would write past the end
    // without this.
    if (static_cast<int>(MarkData.size()) < maxVolume) MarkData.resize(maxVolume, false);
    for (int slot = std::max(top + 1, 0); slot < maxVolume; ++slot) MarkData[slot] = true;
  }
  tempMarkData = MarkData;
  for (auto& w : Container) {
    const int slot = maxVolume - w.stage;
    w.IsMark = slot >= 0 && slot < static_cast<int>(tempMarkData.size()) && tempMarkData[slot];
  }
}

// Reveals the hidden layers of the top run, from the top down. The first layer already visible
// ends the walk, so a hidden one of the same colour beneath it stays hidden.
void PipeModel::UpdateMarkDatas() {
  const int run = TopWaterCount();
  for (int i = 0; i < run && i < WaterCount(); ++i) {
    Water& w = Container[i];
    const int slot = maxVolume - w.stage;
    if (slot < 0 || slot >= static_cast<int>(MarkData.size())) continue;
    if (!MarkData[slot]) break;
    MarkData[slot] = false;
    w.IsMark = false;
  }
}

void PipeModel::UpdateTempMarkDatas() {
  if (!MarkData.empty() && !tempMarkData.empty()) tempMarkData = MarkData;
}

// A null pipeData gives a placed but empty pipe. Capacity 1 takes its colour from the board's
// short pipe data, and capacity 4 takes it from the level slots.
void PipeModel::InitNormalPipe(int id, engine::Vector2 localPos, const PipeData* pipeData, int currentMaxVolume) {
  ID = id;
  maxVolume = currentMaxVolume;
  pipeConfigData = pipeData ? std::optional<PipeData>(*pipeData) : std::nullopt;
  // The offset goes in before both positions are stored, so position_Origion includes it as well.
  if (IsShortPipe()) localPos.y -= board_->GetShortPipePositionOffset(*this, true);
  localPosition = engine::Vector3(localPos.x, localPos.y, 0);
  position_Origion = localPosition;
  Container.clear();
  if (!pipeData) return;

  std::vector<int> colors;
  if (currentMaxVolume == 1) {
    shortPipeData = board_->GetShortPipeData(id + 1);
    if (shortPipeData) {
      colors.push_back(shortPipeData->GetColorId());
      shortPipeBaseCount = shortPipeData->GetWaterCount();
      shortPipeBaseBroken = false;
    } else {
      engine::Debug::LogError(tx::Format("没有配置短瓶子 {0} 数据", id + 1));
    }
  } else if (currentMaxVolume == 4) {
    for (const auto& w : pipeData->waterDatas)
      if (w.type > 0) colors.push_back(w.type);
  }
  // Colours are listed top first, so stages count down: three colours get 3, 2, 1.
  int stage = static_cast<int>(colors.size());
  for (int c : colors) Container.emplace_back(c, stage--, 1);
}

void PipeModel::InitSpecialPipe(const Data::DailyChallengeLevelData& data) {
  PipeType = EPipeType::Special;
  specialColorId = data.specialColorId;
  maxVolume = data.maxValue;
  // Must come before the start value is checked, because std::clamp needs its lower bound to be no
  // greater than its upper one.
  if (maxVolume < 0) {
    engine::Debug::LogError(tx::Format("[PipeModel] big pipe maxValue {0} below 0, using 0", data.maxValue));
    maxVolume = 0;
  }
  int start = data.startValue;
  if (start < 0 || start > maxVolume) {
    engine::Debug::LogError(
        tx::Format("[PipeModel] big pipe startValue {0} outside 0..{1}, clamped", data.startValue, maxVolume));
    start = std::clamp(start, 0, maxVolume);
  }
  localPosition = engine::Vector3(data.specialPosition.x, data.specialPosition.y, 0);
  position_Origion = localPosition;
  Container.clear();
  for (int stage = start; stage >= 1; --stage) Container.emplace_back(data.specialColorId, stage, 1);
}

void PipeModel::SetCloth(int id) { ClothType = id; }

// ClothType doubles as the colour whose completion removes the cloth; 0 means no cloth.
void PipeModel::UpdateCloth(const CompletePipeData& completePipeData) {
  if (ClothType > 0 && completePipeData.colorID == ClothType) ClothDisappear();
}

void PipeModel::ClothDisappear() {
  ClothType = 0;  // free at once; the fall is only a show
  if (auto* view = board_->view()) view->OnClothFall(*this);
}

void PipeModel::TryUnLockBasePipe() {
  // The early return means the view hears of the unlock only once.
  if (BaseType <= 0) return;
  BaseType = 0;
  if (auto* view = board_->view()) view->OnBaseUnlock(*this);
}

void PipeModel::UnlockPackage() {
  PackageType = 0;
  if (auto* view = board_->view()) view->OnPackageUnlock(*this);
}

void PipeModel::SetLabel(const PipeLabelItemData& labelItemData) {
  LabelType = 1;
  labelData = labelItemData;
  if (auto* view = board_->view()) view->OnLabelSet(*this);
}

bool PipeModel::IsSameColorWithLabel(int colorId) const { return !labelData || colorId == labelData->colorId; }

void PipeModel::TryUnlockLabel(int colorId, int pipeID) {
  // The pipe's own completion does not open its label; another pipe must complete in the label's
  // colour.
  if (!labelData || LabelType != 1 || pipeID == ID || labelData->colorId != colorId) return;
  LabelType = 0;
  if (auto* view = board_->view()) view->OnLabelUnlock(*this);
}

bool PipeModel::SetCurtainKey(const PipeCurtainKeyData& curtainKeyData) {
  // Only the upper bound is checked here; PipeCurtainControl::Init has already turned away layers
  // below 1.
  if (curtainKeyData.waterLayer > 4) {
    engine::Debug::LogError(tx::Format("钥匙挂点 曾经配置错误 row{0}  pipeIndex{1}  waterLayer {2}", curtainKeyData.row,
                                       curtainKeyData.pipeIndex, curtainKeyData.waterLayer));
    return false;
  }
  curtainKeyControls.push_back(curtainKeyData);
  if (auto* view = board_->view()) view->OnCurtainKeySet(*this, curtainKeyData);
  return true;
}

bool PipeModel::SetMagicPotionKey(const MagicPotionKeyData* potionKeyData) {
  if (!potionKeyData) return false;
  const int layer = potionKeyData->waterLayer;
  if (layer < 1 || layer > 4) {
    engine::Debug::LogError(tx::Format("SetMagicPotionKey: waterLayer 越界 {0}", layer));
    return false;
  }
  // A curtain key placed first keeps its layer.
  for (const auto& key : curtainKeyControls)
    if (key.waterLayer == layer) return false;
  for (const auto& key : magicPotionKeyControls)
    if (key.waterLayer == layer) return false;
  // The view may refuse the key, so it is asked before the key is stored; without a view the key
  // is accepted.
  if (auto* view = board_->view(); view && !view->PlaceMagicPotionKey(*this, *potionKeyData)) return false;
  magicPotionKeyControls.push_back(*potionKeyData);
  return true;
}

void PipeModel::InitAndLoadGold_SpecialLevel(const std::vector<int>& drawnLayers) {
  pipeGoldControls.clear();
  if (!pipeConfigData) return;
  const auto& slots = pipeConfigData->waterDatas;
  for (size_t i = 0; i + 1 < slots.size(); ++i) {
    // A coin lies on the boundary between slots i and i + 1 and takes the 1-based number of the
    // lower one. Slots 0, 3, 3, 5 allow only layer 4: the first slot is empty and the two 3s
    // match.
    const int layer = static_cast<int>(i) + 2;
    if (slots[i].type <= 0 || slots[i + 1].type == slots[i].type) continue;
    if (std::find(drawnLayers.begin(), drawnLayers.end(), layer) == drawnLayers.end()) continue;
    PipeGoldData coin;
    coin.waterLayer = layer;
    pipeGoldControls.push_back(coin);
    if (auto* view = board_->view()) view->OnGoldPlaced(*this, coin);
  }
}

bool PipeModel::IsUnlockCurtainKey() const {
  for (const auto& key : curtainKeyControls)
    if (IsUnlockGoods_CurLayer(key.waterLayer)) return true;
  return false;
}

// Opens the curtain of each exposed key through the board and returns the key ids. The keys stay
// in the list, so a later call reports them again while their layers are exposed. The board call
// must not change this pipe's curtainKeyControls, as the loop is still walking it.
std::vector<int> PipeModel::TryUnlockCurtain() {
  std::vector<int> freed;
  for (const auto& key : curtainKeyControls) {
    if (!IsUnlockGoods_CurLayer(key.waterLayer)) continue;
    board_->UpdatePipeCurtainTypeByKeyId(key.keyId);
    freed.push_back(key.keyId);
  }
  return freed;
}

}  // namespace ScriptsCode::Pipe
