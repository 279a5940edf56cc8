/*
 * Converts a Variant's value to the type a caller asks for, and dates and times to and from the
 * whole numbers of the client library. Each As method tries the alternatives it can convert in
 * turn, and throws EDatabaseError when none fits or the text does not parse. Exact numbers are an
 * int64 with a decimal scale of zero or less, so 12.34 is 1234 at scale -2. Doubles and typed text
 * both become exact numbers through ParseScaled, so both round alike. Dates and times are
 * range-checked after parsing and before encoding, but not when decoded.
 */
#include "platform/dataset/Variant.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/firebird/DatabaseError.h"

namespace vora {

namespace {

// Indexed by the exponent. 10^18 is the largest power of ten that an int64 holds.
constexpr int64_t kPowersOfTen[] = {1,
                                    10,
                                    100,
                                    1000,
                                    10000,
                                    100000,
                                    1000000,
                                    10000000,
                                    100000000,
                                    1000000000,
                                    10000000000,
                                    100000000000,
                                    1000000000000,
                                    10000000000000,
                                    100000000000000,
                                    1000000000000000,
                                    10000000000000000,
                                    100000000000000000,
                                    1000000000000000000};

// Callers pass a negated scale or a difference of scales; the check keeps both the table index and
// the result in range.
int64_t PowerOfTen(int exponent) {
  if (exponent < 0 || exponent > 18) throw EDatabaseError("Numeric scale out of range");
  return kPowersOfTen[exponent];
}

// The texts of the values that are not numbers, the same in every runtime's printf.
constexpr char kNaNText[] = "NaN";
// AsString writes these words and AsFloat reads them back, so both must use the same constants.
constexpr char kInfinityText[] = "Infinity";

// Being noreturn, it can end an As method in place of a return statement.
[[noreturn]] void CannotConvert(const char* to) {
  throw EDatabaseError(std::string("Could not convert variant to type ") + to);
}

// Changes the scale of an exact number, rounding half away from zero when digits are dropped.
TScaled Rescale(TScaled value, int scale) {
  if (scale == value.scale) return value;
  // A smaller scale means more decimal places: 5 at scale 0 becomes 500 at scale -2. The limits
  // are divided by the factor before the multiplication, because signed overflow would be
  // undefined.
  if (scale < value.scale) {
    const int64_t factor = PowerOfTen(value.scale - scale);
    if (value.unscaled > std::numeric_limits<int64_t>::max() / factor ||
        value.unscaled < std::numeric_limits<int64_t>::min() / factor)
      throw EDatabaseError("Numeric value out of range");
    return {value.unscaled * factor, scale};
  }
  const int64_t factor = PowerOfTen(scale - value.scale);
  int64_t quotient = value.unscaled / factor;
  const int64_t remainder = value.unscaled % factor;
  // The remainder is below 10^18, so doubling it cannot overflow. The sign comes from the value
  // and not from the quotient, which may be zero: -5 at scale -1 is -0.5, with quotient 0 and
  // remainder -5, and becomes -1.
  if (2 * (remainder < 0 ? -remainder : remainder) >= factor) quotient += value.unscaled < 0 ? -1 : 1;
  return {quotient, scale};
}

std::string ScaledText(TScaled v) {
  if (v.scale == 0) return std::to_string(v.unscaled);
  const bool negative = v.unscaled < 0;
  // Through unsigned to also render the smallest int64.
  uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(v.unscaled) : static_cast<uint64_t>(v.unscaled);
  std::string digits = std::to_string(magnitude);
  const size_t places = static_cast<size_t>(-v.scale);
  // Pads with zeros until one digit stands before the point: -5 at scale -2 has the digits "5",
  // padded to "005" and printed as "-0.05".
  if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
  digits.insert(digits.size() - places, 1, '.');
  return negative ? "-" + digits : digits;
}

// Parses "[-]digits[.digits]" at the given scale. Digits past the scale are dropped rounding half
// away from zero: the first dropped digit decides, 5 or more rounds the magnitude up. This is the
// one rounding rule of exact numbers; doubles come here through their decimal text. The magnitude
// is gathered unsigned, so that the smallest value of the type, which is one larger than the
// largest, reads back as it prints.
TScaled ParseScaled(const std::string& text, int scale) {
  const int places = -scale;
  PowerOfTen(places);  // a scale the numbers can hold
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  // The largest magnitude the sign allows: 2^63 for a negative number, 2^63 - 1 otherwise.
  const uint64_t limit =
      negative ? uint64_t{1} << 63 : static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  uint64_t magnitude = 0;
  int fraction_digits = 0;
  bool seen_point = false, seen_digit = false, round_up = false;
  auto append = [&](unsigned digit) {
    // Tests whether magnitude * 10 + digit would pass the limit without computing it, since the
    // unsigned product could wrap round unnoticed.
    if (magnitude > (limit - digit) / 10) throw EDatabaseError("Numeric value out of range");
    magnitude = magnitude * 10 + digit;
  };
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !seen_point) {
      seen_point = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    seen_digit = true;
    if (!seen_point) {
      append(static_cast<unsigned>(c - '0'));
    } else if (fraction_digits < places) {
      append(static_cast<unsigned>(c - '0'));
      ++fraction_digits;
    } else if (fraction_digits++ == places) {
      round_up = c >= '5';
    }
  }
  while (i < text.size() && text[i] == ' ') ++i;
  // Refuses text without digits and text with anything left over, such as "1e5" or a second point.
  if (!seen_digit || i != text.size()) throw EDatabaseError("'" + text + "' is not a valid number");
  // Fills up the missing places, so "1.5" at scale -2 becomes 150.
  for (; fraction_digits < places; ++fraction_digits) append(0);
  if (round_up) {
    // Rounding up can pass the limit even when every digit fitted.
    if (magnitude == limit) throw EDatabaseError("Numeric value out of range");
    ++magnitude;
  }
  // Subtracting in unsigned arithmetic lets a magnitude of 2^63 become the smallest int64, which
  // negating a signed value could not do.
  return {negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude), scale};
}

