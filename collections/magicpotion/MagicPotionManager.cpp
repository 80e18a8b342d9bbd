/*
 * Works on two kinds of state: the saved record with the period, round, recipe, keys and wall row,
 * and the manager's own fields with one level's key positions and freed keys.
 * GenerateMagicPotionKeyForLevel fills the fields, OnPotionKeyUnlocked counts, and the win moves
 * the count into the record. ProcessPotionRecipe spends keys and rewrites the record, from which
 * GetMagicPotionViewData rebuilds the window. A finished round only raises a flag; TryReset moves
 * on to the next. A new level must be reset before its keys are generated, because positions are
 * appended.
 */
#include "collections/magicpotion/MagicPotionManager.h"

#include <algorithm>
#include <limits>

#include "core/log/LogUtils.h"
#include "economy/PropManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/text/Format.h"
#include "game/save/StoreDataControl.h"
#include "game/state/GameManager.h"
#include "puzzle/model/BoardModel.h"
#include "puzzle/model/PipeModel.h"
#include "runtime/assets/GameResourceManager.h"
#include "runtime/config/FunctionOpenConfigs.h"
#include "services/analytics/LogServer.h"

namespace UI::Window::MagicPotion {

namespace {

using MagicPotionUI::MagicPotionAddData;
using MagicPotionUI::MagicPotionViewData;
using ScriptsCode::Pipe::MagicPotionKeyData;

constexpr int64_t kSecondsPerDay = 86400;

MagicPotionLocalData* Local() {
  // Looked up anew: the store may hand the run a new root record.
  const auto& root = ScriptsCode::StoreDataControl::Instance;
  return root && root->MagicPotionLocalData ? &*root->MagicPotionLocalData : nullptr;
}

const MagicPotionConfig* Config() {
  auto* resources = GameResourceManager::I();
  return resources && resources->GameCommonConfigs ? resources->GameCommonConfigs->MagicPotionConfig.get() : nullptr;
}

// Adds without passing the int range: the test panel adds any typed number.
int SaturatingAdd(int a, int b) {
  // Two ints always fit in 64 bits, so the sum is exact before the clamp: the largest int plus 1
  // stays the largest int.
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::vector<PotionData> EmptyRow(const PotionRecipeConfig& recipe) {
  return std::vector<PotionData>(recipe.PotionList().size());
}

}  // namespace

void MagicPotionManager::Init(const std::shared_ptr<ScriptsCode::StoreDataControl>& storeDataControl) {
  if (!storeDataControl) return;
  _isInit = true;
}

bool MagicPotionManager::IsFunctionOpen() const {
  auto* resources = GameResourceManager::I();
  auto* game = GameManager::Instance();
  if (!resources || !resources->GameCommonConfigs || !game) return false;
  return game->FinishedLevel() >= resources->GameCommonConfigs->functionOpenConfigs.MagicPotionOpenLevel;
}

bool MagicPotionManager::IsAvailable() const {
  const MagicPotionLocalData* local = Local();
  // The strict comparison also closes the feature while the open time lies ahead, which is how the
  // wait after a solved round works.
  return IsFunctionOpen() && local && local->ActivityOpenTime < engine::Clock::UnixSeconds();
}

int64_t MagicPotionManager::GetActivityEndTime() const {
  const MagicPotionLocalData* local = Local();
  const MagicPotionConfig* config = Config();
  if (!local || !config) return 0;
  return local->ActivityOpenTime + static_cast<int64_t>(config->Days()) * kSecondsPerDay;
}

void MagicPotionManager::TryReset() {
  MagicPotionLocalData* local = Local();
  const MagicPotionConfig* config = Config();
  if (!local || !config || !IsFunctionOpen()) return;
  const int64_t now = engine::Clock::UnixSeconds();
  // An open time of 0 marks a record whose first period has not begun. It returns after setting
  // round 0, or the step below would move straight on to the next round.
  if (local->ActivityOpenTime == 0) {
    local->ActivityOpenTime = now;
    local->PotionRoundIndex = 0;
    local->Reset();
    LogUtils::Log("MagicPotion: the first period starts");
    return;
  }
  // A solved round moves the open time by one full period from the old one, however early it was
  // solved. With 7 days and a round solved on day 3, the next opens on day 7 and IsAvailable() is
  // false until then.
  if (local->CanGetRoundFinalReward) {
    local->ActivityOpenTime += static_cast<int64_t>(config->Days()) * kSecondsPerDay;
    local->CanGetRoundFinalReward = false;
  } else {
    // Fractional days, so exactly 7.0 of 7 days still counts as running. An expired period
    // restarts from now and not from its old end, so a long absence moves on by just one round.
    const double days = static_cast<double>(now - local->ActivityOpenTime) / static_cast<double>(kSecondsPerDay);
    if (!(days > config->Days())) return;
    local->ActivityOpenTime = now;
  }
  const int rounds = static_cast<int>(config->RoundList().size());
  if (rounds == 0) {
    // Nothing to move on to: keep the round and what the player holds.
    engine::Debug::LogError(engine::Format("魔药{0}轮次的配置为null!", local->PotionRoundIndex));
    return;
  }
  // Wraps after the last round: with 3 rounds, index 2 gives (2 + 1) % 3 = 0. A negative saved
  // index is lifted to 0 first, since % could otherwise return a negative index.
  local->PotionRoundIndex = (std::max(local->PotionRoundIndex, 0) + 1) % rounds;
  local->Reset();
  LogUtils::Log("MagicPotion: a new round starts");
}

void MagicPotionManager::AddMagicPotion(int count) {
  MagicPotionLocalData* local = Local();
  if (!local) {
    engine::Debug::LogError("AddMagicPotion failed because localData is null!");
    return;
  }
  local->PotionCount = SaturatingAdd(local->PotionCount, count);
}

// --- keys in levels ---

int MagicPotionManager::RollPotionKeyTargetCount() const {
  const MagicPotionConfig* config = Config();
  if (!config) return 1;
  // The settings are weights and need not add up to 1, because the draw is scaled by their sum.
  // Weights 1, 2 and 1 give the limits 1, 3 and 4, so a random value of 0.5 makes r = 2 and the
  // result 2. Negative weights count as 0.
  const float c1 = std::max(0.0f, config->TargetValue1Probability());
  const float c2 = c1 + std::max(0.0f, config->TargetValue2Probability());
  const float c3 = c2 + std::max(0.0f, config->TargetValue3Probability());
  if (c3 <= 0) return 1;
  const float r = c3 * engine::Random::value();
  if (r < c1) return 1;
  if (r < c2) return 2;
  return 3;
}

void MagicPotionManager::GenerateMagicPotionKeyForLevel(ScriptsCode::Pipe::BoardModel& board) {
  auto* game = GameManager::Instance();
  if (!game || game->gameMode != ScriptsCode::Pipe::GameMode::Normal || !IsAvailable() || board.Pipes.empty()) return;
  const MagicPotionLocalData* local = Local();
  if (_hasGeneratedPotionKeyForCurLevel && _potionKeyGeneratedLevel == game->currentLevel) {
    RestorePotionKeyPositions(board);
    return;
  }
  // Marked before anything is placed, so a level that could take no key is not rolled again on a
  // restart either.
  _hasGeneratedPotionKeyForCurLevel = true;
  _potionKeyGeneratedLevel = game->currentLevel;

  // The target stays 3 until a level has been won with at least one freed key; after that it is
  // rolled.
  int target = 3;
  if (local && local->HasCompletedFirstPotionKeyLevel) {
    target = RollPotionKeyTargetCount();
  } else {
    engine::Debug::LogError("This is First Time");
  }

  auto freeLayers = [](const ScriptsCode::Pipe::PipeModel& pipe) {
    std::vector<int> layers;
    const int c = pipe.WaterCount();
    if (c <= 1) return layers;
    // The lowest layer follows the water: a count of 2 allows only layer 4, 3 allows 3 and 4, 4
    // allows 2 to 4, and 5 allows 1 to 4. Layers that already hold a curtain or potion key are
    // skipped.
    for (int layer = std::max(1, 6 - c); layer <= 4; ++layer) {
      auto onLayer = [layer](const auto& key) { return key.waterLayer == layer; };
      if (std::any_of(pipe.curtainKeyControls.begin(), pipe.curtainKeyControls.end(), onLayer)) continue;
      if (std::any_of(pipe.magicPotionKeyControls.begin(), pipe.magicPotionKeyControls.end(), onLayer)) continue;
      layers.push_back(layer);
    }
    return layers;
  };

  std::vector<int> candidates;
  for (size_t i = 0; i < board.Pipes.size(); ++i) {
    const auto* pipe = board.Pipes[i].get();
    if (!pipe || !pipe->IsCanBeSelected() || pipe->WaterCount() <= 1 || pipe->WaterColorCount() <= 1) continue;
    if (freeLayers(*pipe).empty()) continue;
    candidates.push_back(static_cast<int>(i));
  }

  int placed = 0;
  // Ends when the target is met or the pipes run out, so a crowded board may get fewer keys. Each
  // drawn pipe leaves the list whether or not it takes a key, which limits it to one new key and
  // makes the loop end.
  while (placed < target && !candidates.empty()) {
    const int drawn = engine::Random::Range(0, static_cast<int>(candidates.size()));
    const int index = candidates[static_cast<size_t>(drawn)];
    candidates.erase(candidates.begin() + drawn);
    auto* pipe = board.Pipes[static_cast<size_t>(index)].get();
    if (!pipe) continue;
    const std::vector<int> layers = freeLayers(*pipe);
    if (layers.empty()) continue;
    const int layer = layers[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(layers.size())))];
    const MagicPotionKeyData key{index, layer};
    // Only a key the pipe accepts is stored, as the stored list is what a restart replays.
    if (!pipe->SetMagicPotionKey(&key)) continue;
    _curLevelPotionKeyPositions.push_back(key);
    ++placed;
  }
}

