/*
 * Converts the single value a Variant holds into the type a caller asks for, and compares two such
 * values. Each conversion tests the kinds it accepts in turn, hands back a value already of the
 * wanted kind unchanged, and passes texts, scaled numbers and rounding to the calendar, decimal
 * and floating-text helpers. A kind no test accepts ends in an EDatabaseError naming the target.
 * Null reads as zero, false or an empty text, but has no date, time or timestamp. Nothing here
 * changes the stored value.
 */
#include "platform/dataset/values/Variant.h"

#include <cmath>
#include <optional>

#include "platform/dataset/values/Calendar.h"
#include "platform/dataset/values/Decimal.h"
#include "platform/dataset/values/FloatingText.h"
#include "platform/firebird/DatabaseError.h"
#include "platform/text/BlankText.h"
#include "platform/text/SameName.h"

namespace vora {

namespace {

// Being noreturn lets the conversions below end in this call with no return value after it.
[[noreturn]] void CannotConvert(const char* to) {
  throw EDatabaseError(std::string("Could not convert variant to type ") + to);
}

// A double or a float, as a double (which holds every float exactly); nothing for other kinds.
std::optional<double> Floating(const Variant::Storage& value) {
  if (const auto* v = std::get_if<double>(&value)) return *v;
  if (const auto* v = std::get_if<float>(&value)) return *v;
  return std::nullopt;
}

// Past this magnitude a double rounds to a float's infinity: the largest float and half its last place.
constexpr double kBeyondSingle = 0x1.ffffffp+127;

}  // namespace

// Only double and float are matched across kinds: an integer 1 differs from a double 1.0, and a
// scaled {10, -1} from {1, 0}, though the numbers are equal. A float 0.1 also differs from a
// double 0.1, since widening keeps the float's own rounding.
bool Variant::operator==(const Variant& other) const {
  const std::optional<double> mine = Floating(value_);
  const std::optional<double> theirs = Floating(other.value_);
  if (mine && theirs) return *mine == *theirs || (std::isnan(*mine) && std::isnan(*theirs));
  // Two nulls are equal here; values of different kinds never are.
  return value_ == other.value_;
}

int64_t Variant::AsInteger() const {
  if (const auto* v = std::get_if<int64_t>(&value_)) return *v;
  if (const auto* v = std::get_if<TScaled>(&value_)) return Rescale(*v, 0).unscaled;
  if (const auto* v = std::get_if<double>(&value_)) return ScaledFromDouble(*v, 0).unscaled;
  if (const auto* v = std::get_if<float>(&value_)) return ScaledFromSingle(*v, 0).unscaled;
  if (const auto* v = std::get_if<std::string>(&value_)) return ParseScaled(*v, 0).unscaled;
  // The other numeric conversions refuse a truth value; this one alone takes it.
  if (const auto* v = std::get_if<bool>(&value_)) return *v ? 1 : 0;
  if (IsNull()) return 0;
  CannotConvert("Int64");
}

double Variant::AsFloat() const {
  if (const auto* v = std::get_if<double>(&value_)) return *v;
  if (const auto* v = std::get_if<float>(&value_)) return *v;
  // Beyond 2^53 not every integer has a double: 9007199254740993 becomes 9007199254740992.
  if (const auto* v = std::get_if<int64_t>(&value_)) return static_cast<double>(*v);
  if (const auto* v = std::get_if<TScaled>(&value_)) return DoubleFromScaled(*v);
  if (const auto* v = std::get_if<std::string>(&value_)) return ParseDouble(*v);
  if (IsNull()) return 0;
  CannotConvert("Double");
}

float Variant::AsSingle() const {
  if (const auto* v = std::get_if<float>(&value_)) return *v;
  if (const auto* v = std::get_if<double>(&value_)) {
    // The limit itself is refused, as that tie rounds to infinity. An infinity passes as it is,
    // and so does a NaN, for which the comparison is false.
    if (std::fabs(*v) >= kBeyondSingle && !std::isinf(*v))
      throw EDatabaseError(DoubleText(*v) + " is out of the range of a single-precision value");
    return static_cast<float>(*v);
  }
  // Needs no range check, as every int64_t lies well within a float's range; only precision is
  // lost, 16777217 giving 16777216.
  if (const auto* v = std::get_if<int64_t>(&value_)) return static_cast<float>(*v);
  if (const auto* v = std::get_if<TScaled>(&value_)) return SingleFromScaled(*v);
  if (const auto* v = std::get_if<std::string>(&value_)) return ParseSingle(*v);
  if (IsNull()) return 0;
  CannotConvert("Single");
}

TScaled Variant::AsScaled(int scale) const {
  if (const auto* v = std::get_if<TScaled>(&value_)) return Rescale(*v, scale);
  // An integer is a scaled number of scale 0, so 12 asked for at scale -2 is 1200 hundredths.
  if (const auto* v = std::get_if<int64_t>(&value_)) return Rescale({*v, 0}, scale);
  if (const auto* v = std::get_if<double>(&value_)) return ScaledFromDouble(*v, scale);
  if (const auto* v = std::get_if<float>(&value_)) return ScaledFromSingle(*v, scale);
  if (const auto* v = std::get_if<std::string>(&value_)) return ParseScaled(*v, scale);
  // Zero still carries the requested scale, as a converted number would.
  if (IsNull()) return {0, scale};
  CannotConvert("BCD");
}

std::string Variant::AsString() const {
  struct Render {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(int64_t v) const { return std::to_string(v); }
    std::string operator()(const TScaled& v) const { return ScaledText(v); }
    std::string operator()(double v) const { return DoubleText(v); }
    std::string operator()(float v) const { return SingleText(v); }
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(const TDate& v) const { return DateText(v); }
    std::string operator()(const TTime& v) const { return TimeText(v); }
    std::string operator()(const TTimeStamp& v) const { return TimeStampText(v); }
    // Without its own overload a bool would convert equally well to int64_t, double or float, and
    // the visit would not compile.
    std::string operator()(bool v) const { return v ? "True" : "False"; }
  };
  return std::visit(Render{}, value_);
}

// Null raises here, as in AsTime and AsTimeStamp, so test IsNull first where a value may be
// missing.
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
  // A date alone becomes midnight of that day; a time alone is refused, having no day to go with.
  if (const auto* v = std::get_if<TDate>(&value_)) return {*v, {}};
  if (const auto* v = std::get_if<std::string>(&value_)) return ParseTimeStamp(*v);
  CannotConvert("TimeStamp");
}

// Scaled and floating numbers are refused, even 0 and 1; among numbers only an integer has a truth
// value.
bool Variant::AsBoolean() const {
  if (const auto* v = std::get_if<bool>(&value_)) return *v;
  if (const auto* v = std::get_if<int64_t>(&value_)) return *v != 0;
  if (const auto* v = std::get_if<std::string>(&value_)) {
    const std::string word = TrimBlanks(*v);
    if (SameName(word, "true")) return true;
    if (SameName(word, "false")) return false;
    throw EDatabaseError("'" + *v + "' is not a valid boolean value");
  }
  if (IsNull()) return false;
  CannotConvert("Boolean");
}

}  // namespace vora