// The shortest decimal text of a finite double in plain positional notation: the fewest significant
// digits that read back as the same double. Built on the C library's correctly rounded printf and
// strtod rather than std::to_chars, whose floating-point tables would double the executable's size.
std::string ShortestDecimalText(double value) {
  char text[40];
  // Seventeen significant digits identify any double, so the last round's text reads back even if
  // no shorter one did.
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  // text is [-]d[.ddd]e<sign><exponent>; the separator is whatever the C locale prints.
  const char* p = text;
  std::string result;
  if (*p == '-') result += *p++;
  std::string significant(1, *p++);
  // With a single significant digit there is no separator and the exponent follows at once, as in
  // "5e+00".
  if (*p != 'e') ++p;
  while (std::isdigit(static_cast<unsigned char>(*p))) significant += *p++;
  const int exponent = std::atoi(p + 1);  // after the 'e'
  // Puts the point back by the exponent. 1500 is "1.5e+03", so "15" is padded to "1500"; 12.5 is
  // "1.25e+01", split after two digits; 0.0025 is "2.5e-03", which gets two zeros after the "0.".
  if (exponent >= 0) {
    if (significant.size() <= static_cast<size_t>(exponent) + 1) {
      result += significant + std::string(static_cast<size_t>(exponent) + 1 - significant.size(), '0');
    } else {
      result += significant.substr(0, static_cast<size_t>(exponent) + 1) + "." +
                significant.substr(static_cast<size_t>(exponent) + 1);
    }
  } else {
    result += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + significant;
  }
  return result;
}

// A double as an exact number: its shortest decimal text (the digits that print for it), read
// like a typed number. So 1.005 at two places gives 1.01, as the text "1.005" does, where scaling
// the binary value would give 1.00.
TScaled ScaledFromDouble(double value, int scale) {
  // Infinity and NaN print without digits or an exponent, which ShortestDecimalText needs to find.
  if (!std::isfinite(value)) throw EDatabaseError("Numeric value out of range");
  return ParseScaled(ShortestDecimalText(value), scale);
}

bool LeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