// Relies on a restart building the pipes in the same order, since a key knows its pipe only by
// index. An index outside the board is logged and skipped, and the remaining keys are still
// placed.
void MagicPotionManager::RestorePotionKeyPositions(ScriptsCode::Pipe::BoardModel& board) {
  for (const auto& key : _curLevelPotionKeyPositions) {
    if (key.pipeIndex < 0 || key.pipeIndex >= static_cast<int>(board.Pipes.size())) {
      LogUtils::Log("MagicPotion: a stored key's pipe is gone");
      continue;
    }
    if (auto* pipe = board.Pipes[static_cast<size_t>(key.pipeIndex)].get()) pipe->SetMagicPotionKey(&key);
  }
}

void MagicPotionManager::OnPotionKeyUnlocked() { _curLevelUnlockedPotionCount = SaturatingAdd(_curLevelUnlockedPotionCount, 1); }

void MagicPotionManager::GetCurLevelCollectionPotionKeyOnWin() {
  if (_curLevelUnlockedPotionCount < 1) return;
  const int count = _curLevelUnlockedPotionCount;
  // Zeroed before the keys are paid, so a second call for the same win finds nothing to add.
  _curLevelUnlockedPotionCount = 0;
  AddMagicPotion(count);
  if (MagicPotionLocalData* local = Local()) local->HasCompletedFirstPotionKeyLevel = true;
}

