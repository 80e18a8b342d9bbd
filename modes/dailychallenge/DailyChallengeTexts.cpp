/*
 * Turns a date into display text by asking the manager for the month's term, translating it and
 * appending the day or the year.
 */
#include "modes/dailychallenge/DailyChallengeTexts.h"

#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "modes/dailychallenge/DailyChallengeManager.h"

namespace Zelmo::DailyChallengeTexts {

std::string MonthName(int month) {
  const std::string term = DailyChallengeManager::Instance()->GetMonthName(month);
  // An empty term skips the translation and stays empty, which is what Join tests for to leave the
  // month out.
  return term.empty() ? std::string() : engine::Localization::Get(term);
}

namespace {

std::string Join(const std::string& month, int number) {
  return month.empty() ? std::to_string(number) : engine::Format("{0} {1}", month, number);
}

}  // namespace

std::string MonthAndDay(const engine::DateTime& date) { return Join(MonthName(date.Month()), date.Day()); }

std::string MonthAndYear(const engine::DateTime& date) { return Join(MonthName(date.Month()), date.Year()); }

}  // namespace Zelmo::DailyChallengeTexts
