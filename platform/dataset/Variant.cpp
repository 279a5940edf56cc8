#include "platform/dataset/Variant.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/firebird/DatabaseError.h"

namespace vora {

namespace {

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

int64_t PowerOfTen(int exponent) {
  if (exponent < 0 || exponent > 18) throw EDatabaseError("Numeric scale out of range");
  return kPowersOfTen[exponent];
}

[[noreturn]] void CannotConvert(const char* to) {
  throw EDatabaseError(std::string("Could not convert variant to type ") + to);
}

// Changes the scale of an exact number, rounding half away from zero when digits are dropped.
TScaled Rescale(TScaled value, int scale) {
  if (scale == value.scale) return value;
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
  if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
  digits.insert(digits.size() - places, 1, '.');
  return negative ? "-" + digits : digits;
}

// Parses "[-]digits[.digits]" at the given scale.
TScaled ParseScaled(const std::string& text, int scale) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t unscaled = 0;
  int fraction_digits = 0;
  bool seen_point = false, seen_digit = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !seen_point) {
      seen_point = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    seen_digit = true;
    if (seen_point) ++fraction_digits;
    if (unscaled > (std::numeric_limits<int64_t>::max() - 9) / 10)
      throw EDatabaseError("Numeric value out of range");
    unscaled = unscaled * 10 + (c - '0');
  }
  while (i < text.size() && text[i] == ' ') ++i;
  if (!seen_digit || i != text.size()) throw EDatabaseError("'" + text + "' is not a valid number");
  return Rescale({negative ? -unscaled : unscaled, -fraction_digits}, scale);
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

int64_t Variant::AsInteger() const {
  if (const auto* v = std::get_if<int64_t>(&value_)) return *v;
  if (const auto* v = std::get_if<TScaled>(&value_)) return Rescale(*v, 0).unscaled;
  if (const auto* v = std::get_if<double>(&value_)) {
    if (!(std::fabs(*v) < 9.2e18)) CannotConvert("Int64");
    return std::llround(*v);
  }
  if (const auto* v = std::get_if<std::string>(&value_)) return ParseScaled(*v, 0).unscaled;
  if (IsNull()) return 0;
  CannotConvert("Int64");
}

double Variant::AsFloat() const {
  if (const auto* v = std::get_if<double>(&value_)) return *v;
  if (const auto* v = std::get_if<int64_t>(&value_)) return static_cast<double>(*v);
  if (const auto* v = std::get_if<TScaled>(&value_))
    return static_cast<double>(v->unscaled) / static_cast<double>(PowerOfTen(-v->scale));
  if (const auto* v = std::get_if<std::string>(&value_)) {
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
  if (const auto* v = std::get_if<int64_t>(&value_)) return Rescale({*v, 0}, scale);
  if (const auto* v = std::get_if<double>(&value_)) {
    const double scaled = *v * static_cast<double>(PowerOfTen(-scale));
    if (!(std::fabs(scaled) < 9.2e18)) throw EDatabaseError("Numeric value out of range");
    return {std::llround(scaled), scale};
  }
  if (const auto* v = std::get_if<std::string>(&value_)) return ParseScaled(*v, scale);
  if (IsNull()) return {0, scale};
  CannotConvert("BCD");
}

std::string Variant::AsString() const {
  struct Render {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(int64_t v) const { return std::to_string(v); }
    std::string operator()(const TScaled& v) const { return ScaledText(v); }
    std::string operator()(double v) const {
      char buffer[40];
      std::snprintf(buffer, sizeof buffer, "%.15g", v);
      return buffer;
    }
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(const TDate& v) const { return DateText(v); }
    std::string operator()(const TTime& v) const { return TimeText(v); }
    std::string operator()(const TTimeStamp& v) const { return DateText(v.date) + " " + TimeText(v.time); }
  };
  return std::visit(Render{}, value_);
}

TDate Variant::AsDate() const {
  if (const auto* v = std::get_if<TDate>(&value_)) return *v;
  if (const auto* v = std::get_if<TTimeStamp>(&value_)) return v->date;
  CannotConvert("Date");
}

TTime Variant::AsTime() const {
  if (const auto* v = std::get_if<TTime>(&value_)) return *v;
  if (const auto* v = std::get_if<TTimeStamp>(&value_)) return v->time;
  CannotConvert("Time");
}

TTimeStamp Variant::AsTimeStamp() const {
  if (const auto* v = std::get_if<TTimeStamp>(&value_)) return *v;
  if (const auto* v = std::get_if<TDate>(&value_)) return {*v, {}};
  CannotConvert("TimeStamp");
}

// Days from the civil calendar (proleptic Gregorian), shifted to the client library's epoch.
int32_t EncodeDate(const TDate& date) {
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
  const int64_t z = static_cast<int64_t>(days) - 40587 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = static_cast<int>(z - era * 146097);
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  const int day = doy - (153 * mp + 2) / 5 + 1;
  const int month = mp < 10 ? mp + 3 : mp - 9;
  const int year = static_cast<int>(yoe + era * 400) + (month <= 2 ? 1 : 0);
  return {year, month, day};
}

uint32_t EncodeTime(const TTime& time) {
  return static_cast<uint32_t>(((time.hour * 60 + time.minute) * 60 + time.second) * 10000 + time.fraction);
}

TTime DecodeTime(uint32_t units) {
  const int fraction = static_cast<int>(units % 10000);
  const int seconds = static_cast<int>(units / 10000);
  return {seconds / 3600, seconds / 60 % 60, seconds % 60, fraction};
}

}  // namespace vora