// A restart drops only the freed count and keeps the positions, so GenerateMagicPotionKeyForLevel
// can put the same keys back. A fresh start drops both.
void MagicPotionManager::ResetPotionKeyWhenLevelStart(bool isRestart) {
  if (isRestart) {
    _curLevelUnlockedPotionCount = 0;
    return;
  }
  ClearPotionKeyPositions();
}

void MagicPotionManager::ClearPotionKeyPositions() {
  _curLevelPotionKeyPositions.clear();
  _hasGeneratedPotionKeyForCurLevel = false;
  _potionKeyGeneratedLevel = -1;
  _curLevelUnlockedPotionCount = 0;
}

// --- the window ---

const std::vector<PotionRecipeConfig>* MagicPotionManager::GetCurRoundAllRecipes(int roundIndex) const {
  const MagicPotionConfig* config = Config();
  if (!config || config->RoundList().empty()) {
    engine::Debug::LogError(engine::Format("魔药{0}轮次的配置为null!", roundIndex));
    return nullptr;
  }
  // A round the configuration no longer has is a missing round.
  if (roundIndex < 0 || roundIndex >= static_cast<int>(config->RoundList().size())) return nullptr;
  return &config->RoundList()[static_cast<size_t>(roundIndex)].recipeList;
}

const PotionRecipeConfig* MagicPotionManager::GetCurPotionRecipes(int roundIndex, int recipeIndex) const {
  const MagicPotionLocalData* local = Local();
  const auto* recipes = local ? GetCurRoundAllRecipes(local->PotionRoundIndex) : nullptr;
  if (!recipes || recipeIndex < 0 || recipeIndex >= static_cast<int>(recipes->size())) {
    engine::Debug::LogError(engine::Format("魔药{0}轮次, 配方index{1}的配置为null!", roundIndex, recipeIndex));
    return nullptr;
  }
  return &(*recipes)[static_cast<size_t>(recipeIndex)];
}

