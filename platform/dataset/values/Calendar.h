#pragma once
// The calendar and the clock: dates and times checked against them, and their one
// text (ISO: "2024-02-29", "23:59:58.1234", "2024-02-29 23:59:58.1234") written
// and read. How they are stored is StoredValue's.
#include <string>

#include "platform/dataset/values/ValueTypes.h"

namespace vora {

std::string DateText(const TDate& date);
std::string TimeText(const TTime& time);
std::string TimeStampText(const TTimeStamp& stamp);
// ISO text, blanks around it allowed: "2024-02-29"; "23:59", "23:59:58" or
// "23:59:58.1234"; a date and a time joined by a blank or a "T", or a date
// alone. A value that is not in the calendar (30 February) or the day (hour 25)
// is refused with EDatabaseError.
TDate ParseDate(const std::string& text);
TTime ParseTime(const std::string& text);
TTimeStamp ParseTimeStamp(const std::string& text);

// A date that is not in the calendar, or a time outside the day, is refused with EDatabaseError.
void CheckDate(const TDate& date);
void CheckTime(const TTime& time);

}  // namespace vora
