/*
 * Turns dates and times into fixed-width ISO text and back, and checks them against the calendar
 * and the day. Parsing runs in two stages: small readers advance a shared position and test only
 * the shape of the text, then CheckDate and CheckTime test the ranges. ReadWhole joins the readers
 * to the public parsers and insists that the whole trimmed text is used up. Both stages refuse a
 * value by throwing EDatabaseError.
 */
#include "platform/dataset/values/Calendar.h"

#include <string>

#include "platform/firebird/DatabaseError.h"
#include "platform/text/BlankText.h"

namespace vora {

namespace {

// A number in at least `width` characters, zeros after the sign, as printf's "%0*d" writes it.
std::string Padded(int value, int width) {
  // Widened before negating, since the smallest int has no positive counterpart. The sign counts
  // towards the width: -5 in width 4 gives "-005".
  const std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
  const std::size_t room = static_cast<std::size_t>(width) - (value < 0 ? 1 : 0);
  return (value < 0 ? "-" : "") + std::string(digits.size() < room ? room - digits.size() : 0, '0') + digits;
}

// So 2000 and 2024 are leap years, 1900 and 2023 are not.
bool LeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Reads exactly `count` digits at `at`.
bool Digits(const std::string& text, size_t& at, size_t count, int& out) {
  // The position moves only on success, while out may already hold a partial number on failure.
  if (at + count > text.size()) return false;
  out = 0;
  for (size_t k = 0; k < count; ++k) {
    const char c = text[at + k];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  at += count;
  return true;
}

// "YYYY-MM-DD" from `at`.
bool ReadDate(const std::string& text, size_t& at, TDate& d) {
  // Each bounds test must come before the text[at++] that follows it, and the && chain keeps that
  // order.
  return Digits(text, at, 4, d.year) && at < text.size() && text[at++] == '-' &&
         Digits(text, at, 2, d.month) && at < text.size() && text[at++] == '-' && Digits(text, at, 2, d.day);
}

// "HH:MM", "HH:MM:SS" or "HH:MM:SS.f" with one to four digits of the fraction,
// from `at`.
bool ReadTime(const std::string& text, size_t& at, TTime& t) {
  if (!Digits(text, at, 2, t.hour) || at >= text.size() || text[at++] != ':' ||
      !Digits(text, at, 2, t.minute))
    return false;
  if (at < text.size() && text[at] == ':') {
    ++at;
    if (!Digits(text, at, 2, t.second)) return false;
    if (at < text.size() && text[at] == '.') {
      ++at;
      int places = 0;
      // Counts in ten-thousandths, so ".5" is read as 5 and then scaled to 5000. The sum builds on
      // t.fraction, which must come in as zero. A fifth digit stays unread, which makes ReadWhole
      // refuse the text.
      for (; at < text.size() && places < 4 && text[at] >= '0' && text[at] <= '9'; ++at, ++places)
        t.fraction = t.fraction * 10 + (text[at] - '0');
      if (places == 0) return false;
      for (; places < 4; ++places) t.fraction *= 10;
    }
  }
  return true;
}

// A date, then a blank or a "T" and a time, or nothing more.
bool ReadTimeStamp(const std::string& text, size_t& at, TTimeStamp& ts) {
  if (!ReadDate(text, at, ts.date)) return false;
  // A date alone leaves the time as ReadWhole initialised it.
  if (at == text.size()) return true;
  return (text[at] == ' ' || text[at] == 'T') && ReadTime(text, ++at, ts.time);
}

[[noreturn]] void RefuseText(const std::string& text, const char* what) {
  throw EDatabaseError("'" + text + "' is not a valid " + what);
}

// The value the whole text holds, blanks around it aside, read by `read`; else the text is refused
// as no valid `what`.
template <typename Value>
Value ReadWhole(const std::string& text, const char* what,
                bool (*read)(const std::string& text, size_t& at, Value& value)) {
  const std::string iso = TrimBlanks(text);
  size_t at = 0;
  Value value{};
  // A successful read is not enough: "2024-02-29x" stops at position 10 of 11 and is refused. The
  // message quotes the text as given, blanks included.
  if (!read(iso, at, value) || at != iso.size()) RefuseText(text, what);
  return value;
}

}  // namespace

void CheckDate(const TDate& d) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month range is tested before kDays is indexed with it. 29 February passes in 2024 (28 + 1)
  // but not in 2023.
  const bool valid = d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
                     d.day <= kDays[d.month - 1] + (d.month == 2 && LeapYear(d.year) ? 1 : 0);
  if (!valid) throw EDatabaseError("'" + DateText(d) + "' is not a valid date");
}

void CheckTime(const TTime& t) {
  // The last moment accepted is 23:59:59.9999; hour 24 and second 60 are refused.
  const bool valid = t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 &&
                     t.second <= 59 && t.fraction >= 0 && t.fraction <= 9999;
  if (!valid) throw EDatabaseError("'" + TimeText(t) + "' is not a valid time");
}

std::string DateText(const TDate& d) {
  return Padded(d.year, 4) + "-" + Padded(d.month, 2) + "-" + Padded(d.day, 2);
}

std::string TimeText(const TTime& t) {
  return Padded(t.hour, 2) + ":" + Padded(t.minute, 2) + ":" + Padded(t.second, 2) + "." +
         Padded(t.fraction, 4);
}

std::string TimeStampText(const TTimeStamp& stamp) {
  return DateText(stamp.date) + " " + TimeText(stamp.time);
}

TDate ParseDate(const std::string& text) {
  const TDate d = ReadWhole(text, "date", &ReadDate);
  // "2024-02-30" has the right shape and gets this far, then fails here.
  CheckDate(d);
  return d;
}

TTime ParseTime(const std::string& text) {
  const TTime t = ReadWhole(text, "time", &ReadTime);
  CheckTime(t);
  return t;
}

TTimeStamp ParseTimeStamp(const std::string& text) {
  const TTimeStamp ts = ReadWhole(text, "timestamp", &ReadTimeStamp);
  // The date is checked first, so when both parts are out of range the error names the date.
  CheckDate(ts.date);
  CheckTime(ts.time);
  return ts;
}

}  // namespace vora
