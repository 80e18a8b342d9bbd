#pragma once
// The endless gift chain's rules: seven visible slots taken from the
// configured gifts, which repeat without end; only the first can be claimed
// (free, or after a rewarded advertisement), then the chain moves up by one
// and a locked gift joins the end. A season of DurationDay days restarts the
// chain from the top. Made once in the launch's third group, alive for the run.
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/config/PropData.h"
#include "runtime/config/features/EndlessGiftConfig.h"

namespace ScriptsCode {
struct StoreDataControl;
}

namespace Zelmo {

struct EndlessGiftLocalData;

enum class EEndlessGiftItemState { None = -1, Lock = 0, Unlock = 1 };

// One slot of the chain as the window shows it.
struct EndlessGiftItemData {
  EEndlessGiftItemType GType = EEndlessGiftItemType::None;
  EEndlessRewardType RewardType = EEndlessRewardType::None;
  std::vector<ScriptsCode::PropData> RewardData;
  EEndlessGiftItemState State = EEndlessGiftItemState::None;
  bool IsShowRedDot = false;
  int Id = 0;

  // The rewards are copied with it.
  std::shared_ptr<EndlessGiftItemData> Clone() const { return std::make_shared<EndlessGiftItemData>(*this); }
};

class EndlessGiftManager {
public:
  using ItemList = std::vector<std::shared_ptr<EndlessGiftItemData>>;
  static constexpr int GIFT_TOTAL_COUNT = 7;

  // The saved record and the hub's configuration.
  void Init(const std::shared_ptr<ScriptsCode::StoreDataControl>& storeDataControl);
  // Tests: another configuration (none closes the feature).
  void Init(const std::shared_ptr<ScriptsCode::StoreDataControl>& storeDataControl,
            std::shared_ptr<const EndlessGiftConfig> config);

  bool IsFunctionOpen() const;
  // The season's end has passed (0, no season yet, counts as past).
  bool IsActivityOutOfTime() const;
  // Unix seconds of the season's end; 0 without a record.
  int64_t GetActiveEndTime() const;
  // A new season from the top of the list; refused before the open level,
  // without a record or gifts, and while the window is open.
  void ResetGiftLocalData();
  // The runtime slots, starting a season or making them when needed.
  const ItemList& GetAllEndlessGiftItemData();
  // Claims the first gift: at once when free, after an advertisement else.
  void TryGetGift();
  bool IsShowRedDot() const;

  // The configured gift at index, or null (logged).
  const EndlessGiftItemConfig* GetGiftItemConfigByIndex(int index) const;
  void UpdateLocalGiftList();
  void UpdateGiftItemData();
  void MakingGiftItemData();

  const EndlessGiftConfig* config() const { return _config.get(); }
  EndlessGiftLocalData* localData() const;
  const std::shared_ptr<EndlessGiftItemData>& curProcessGiftData() const { return _curProcessGiftData; }

  // The window animates a claim: a second press waits.
  bool DoingAni = false;
  // The window is open: no new season starts under it.
  bool IsVisitingUI = false;

private:
  void StartSeason();
  int GiftCount() const { return _config ? static_cast<int>(_config->GiftList.size()) : 0; }
  std::shared_ptr<EndlessGiftItemData> MakeItem(const EndlessGiftItemConfig& config, bool first) const;
  void OnGetGiftSuccess(const std::shared_ptr<EndlessGiftItemData>& gift);

  std::shared_ptr<ScriptsCode::StoreDataControl> _root;
  std::shared_ptr<const EndlessGiftConfig> _config;
  ItemList _itemDataList;
  std::shared_ptr<EndlessGiftItemData> _curProcessGiftData;
  bool _isRedDotConsumed = false;
  bool _isInit = false;
  // A late advertisement result finds the manager gone through this.
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Zelmo
