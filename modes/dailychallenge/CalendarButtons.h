#pragma once
// Which of the calendar's four bottom buttons a chosen day shows: today is
// played at once, a later day is locked, an earlier day is played after an
// advertisement while today's allowance lasts and is marked spent after.
// Days compare as calendar dates, never by the time of day.
#include "engine/core/DateTime.h"

namespace Zelmo {

enum class ECalendarButton { Play, Locked, PastDayByAd, PastDaySpent };

inline ECalendarButton CalendarButtonFor(const engine::DateTime& day, const engine::DateTime& now,
                                         bool pastDayAllowed) {
  const engine::DateTime date = day.Date();
  const engine::DateTime today = now.Date();
  if (date == today) return ECalendarButton::Play;
  if (date > today) return ECalendarButton::Locked;
  return pastDayAllowed ? ECalendarButton::PastDayByAd : ECalendarButton::PastDaySpent;
}

}  // namespace Zelmo