std::optional<ScriptsCode::PropData> MagicPotionManager::GetCurRoundLastReward() const {
  const MagicPotionLocalData* local = Local();
  if (!local) return std::nullopt;
  const auto* recipes = GetCurRoundAllRecipes(local->PotionRoundIndex);
  if (!recipes || recipes->empty()) {
    engine::Debug::LogError(engine::Format("GetCurRoundLastReward: 配置异常, curRound={0}", local->PotionRoundIndex));
    return std::nullopt;
  }
  const auto& reward = recipes->back().RecipeReward();
  if (reward.empty()) {
    engine::Debug::LogError(
        engine::Format("GetCurRoundLastReward: 最后一个配方的奖励配置为空, curRound={0}", local->PotionRoundIndex));
    return std::nullopt;
  }
  return reward.front();
}

std::vector<PotionData> MagicPotionManager::CreateShuffledPreparePotions(const PotionRecipeConfig& recipe,
                                                                         const std::vector<PotionData>& row) {
  std::vector<EPotionType> colours = recipe.PotionList();
  // Walks from the back so that an erase does not shift the slots still to be visited. With
  // colours A, B, C, D and slots 1 and 3 kept, D goes first, then B, and A, C remain to be
  // shuffled.
  for (size_t i = colours.size(); i-- > 0;) {
    if (i < row.size() && row[i].IsKeeped) colours.erase(colours.begin() + static_cast<std::ptrdiff_t>(i));
  }
  SeedShuffle(colours, SEED);
  std::vector<PotionData> batch;
  batch.reserve(colours.size());
  for (EPotionType colour : colours) batch.push_back({false, false, colour});
  return batch;
}

