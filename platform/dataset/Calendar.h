#pragma once
// The calendar and the clock: dates and times checked against them, their one
// text (ISO: "2024-02-29", "23:59:58.1234", "2024-02-29 23:59:58.1234") written
// and read, and the client library's encodings of them.
#include <cstdint>
#include <string>

#include "platform/dataset/Variant.h"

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

// The client library's encodings: days since 17 November 1858, and
// ten-thousandths of a second since midnight. A date that is not in the
// calendar or a time outside the day is refused with EDatabaseError.
int32_t EncodeDate(const TDate& date);
TDate DecodeDate(int32_t days);
uint32_t EncodeTime(const TTime& time);
TTime DecodeTime(uint32_t units);

}  // namespace vora