void CheckDate(const TDate& d) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is tested before it is used as an index into kDays.
  const bool valid = d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
                     d.day <= kDays[d.month - 1] + (d.month == 2 && LeapYear(d.year) ? 1 : 0);
  if (!valid) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    throw EDatabaseError(std::string("'") + text + "' is not a valid date");
  }
}

// The fraction counts ten-thousandths of a second. Neither hour 24 nor a leap second 60 is
// accepted.
void CheckTime(const TTime& t) {
  const bool valid = t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 &&
                     t.second <= 59 && t.fraction >= 0 && t.fraction <= 9999;
  if (!valid) {
    char text[64];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%04d", t.hour, t.minute, t.second, t.fraction);
    throw EDatabaseError(std::string("'") + text + "' is not a valid time");
  }
}

// Reads exactly `count` digits at `at`.
bool Digits(const std::string& text, size_t& at, size_t count, int& out) {
  // On failure the position stays where it was, though out may already have been overwritten.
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

std::string Trimmed(const std::string& text) {
  size_t first = 0, last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  return text.substr(first, last - first);
}

// "YYYY-MM-DD" from `at`.
bool ReadDate(const std::string& text, size_t& at, TDate& d) {
  // Checks the form only, so 2023-02-30 passes here and is refused by CheckDate. Text may follow
  // the date, so the caller has to compare the position with the end.
  return Digits(text, at, 4, d.year) && at < text.size() && text[at++] == '-' &&
         Digits(text, at, 2, d.month) && at < text.size() && text[at++] == '-' && Digits(text, at, 2, d.day);
}

// "HH:MM", "HH:MM:SS" or "HH:MM:SS.f" with one to four digits of the fraction, from `at`.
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
      // Digits are added to the fraction t already holds, so callers pass a fresh TTime. ".5" is
      // scaled up to 5000; a fifth digit is left unread, and the callers then refuse the text
      // because its end was not reached.
      for (; at < text.size() && places < 4 && text[at] >= '0' && text[at] <= '9'; ++at, ++places)
        t.fraction = t.fraction * 10 + (text[at] - '0');
      if (places == 0) return false;
      for (; places < 4; ++places) t.fraction *= 10;
    }
  }
  return true;
}

TDate ParseDate(const std::string& text) {
  const std::string iso = Trimmed(text);
  size_t at = 0;
  TDate d;
  if (!ReadDate(iso, at, d) || at != iso.size()) throw EDatabaseError("'" + text + "' is not a valid date");
  CheckDate(d);
  return d;
}

TTime ParseTime(const std::string& text) {
  const std::string iso = Trimmed(text);
  size_t at = 0;
  TTime t;
  if (!ReadTime(iso, at, t) || at != iso.size()) throw EDatabaseError("'" + text + "' is not a valid time");
  CheckTime(t);
  return t;
}

TTimeStamp ParseTimeStamp(const std::string& text) {
  const std::string iso = Trimmed(text);
  size_t at = 0;
  TTimeStamp ts;
  bool valid = ReadDate(iso, at, ts.date);
  // The time is optional. Once a separator follows the date, a complete time has to follow as
  // well.
  if (valid && at < iso.size()) valid = (iso[at] == ' ' || iso[at] == 'T') && ReadTime(iso, ++at, ts.time);
  if (!valid || at != iso.size()) throw EDatabaseError("'" + text + "' is not a valid timestamp");
  CheckDate(ts.date);
  CheckTime(ts.time);
  return ts;
}

std::string DateText(const TDate& d) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buffer;
}

std::string TimeText(const TTime& t) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d.%04d", t.hour, t.minute, t.second, t.fraction);
  return buffer;
}

}  // namespace

// Two NaNs count as equal, unlike in plain double comparison; otherwise an unchanged NaN would
// look like a change when an UPDATE is built. Values of different types are unequal even if they
// stand for the same number, since the variant compares its alternative first.
bool Variant::operator==(const Variant& other) const {
  const auto* mine = std::get_if<double>(&value_);
  const auto* theirs = std::get_if<double>(&other.value_);
  if (mine != nullptr && theirs != nullptr)
    return *mine == *theirs || (std::isnan(*mine) && std::isnan(*theirs));
  return value_ == other.value_;
}

