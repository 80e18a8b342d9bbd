#pragma once
// The shop's sign-in ladder as saved ("ShopSignInLocalData"): when the next
// free step opens (the local midnight after the last sign-in, Unix seconds;
// 0 never or reset), the steps collected in this run of the ladder and the
// local midnight of the day the advertisement step was last used (0 never).
#include <cstdint>

#include "engine/text/Json.h"
#include "game/save/BaseStoreData.h"

namespace ScriptsCode {

struct ShopSignInLocalData : BaseStoreData {
  int64_t EtaNextSignInTime = 0;
  int CurSignInProgress = 0;
  int64_t AdUsedDate = 0;

  void Reset() {
    EtaNextSignInTime = 0;
    CurSignInProgress = 0;
    AdUsedDate = 0;
  }

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("EtaNextSignInTime", &ShopSignInLocalData::EtaNextSignInTime),
                           engine::json::F("CurSignInProgress", &ShopSignInLocalData::CurSignInProgress),
                           engine::json::F("AdUsedDate", &ShopSignInLocalData::AdUsedDate));
};

}  // namespace ScriptsCode
