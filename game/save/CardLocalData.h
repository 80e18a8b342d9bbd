#pragma once
// The saved card record: every copy owned, the paid themes, the unseen cards,
// the period's end and the day's swaps. Keys are the field names. The card
// collection (collections/card) keeps the counts and rules; this is the data.
#include <cstdint>
#include <vector>

#include "engine/text/Json.h"
#include "game/save/BaseStoreData.h"

namespace Card::Data {

struct CardLocalData : ScriptsCode::BaseStoreData {
  int64_t ActiveResetTime = 0;                 // end of the current period, Unix seconds; 0: not set yet
  std::vector<int> OwnedCardIdList;            // one entry per copy, in the order gained
  std::vector<int> ReceivedThemeRewardIdList;  // themes whose completion reward was paid
  std::vector<int> UnCheckCardIdList;          // unseen cards, no duplicates
  bool IsClickedExchangeRedDot = false;
  bool HasReceivedFinalReward = false;
  int ExchangeCount = 0;        // swaps since the last daily reset
  int64_t ExchangeTime = 0;     // Unix seconds of that reset
  int64_t LastCloudUpdateTime = 0;  // the cloud sync's stamp; only the sync writes it

  // Empties the lists and the marks; the period's end and the cloud stamp stay.
  void Reset();
  void AddCard(int cardId) { OwnedCardIdList.push_back(cardId); }
  // The first copy of that id; false when there is none.
  bool RemoveCard(int cardId);
  void AddNewCard(int cardId);
  void RemoveNewCard(int cardId);
  void AddReceivedThemeReward(int themeId) { ReceivedThemeRewardIdList.push_back(themeId); }

  // Which record this is: every construction and assignment gives a new one,
  // so a reader can tell that a record was replaced in place (the cloud merge
  // assigns a downloaded record over the saved one). Never written.
  uint64_t Serial() const { return serial_.value(); }

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("ActiveResetTime", &CardLocalData::ActiveResetTime),
      engine::json::F("OwnedCardIdList", &CardLocalData::OwnedCardIdList),
      engine::json::F("ReceivedThemeRewardIdList", &CardLocalData::ReceivedThemeRewardIdList),
      engine::json::F("UnCheckCardIdList", &CardLocalData::UnCheckCardIdList),
      engine::json::F("IsClickedExchangeRedDot", &CardLocalData::IsClickedExchangeRedDot),
      engine::json::F("HasReceivedFinalReward", &CardLocalData::HasReceivedFinalReward),
      engine::json::F("ExchangeCount", &CardLocalData::ExchangeCount),
      engine::json::F("ExchangeTime", &CardLocalData::ExchangeTime),
      engine::json::F("LastCloudUpdateTime", &CardLocalData::LastCloudUpdateTime));

private:
  // A new number on every construction and assignment, copies included.
  class RecordSerial {
  public:
    RecordSerial() : value_(Next()) {}
    RecordSerial(const RecordSerial&) : value_(Next()) {}
    RecordSerial& operator=(const RecordSerial&) {
      value_ = Next();
      return *this;
    }
    uint64_t value() const { return value_; }

  private:
    static uint64_t Next();
    uint64_t value_;
  };
  RecordSerial serial_;
};

}  // namespace Card::Data
