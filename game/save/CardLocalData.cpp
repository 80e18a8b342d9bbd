/*
 * Edits the record's id lists by linear search. Owned ids may repeat, one entry per copy, while an
 * unseen id is held once.
 */
#include "game/save/CardLocalData.h"

#include <algorithm>
#include <atomic>

namespace Card::Data {

// One counter serves all records in the process. The atomic step keeps numbers distinct across
// threads; relaxed order is enough because no other data is published through it. The first number
// is 1.
uint64_t CardLocalData::RecordSerial::Next() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

void CardLocalData::Reset() {
  OwnedCardIdList.clear();
  ReceivedThemeRewardIdList.clear();
  UnCheckCardIdList.clear();
  HasReceivedFinalReward = false;
  IsClickedExchangeRedDot = false;
  ExchangeTime = 0;
  ExchangeCount = 0;
}

bool CardLocalData::RemoveCard(int cardId) {
  auto it = std::find(OwnedCardIdList.begin(), OwnedCardIdList.end(), cardId);
  if (it == OwnedCardIdList.end()) return false;
  OwnedCardIdList.erase(it);
  return true;
}

void CardLocalData::AddNewCard(int cardId) {
  if (std::find(UnCheckCardIdList.begin(), UnCheckCardIdList.end(), cardId) == UnCheckCardIdList.end()) {
    UnCheckCardIdList.push_back(cardId);
  }
}

void CardLocalData::RemoveNewCard(int cardId) {
  UnCheckCardIdList.erase(std::remove(UnCheckCardIdList.begin(), UnCheckCardIdList.end(), cardId),
                          UnCheckCardIdList.end());
}

}  // namespace Card::Data