std::optional<MagicPotionViewData> MagicPotionManager::GetMagicPotionViewData() const {
  const MagicPotionLocalData* local = Local();
  if (!local) return std::nullopt;
  const auto* recipes = GetCurRoundAllRecipes(local->PotionRoundIndex);
  if (!recipes || recipes->empty()) {
    engine::Debug::LogError(engine::Format("GetViewData: 配置异常, curRound={0}", local->PotionRoundIndex));
    return std::nullopt;
  }
  const int index = local->PotionRecipeIndex;
  if (index < 0 || index >= static_cast<int>(recipes->size())) {
    engine::Debug::LogError(engine::Format("curReward: 异常, curRecipeIndex={0}", index));
    return std::nullopt;
  }
  const PotionRecipeConfig& recipe = (*recipes)[static_cast<size_t>(index)];
  // A copy, so dropping a mismatched row below changes only what the window gets and leaves the
  // saved record alone.
  std::vector<PotionData> row = local->LastOnTheWallPotionDataList;
  if (!row.empty() && row.size() != recipe.PotionList().size()) {
    // A row saved for another recipe shape: play it as a first attempt, or
    // every check of this recipe would be refused for its length.
    engine::Debug::LogError(engine::Format("GetViewData: 墙上瓶子数量与配方不符, saved={0}, recipe={1}", row.size(),
                                           recipe.PotionList().size()));
    row.clear();
  }
  if (row.empty()) row = EmptyRow(recipe);

  MagicPotionViewData data;
  data.TotalRecipeCount = static_cast<int>(recipes->size());
  data.CurRecipeProgress = index;
  data.PotionKey = local->PotionCount;
  data.IsLastReward = index == static_cast<int>(recipes->size()) - 1;
  data.CurRewardData = recipe.RecipeReward();
  // Must come before the row is moved into the result on the next line, or the kept bottles would
  // be read from a moved-from vector.
  data.PrepareBottles = CreateShuffledPreparePotions(recipe, row);
  data.LastOnTheWallBottles = std::move(row);
  data.RecipesHistoryDataList = local->WallHistoryDataList;  // a value copy: the window cannot touch the record
  return data;
}

// Refuses a colour that already broke in this same slot during the current recipe; the same colour
// stays allowed in other slots. If red broke in slot 2, red is refused there but still fits slot
// 1. A slot that cannot be compared ends the search and allows the bottle.
bool MagicPotionManager::CheckMagicPotionCanPlace(int slotIndex, EPotionType type) const {
  const MagicPotionLocalData* local = Local();
  if (!local || local->WallHistoryDataList.empty()) return true;
  for (const RecipesData& row : local->WallHistoryDataList) {
    if (slotIndex < 0 || static_cast<int>(row.PotionsDatas.size()) < slotIndex + 1) {
      engine::Debug::LogError(engine::Format("比较的Bottle的槽位索引越界, bottleIndex: {0}", slotIndex));
      return true;
    }
    const PotionData& entry = row.PotionsDatas[static_cast<size_t>(slotIndex)];
    if (entry.IsBreakOnTheWall && entry.PotionType == type) return false;
  }
  return true;
}

