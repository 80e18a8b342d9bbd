// Goods on the layers besides curtain keys: coins in coin levels and potion
// keys in normal levels. The rules count them; the view flies them.
#include <algorithm>

#include "engine/core/Random.h"
#include "puzzle/model/BoardModel.h"
#include "puzzle/model/IBoardView.h"

namespace ScriptsCode::Pipe {

namespace {

// The list is taken by value, so the shuffle works on a copy of the caller's items. An n above the
// list's size draws all of them, and an n of zero or less draws none.
std::vector<int> DrawItems(std::vector<int> items, int n) {
  // A partial shuffle: the first n are the draw.
  const int count = std::min(n, static_cast<int>(items.size()));
  // Slot i swaps with a position drawn from i onwards, so slots already settled are not drawn
  // again and the draw holds no item twice.
  for (int i = 0; i < count; ++i) std::swap(items[static_cast<size_t>(i)],
                                            items[static_cast<size_t>(engine::Random::Range(i, static_cast<int>(items.size())))]);
  // A negative count must be raised to 0 first, since the cast to size_t would turn it into a huge
  // size.
  items.resize(static_cast<size_t>(std::max(0, count)));
  return items;
}

}  // namespace

void BoardModel::InitAndLoadGold_SpecialLevel(PipeModel& pipe) {
  if (host().gameMode() != GameMode::SpecialLevel_Gold || pipe.PipeType != EPipeType::Normal) return;
  if (!host().IsUseSpecialLevel_CurLevel(host().currentLevel())) return;
  const int n = host().GetProductGoldCount();
  if (n <= 0) return;
  // The two branches have different types, so the choice yields a temporary std::function, which
  // the const reference keeps alive until the method ends.
  const auto& draw = GetRandomItems ? GetRandomItems : DrawItems;
  pipe.InitAndLoadGold_SpecialLevel(draw({2, 3, 4}, n));
}

// Each exposed coin is erased as it is counted, so a later call for the same pipe cannot count it
// again. The tally is booked with or without a view.
void BoardModel::TryGainGold(PipeModel& pipe) {
  if (host().gameMode() != GameMode::SpecialLevel_Gold || pipe.pipeGoldControls.empty()) return;
  auto& coins = pipe.pipeGoldControls;
  for (auto it = coins.begin(); it != coins.end();) {
    if (!pipe.IsUnlockGoods_CurLayer(it->waterLayer)) {
      ++it;
      continue;
    }
    // The coin is copied because erase invalidates the iterator, and the view still needs the data
    // afterwards, including the amount booked for it.
    PipeGoldData coin = *it;
    coin.gainGoldCount = host().GetGoldRewardCount_SmallPipe();
    host().AddGainGold_SmallPipe(coin.gainGoldCount);
    it = coins.erase(it);
    if (view_) view_->PlayGoldFlight(pipe, coin);
  }
}

void BoardModel::TryUnlockMagicPotionKey(PipeModel& pipe, bool completed) {
  if (host().gameMode() != GameMode::Normal) return;
  auto& keys = pipe.magicPotionKeyControls;
  for (auto it = keys.begin(); it != keys.end();) {
    if (!completed && !pipe.IsUnlockGoods_CurLayer(it->waterLayer)) {
      ++it;
      continue;
    }
    const MagicPotionKeyData key = *it;
    // The host's count is read on both sides of the unlock, so the view can show each key's own
    // step, even when one call collects several.
    const int before = host().CurLevelUnlockedPotionCount();
    host().OnPotionKeyUnlocked();
    const int now = host().CurLevelUnlockedPotionCount();
    it = keys.erase(it);
    if (view_) view_->PlayPotionKeyCollect(pipe, key, before, now);
  }
}

}  // namespace ScriptsCode::Pipe
