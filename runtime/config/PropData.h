#pragma once
// A prop kind and a count: the unit of every reward list and of the prop
// store. The economy owns the counts; this record is only the data.
#include "engine/text/EnumTable.h"
#include "engine/text/Json.h"
#include "runtime/config/features/ECardPackageQuality.h"

namespace ScriptsCode {

enum class PropType {
  None = -1,
  RollBack = 0,
  Tap = 1,
  AddPipe = 2,
  Gold = 3,
  Power = 4,
  UnlimitPower = 5,
  NoAd = 6,
  CardPackage = 7,
};
ENGINE_ENUM_NAMES(PropType, {PropType::None, "None"}, {PropType::RollBack, "RollBack"}, {PropType::Tap, "Tap"},
                  {PropType::AddPipe, "AddPipe"}, {PropType::Gold, "Gold"}, {PropType::Power, "Power"},
                  {PropType::UnlimitPower, "UnlimitPower"}, {PropType::NoAd, "NoAd"},
                  {PropType::CardPackage, "CardPackage"})

struct PropData {
  PropType Type = PropType::None;
  int Count = 0;
  Card::Data::ECardPackageQuality CardPackageQuality = Card::Data::ECardPackageQuality::None;

  PropData() = default;
  PropData(PropType type, int count) : Type(type), Count(count) {}
  PropData(PropType type, Card::Data::ECardPackageQuality quality, int count)
      : Type(type), Count(count), CardPackageQuality(quality) {}

  bool operator==(const PropData&) const = default;

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("Type", &PropData::Type), engine::json::F("Count", &PropData::Count),
                           engine::json::F("CardPackageQuality", &PropData::CardPackageQuality));
};

}  // namespace ScriptsCode