// Validates, spends the keys, compares the slots, then updates the record and addData together.
// None means that nothing was spent or saved; the other three results each follow a check that
// ran.
EMagicPotionUIBehavior MagicPotionManager::ProcessPotionRecipe(const std::vector<EPotionType>& list, int needCost,
                                                               MagicPotionAddData& addData) {
  addData = MagicPotionAddData();
  MagicPotionLocalData* local = Local();
  const auto* recipes = local ? GetCurRoundAllRecipes(local->PotionRoundIndex) : nullptr;
  const int index = local ? local->PotionRecipeIndex : 0;
  if (!local || !recipes || recipes->empty() || index < 0 || index >= static_cast<int>(recipes->size())) {
    engine::Debug::LogError(engine::Format("ProcessPotionRecipe: 配置异常, curRound={0}, curRecipeIndex={1}",
                                           local ? local->PotionRoundIndex : 0, index));
    return EMagicPotionUIBehavior::None;
  }
  const PotionRecipeConfig& recipe = (*recipes)[static_cast<size_t>(index)];
  const auto& answer = recipe.PotionList();
  // The length is checked before any key is spent: a refused check costs nothing.
  if (list.empty() || list.size() != answer.size()) {
    engine::Debug::LogError("ProcessPotionRecipe: 瓶子数量不匹配");
    return EMagicPotionUIBehavior::None;
  }
  engine::Debug::LogError(engine::Format("needCost: {0}", needCost));
  // Done in 64 bits so the subtraction cannot overflow. With 3 keys and a cost of 4 the result is
  // -1 and the check is refused; a cost equal to the stock passes and leaves 0.
  if (static_cast<int64_t>(local->PotionCount) - needCost < 0) {
    engine::Debug::LogError("leftPotionKey 异常");
    return EMagicPotionUIBehavior::None;
  }
  local->PotionCount -= needCost;

  std::vector<PotionData> result;
  bool right = true;
  // A right colour in the wrong slot earns nothing. For the answer A, B, C and the row A, C, B,
  // slot 0 is kept and slots 1 and 2 break.
  for (size_t i = 0; i < list.size(); ++i) {
    const bool kept = list[i] == answer[i];
    right = right && kept;
    result.push_back({!kept, kept, list[i]});
  }
  local->LastOnTheWallPotionDataList.clear();

  if (!right) {
    LogUtils::Log("ProcessPotionRecipe: 配方错误, 换一批新瓶子");
    addData.CurRewardData.reset();
    addData.IncreasedProgress = 0;
    addData.BottlesResult = result;
    // The wall row forgets the colour of a broken bottle, while the history below stores the full
    // result. CheckMagicPotionCanPlace needs those colours to refuse the same bottle in the same
    // slot.
    std::vector<PotionData> row;
    for (const PotionData& entry : result)
      row.push_back({entry.IsBreakOnTheWall, entry.IsKeeped, entry.IsKeeped ? entry.PotionType : EPotionType::None});
    local->LastOnTheWallPotionDataList = row;
    addData.LastOnTheWallBottles = row;
    addData.PrepareBottles = CreateShuffledPreparePotions(recipe, row);
    local->WallHistoryDataList.push_back({result});
    return EMagicPotionUIBehavior::NewBatchOfPotions;
  }

  const bool last = index == static_cast<int>(recipes->size()) - 1;
  if (!last) {
    const PotionRecipeConfig& next = (*recipes)[static_cast<size_t>(index) + 1];
    const std::vector<PotionData> empty = EmptyRow(next);
    // Sized for the next recipe, because GetMagicPotionViewData drops a saved row whose length
    // differs from its recipe's.
    local->LastOnTheWallPotionDataList.insert(local->LastOnTheWallPotionDataList.end(), empty.begin(), empty.end());
    addData.PrepareBottles = CreateShuffledPreparePotions(next, {});
  }
  // Tells whether the recipe that opens now is the round's last: with 5 recipes, solving index 3
  // gives 4 == 4, and solving index 4 gives 5 == 4, which is false.
  addData.IsNextRewardWasLast = index + 1 == static_cast<int>(recipes->size()) - 1;
  // These broken colours belong to the solved recipe; kept, they would block bottles that may be
  // right in the next one.
  local->WallHistoryDataList.clear();
  ScriptsCode::Manager::PropManager::Get().AddProps(recipe.RecipeReward(), ScriptsCode::GameEnum::EFromPlace::Potioncoin);
  ScriptsCode::LogServer::MagicPotionTrace(index + 1);
  if (last) {
    LogUtils::Log("ProcessPotionRecipe: 当前轮次所有配方已完成, Finished");
    // The recipe index stays on the last recipe. This flag is what makes TryReset open the next
    // round, and until that runs the record still names the solved one.
    local->CanGetRoundFinalReward = true;
    addData.NextRewardData = recipe.RecipeReward();
  } else {
    LogUtils::Log("ProcessPotionRecipe: 配方正确, 切换到下一个配方 Index = {0}");
    local->PotionRecipeIndex = index + 1;
    addData.NextRewardData = (*recipes)[static_cast<size_t>(index) + 1].RecipeReward();
  }
  addData.CurRewardData = recipe.RecipeReward();
  addData.IncreasedProgress = 1;
  addData.LastOnTheWallBottles = local->LastOnTheWallPotionDataList;
  addData.BottlesResult = result;
  return last ? EMagicPotionUIBehavior::Finished : EMagicPotionUIBehavior::NewRecipe;
}

