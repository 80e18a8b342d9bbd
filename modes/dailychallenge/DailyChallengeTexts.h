#pragma once
// The challenge's dates as the player reads them: the translated month
// ("March"), the day ("March 5", only "5" before the month terms exist)
// and the calendar title ("March 2026").
#include <string>

#include "engine/core/DateTime.h"

namespace Zelmo::DailyChallengeTexts {

std::string MonthName(int month);
std::string MonthAndDay(const engine::DateTime& date);
std::string MonthAndYear(const engine::DateTime& date);

}  // namespace Zelmo::DailyChallengeTexts
