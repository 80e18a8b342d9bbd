#pragma once
// The only owner of the player's countable items: board props, coins, lives,
// unlimited-life time, the no-ads marker and card packs. Counts live in the
// save record (the prop store and two stamps of the user record); this class
// applies the life rules on top, reports income and use, and answers the
// HUD's tool checks. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/analytics/EFromPlace.h"
#include "engine/ui/Sprite.h"
#include "runtime/config/PropData.h"

struct GameConstConfigs;

namespace ScriptsCode {
struct StoreDataControl;
struct PropStoreData;
struct UserStoreData;
}  // namespace ScriptsCode

namespace ScriptsCode::Manager {

class PropManager {
public:
  static constexpr const char* kAtlas = "Atlas/Common_Atlas";

  // What the board, the undo stack and the card collection lend the store.
  // Installed by their owners when they start; an empty member means "not
  // there": checks refuse, tallies and draws are skipped.
  struct Links {
    std::function<bool()> CheckCanUseTool;
    std::function<void()> TryCancelSelectedPipe;
    std::function<void(PropType, int)> UpdateUsePropData;
    std::function<bool()> IsMaxAddPipeCount;
    std::function<void(int)> AddNewPiecePipe;
    std::function<int()> MoveStackCount;
    std::function<bool()> CanPopMove;
    std::function<void()> PopMove;
    std::function<void(Card::Data::ECardPackageQuality, int)> DrawnMultiPack;
  };
  static void SetLinks(Links links);
  static Links& GetLinks();

  // GameManager's store, or a shared one before the start-up has made it
  // (the store keeps no state of its own, so both act the same).
  static PropManager& Get();

  // Keeps nothing beyond what later reads look up anew; the argument is unused.
  void Initialize(const std::shared_ptr<StoreDataControl>& storeDataControl);

  // Looked up on every access, so a replaced record is picked up at once.
  // Null (logged) when the save record is missing.
  PropStoreData* propStoreData() const;
  UserStoreData* userStoreData() const;

  PropData* GetPropData(PropType type);
  int GetPropCount(PropType type);
  int GetDefaultCount(PropType type) const;

  void AddProps(const std::vector<PropData>& props, GameEnum::EFromPlace place);
  void AddProp(PropType type, int count, GameEnum::EFromPlace place);
  void AddCardPackage(Card::Data::ECardPackageQuality quality, int count);

  void UseProp(PropType type, int count);
  int GetActualUseCount(PropType type, int count);
  int GetPowerConsumeCount(int count);
  void ConsumeProp(PropType type, int curCount, int consumeCount);
  void ReportPropUsed(PropType type);

  // Overwrites a count (cloud merge); posts nothing.
  void UpdatePropCount(PropType type, int count);
  void SetData(const PropStoreData& data);

  static bool IsGameProp(PropType type);
  void CheckPowerRecovery(PropData& power);

  engine::SpritePtr GetPropSprite(const PropData& data) const;
  std::string GetPropCountText(const PropData& data, const std::string& prefix) const;

  bool TryUseProp_RollBack();
  bool TryAddPipe();
  bool TryUseTapProp();
  void PerformUndoOperation();

  // The most a count of this type may hold (lives: the maximum).
  int MaxCountOf(PropType type) const;

private:
  const ::GameConstConfigs& Consts() const;
  static int64_t NowTicks();
};

}  // namespace ScriptsCode::Manager
