#pragma once
// The values a field holds besides numbers and bytes: a date, a time of day, a timestamp, and an
// exact decimal number (NUMERIC and DECIMAL). Plain data, compared member by member; the calendar,
// their text and their stored form are elsewhere (Calendar.h, Decimal.h, StoredValue.h).
#include <compare>
#include <cstdint>

namespace vora {

struct TDate {
  int year = 1;
  int month = 1;
  int day = 1;
  auto operator<=>(const TDate&) const = default;
};

struct TTime {
  int hour = 0;
  int minute = 0;
  int second = 0;
  int fraction = 0;  // ten-thousandths of a second
  auto operator<=>(const TTime&) const = default;
};

struct TTimeStamp {
  TDate date;
  TTime time;
  auto operator<=>(const TTimeStamp&) const = default;
};

// unscaled × 10^scale, scale ≤ 0 (NUMERIC and DECIMAL columns).
struct TScaled {
  int64_t unscaled = 0;
  int scale = 0;
  bool operator==(const TScaled&) const = default;
};

}  // namespace vora