// Fractions round half away from zero whatever the source: 2.5 gives 3 and -2.5 gives -3. NULL
// gives 0, and dates and times are refused.
int64_t Variant::AsInteger() const {
  if (const auto* v = std::get_if<int64_t>(&value_)) return *v;
  if (const auto* v = std::get_if<TScaled>(&value_)) return Rescale(*v, 0).unscaled;
  if (const auto* v = std::get_if<double>(&value_)) return ScaledFromDouble(*v, 0).unscaled;
  if (const auto* v = std::get_if<std::string>(&value_)) return ParseScaled(*v, 0).unscaled;
  if (const auto* v = std::get_if<bool>(&value_)) return *v ? 1 : 0;
  if (IsNull()) return 0;
  CannotConvert("Int64");
}

double Variant::AsFloat() const {
  if (const auto* v = std::get_if<double>(&value_)) return *v;
  if (const auto* v = std::get_if<int64_t>(&value_)) return static_cast<double>(*v);
  if (const auto* v = std::get_if<TScaled>(&value_))
    return static_cast<double>(v->unscaled) / static_cast<double>(PowerOfTen(-v->scale));
  if (const auto* v = std::get_if<std::string>(&value_)) {
    const std::string word = Trimmed(*v);
    if (word == kNaNText) return std::numeric_limits<double>::quiet_NaN();
    if (word == kInfinityText) return std::numeric_limits<double>::infinity();
    if (word == "-" + std::string(kInfinityText)) return -std::numeric_limits<double>::infinity();
    // std::stod throws for text that is no number or is out of range. The empty handler lets those
    // cases, and text with something left after the number such as "12abc", end in the same error
    // below.
    try {
      size_t used = 0;
      const double d = std::stod(*v, &used);
      if (used == v->size()) return d;
    } catch (const std::exception&) {
    }
    throw EDatabaseError("'" + *v + "' is not a valid floating point value");
  }
  if (IsNull()) return 0;
  CannotConvert("Double");
}

TScaled Variant::AsScaled(int scale) const {
  if (const auto* v = std::get_if<TScaled>(&value_)) return Rescale(*v, scale);
  // An integer is an exact number at scale 0, so at scale -2 the integer 5 becomes 500.
  if (const auto* v = std::get_if<int64_t>(&value_)) return Rescale({*v, 0}, scale);
  if (const auto* v = std::get_if<double>(&value_)) return ScaledFromDouble(*v, scale);
  if (const auto* v = std::get_if<std::string>(&value_)) return ParseScaled(*v, scale);
  if (IsNull()) return {0, scale};
  CannotConvert("BCD");
}

// One overload for each alternative, so a type added to the variant does not compile until its
// text is decided. NULL gives an empty string.
std::string Variant::AsString() const {
  struct Render {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(int64_t v) const { return std::to_string(v); }
    std::string operator()(const TScaled& v) const { return ScaledText(v); }
    std::string operator()(double v) const {
      if (std::isnan(v)) return kNaNText;
      if (std::isinf(v)) return v < 0 ? "-" + std::string(kInfinityText) : kInfinityText;
      char buffer[40];
      // Fifteen digits hide the noise of binary fractions: 0.1 + 0.2 prints as 0.3, where
      // ShortestDecimalText gives 0.30000000000000004.
      std::snprintf(buffer, sizeof buffer, "%.15g", v);
      return buffer;
    }
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(const TDate& v) const { return DateText(v); }
    std::string operator()(const TTime& v) const { return TimeText(v); }
    std::string operator()(const TTimeStamp& v) const { return DateText(v.date) + " " + TimeText(v.time); }
    std::string operator()(bool v) const { return v ? "True" : "False"; }
  };
  return std::visit(Render{}, value_);
}