std::vector<::MagicPotion::MPRewardNodeData> MagicPotionManager::GetAllRewardNodeData() const {
  using ::MagicPotion::EMPRewardNodePos;
  using ::MagicPotion::EMPRewardState;
  std::vector<::MagicPotion::MPRewardNodeData> nodes;
  const MagicPotionLocalData* local = Local();
  const auto* recipes = local ? GetCurRoundAllRecipes(local->PotionRoundIndex) : nullptr;
  if (!recipes || recipes->empty()) {
    engine::Debug::LogError(engine::Format("GetAllRewardNodeData: 配置异常, curRound={0}", local ? local->PotionRoundIndex : 0));
    return nodes;
  }
  const int n = static_cast<int>(recipes->size());
  for (int i = 0; i < n; ++i) {
    ::MagicPotion::MPRewardNodeData node;
    node.Level = i + 1;
    const auto& reward = (*recipes)[static_cast<size_t>(i)].RecipeReward();
    if (!reward.empty()) node.PropData = reward.front();
    // The saved recipe index splits the ladder: with 5 recipes and index 2, nodes 0 and 1 are
    // UNLOCK, node 2 is PRE_UNLOCK and nodes 3 and 4 are LOCK.
    node.State = i > local->PotionRecipeIndex   ? EMPRewardState::LOCK
                 : i < local->PotionRecipeIndex ? EMPRewardState::UNLOCK
                                                : EMPRewardState::PRE_UNLOCK;
    node.Pos = i == 0 ? EMPRewardNodePos::Bottom : EMPRewardNodePos::Middle;
    // Runs after the general rule to override it. A round with a single recipe has one node that
    // is Bottom and still the final reward.
    if (i == n - 1) {
      node.Pos = n == 1 ? EMPRewardNodePos::Bottom : EMPRewardNodePos::Top;
      node.IsFinnalReward = true;
    }
    nodes.push_back(node);
  }
  return nodes;
}

int MagicPotionManager::GetFirstLockNodeIndex() const {
  const MagicPotionLocalData* local = Local();
  // This is the recipe being played, the node marked PRE_UNLOCK; the first LOCK node comes right
  // after it.
  return local ? local->PotionRecipeIndex : 0;
}

bool MagicPotionManager::HaveRedDotToShow() const {
  const MagicPotionLocalData* local = Local();
  if (!local) return false;
  const auto* recipes = GetCurRoundAllRecipes(local->PotionRoundIndex);
  if (!recipes || recipes->empty()) {
    engine::Debug::LogError(engine::Format("HaveRedDotToShow: 配置异常, curRound={0}", local->PotionRoundIndex));
    return false;
  }
  const int index = local->PotionRecipeIndex;
  if (index < 0 || index >= static_cast<int>(recipes->size())) {
    engine::Debug::LogError(engine::Format("HaveRedDotToShow: 配方index异常, curRecipeIndex={0}", index));
    return false;
  }
  // Asks for one key per slot of the whole recipe, so 4 slots need 4 keys, whatever is already
  // kept on the wall.
  return local->PotionCount >= static_cast<int>((*recipes)[static_cast<size_t>(index)].PotionList().size());
}

bool MagicPotionManager::HaveGuide() const {
  const MagicPotionLocalData* local = Local();
  return local && local->PotionCount > 2 && IsAvailable() && !local->IsShowedGuide;
}

void MagicPotionManager::ShowGuided() {
  if (MagicPotionLocalData* local = Local()) local->IsShowedGuide = true;
}

}  // namespace UI::Window::MagicPotion