// A timestamp loses its time of day. NULL has no date to stand for it, so it throws here and in
// AsTime and AsTimeStamp, while the numeric conversions give zero.
TDate Variant::AsDate() const {
  if (const auto* v = std::get_if<TDate>(&value_)) return *v;
  if (const auto* v = std::get_if<TTimeStamp>(&value_)) return v->date;
  if (const auto* v = std::get_if<std::string>(&value_)) return ParseDate(*v);
  CannotConvert("Date");
}

TTime Variant::AsTime() const {
  if (const auto* v = std::get_if<TTime>(&value_)) return *v;
  if (const auto* v = std::get_if<TTimeStamp>(&value_)) return v->time;
  if (const auto* v = std::get_if<std::string>(&value_)) return ParseTime(*v);
  CannotConvert("Time");
}

TTimeStamp Variant::AsTimeStamp() const {
  if (const auto* v = std::get_if<TTimeStamp>(&value_)) return *v;
  // A plain date gets a value-initialised time.
  if (const auto* v = std::get_if<TDate>(&value_)) return {*v, {}};
  if (const auto* v = std::get_if<std::string>(&value_)) return ParseTimeStamp(*v);
  CannotConvert("TimeStamp");
}

bool Variant::AsBoolean() const {
  if (const auto* v = std::get_if<bool>(&value_)) return *v;
  if (const auto* v = std::get_if<int64_t>(&value_)) return *v != 0;
  // Only the two words are accepted, in any case and with blanks around them; the text "1" is
  // refused although the integer 1 is true.
  if (const auto* v = std::get_if<std::string>(&value_)) {
    std::string word = Trimmed(*v);
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (word == "true") return true;
    if (word == "false") return false;
    throw EDatabaseError("'" + *v + "' is not a valid boolean value");
  }
  if (IsNull()) return false;
  CannotConvert("Boolean");
}

// Days from the civil calendar (proleptic Gregorian), shifted to the client library's epoch.
int32_t EncodeDate(const TDate& date) {
  CheckDate(date);
  // Years are counted from March, so that the leap day comes last and month lengths follow one
  // formula; January and February belong to the year before. 1970-01-01 has y 1969, era 4, yoe
  // 369, mp 10 and doy 306, so doe is 135080. Adding 4 * 146097 gives 719468, which is day 0 of
  // 1970, and the result is 40587.
  const int y = date.year - (date.month <= 2 ? 1 : 0);
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int mp = (date.month + 9) % 12;
  const int doy = (153 * mp + 2) / 5 + date.day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const int64_t days_since_1970 = static_cast<int64_t>(era) * 146097 + doe - 719468;
  return static_cast<int32_t>(days_since_1970 + 40587);  // 1858-11-17 is 40587 days before 1970-01-01
}

TDate DecodeDate(int32_t days) {
  // Undoes EncodeDate step by step: 40587 gives z 719468, era 4 and doe 135080, then yoe 369, doy
  // 306 and mp 10, which is 1970-01-01.
  const int64_t z = static_cast<int64_t>(days) - 40587 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = static_cast<int>(z - era * 146097);
  // Takes out the leap days before dividing by 365; the last term keeps the final day of a
  // 400-year era from falling into a 401st year.
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  const int day = doy - (153 * mp + 2) / 5 + 1;
  const int month = mp < 10 ? mp + 3 : mp - 9;
  const int year = static_cast<int>(yoe + era * 400) + (month <= 2 ? 1 : 0);
  return {year, month, day};
}

uint32_t EncodeTime(const TTime& time) {
  CheckTime(time);
  // Ten-thousandths of a second since midnight: 01:02:03.0004 is 3723 seconds and 4 units, so
  // 37230004. The largest valid time gives 863999999, which fits an int.
  return static_cast<uint32_t>(((time.hour * 60 + time.minute) * 60 + time.second) * 10000 + time.fraction);
}

TTime DecodeTime(uint32_t units) {
  const int fraction = static_cast<int>(units % 10000);
  const int seconds = static_cast<int>(units / 10000);
  // Splits the units up again: 37230004 leaves fraction 4 and 3723 seconds, which are 1 hour, 2
  // minutes and 3 seconds.
  return {seconds / 3600, seconds / 60 % 60, seconds % 60, fraction};
}

}  // namespace vora
