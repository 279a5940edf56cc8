/*
 * Converts between a Variant and the fixed slot that holds a field's value in a record. DecodeSlot
 * and EncodeSlot both switch on the field's SlotType and must stay mirror images, since each reads
 * what the other writes. Dates are kept as day counts and times as ten-thousandths of a second,
 * with the calendar arithmetic done here. Text, BLOBs and arrays keep just a length in the slot;
 * their bytes travel separately, as a parameter when decoding and as the result when encoding.
 * NULL is not represented in a slot, so callers have to track it themselves.
 */
#include "platform/dataset/values/StoredValue.h"

#include <cstring>
#include <limits>
#include <type_traits>

#include "platform/dataset/values/Calendar.h"
#include "platform/firebird/DatabaseError.h"

namespace vora {

namespace {

// The client library's day 0, 17 November 1858, counted from 1 January 1970.
constexpr int64_t kEpochOffsetDays = 40587;

// Days since 1 January 1970 of a date of the civil calendar (proleptic Gregorian), and back.
int64_t DaysSince1970(const TDate& date) {
  // Years are counted from March, which puts the leap day at the end of the year and makes month
  // lengths follow one formula. For 1 January 1970: y = 1969, era 4, yoe 369, mp 10, doy 306, doe
  // 135080, and 4 × 146097 + 135080 - 719468 = 0.
  const int y = date.year - (date.month <= 2 ? 1 : 0);
  // An era is 400 years or 146097 days. Subtracting 399 first makes the division round down for
  // negative years, which keeps yoe within 0 to 399.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int mp = (date.month + 9) % 12;
  const int doy = (153 * mp + 2) / 5 + date.day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return static_cast<int64_t>(era) * 146097 + doe - 719468;
}

TDate DateOfDaysSince1970(int64_t days) {
  const int64_t z = days + 719468;
  // Rounds down for days before the first era, as in DaysSince1970, so that doe stays within 0 to
  // 146096.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = static_cast<int>(z - era * 146097);
  // The corrections take out the leap days before dividing by 365. Day 0 has doe 135080, giving
  // 134991 / 365 = 369, then doy 306, mp 10, day 1, month 1 and year 1970.
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  const int day = doy - (153 * mp + 2) / 5 + 1;
  const int month = mp < 10 ? mp + 3 : mp - 9;
  const int year = static_cast<int>(yoe + era * 400) + (month <= 2 ? 1 : 0);
  return {year, month, day};
}

// The check comes before the conversion because the arithmetic tests nothing itself: 30 February
// would simply count on into March.
int32_t EncodeDate(const TDate& date) {
  CheckDate(date);
  return static_cast<int32_t>(DaysSince1970(date) + kEpochOffsetDays);
}

TDate DecodeDate(int32_t days) {
  return DateOfDaysSince1970(days - kEpochOffsetDays);
}

// The largest time, 23:59:59 with fraction 9999, gives 863999999, so the sum fits an int before
// the cast.
uint32_t EncodeTime(const TTime& time) {
  CheckTime(time);
  return static_cast<uint32_t>(((time.hour * 60 + time.minute) * 60 + time.second) * 10000 + time.fraction);
}

TTime DecodeTime(uint32_t units) {
  const int fraction = static_cast<int>(units % 10000);
  const int seconds = static_cast<int>(units / 10000);
  return {seconds / 3600, seconds / 60 % 60, seconds % 60, fraction};
}

// Copies the bytes instead of casting the pointer, so a slot needs no particular alignment; the
// time half of a timestamp, for one, starts at offset 4.
template <typename T>
T Load(const uint8_t* slot) {
  T value;
  std::memcpy(&value, slot, sizeof value);
  return value;
}

template <typename T>
void Store(uint8_t* slot, const T& value) {
  static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= kLargestSlot);
  std::memcpy(slot, &value, sizeof value);
}

// An integer slot: the value itself, or for a scaled field its digits at the field's scale.
template <typename T>
Variant LoadExact(const FieldDef& def, const uint8_t* slot) {
  // Every integer width is widened to 64 bits here. In a field with scale -2, a stored 1234 stands
  // for 12.34.
  const int64_t number = Load<T>(slot);
  if (def.type() == TFieldType::ftBCD) return TScaled{number, def.scale};
  return number;
}

// The integer an exact number's slot holds; refused outside the slot's range, which is the column's.
template <typename T>
void StoreExact(const FieldDef& def, const Variant& value, uint8_t* slot) {
  const int64_t number =
      def.type() == TFieldType::ftBCD ? value.AsScaled(def.scale).unscaled : value.AsInteger();
  // Must come before the narrowing cast, which would turn 40000 into -25536 in a 16-bit slot. The
  // slot is left untouched when the value is refused.
  if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max())
    throw EDatabaseError(value.AsString() + " is not a valid value for field '" + def.name + "'");
  Store(slot, static_cast<T>(number));
}

}  // namespace

// The length is always four bytes, whatever the width of size_t, and a longer value is refused
// before the slot is written.
void StoreLength(uint8_t* slot, size_t length) {
  if (length > std::numeric_limits<uint32_t>::max()) throw EDatabaseError("Value too large");
  Store(slot, static_cast<uint32_t>(length));
}

// `bytes` matters to kBytes fields alone, and the length in the slot is not consulted: the caller
// has to pass exactly the value's bytes.
Variant DecodeSlot(const FieldDef& def, const uint8_t* slot, std::string_view bytes) {
  switch (def.storage()) {
    case SlotType::kInt16:
      return LoadExact<int16_t>(def, slot);
    case SlotType::kInt32:
      return LoadExact<int32_t>(def, slot);
    case SlotType::kInt64:
      return LoadExact<int64_t>(def, slot);
    case SlotType::kFloat32:
      return Load<float>(slot);
    case SlotType::kFloat64:
      return Load<double>(slot);
    case SlotType::kDate:
      return DecodeDate(Load<int32_t>(slot));
    case SlotType::kTime:
      return DecodeTime(Load<uint32_t>(slot));
    case SlotType::kTimeStamp:
      return TTimeStamp{DecodeDate(Load<int32_t>(slot)), DecodeTime(Load<uint32_t>(slot + 4))};
    case SlotType::kBool:
      return Load<uint8_t>(slot) != 0;
    case SlotType::kBytes:
      return std::string(bytes);
  }
  return {};
}

// Returns the bytes that the caller must keep outside the slot. The result is empty for every
// fixed type, but also for an empty text, so it cannot tell the two apart.
std::string EncodeSlot(const FieldDef& def, const Variant& value, uint8_t* slot) {
  switch (def.storage()) {
    case SlotType::kInt16:
      StoreExact<int16_t>(def, value, slot);
      break;
    case SlotType::kInt32:
      StoreExact<int32_t>(def, value, slot);
      break;
    case SlotType::kInt64:
      StoreExact<int64_t>(def, value, slot);
      break;
    case SlotType::kFloat32:
      Store(slot, value.AsSingle());
      break;
    case SlotType::kFloat64:
      Store(slot, value.AsFloat());
      break;
    case SlotType::kDate:
      Store(slot, EncodeDate(value.AsDate()));
      break;
    case SlotType::kTime:
      Store(slot, EncodeTime(value.AsTime()));
      break;
    case SlotType::kTimeStamp: {
      // Date first, then time at offset 4, each a 32-bit number, matching the order in DecodeSlot.
      const TTimeStamp stamp = value.AsTimeStamp();
      Store(slot, EncodeDate(stamp.date));
      Store(slot + 4, EncodeTime(stamp.time));
      break;
    }
    case SlotType::kBool:
      Store(slot, static_cast<uint8_t>(value.AsBoolean() ? 1 : 0));
      break;
    case SlotType::kBytes: {
      std::string bytes = value.AsString();
      StoreLength(slot, bytes.size());
      return bytes;
    }
  }
  return {};
}

// Sets just what type(), storage() and the slot conversions depend on. The name stays empty, and
// so does the field name in a range error from StoreExact.
FieldDef FieldOfKind(ColumnKind kind, int scale) {
  FieldDef def;
  def.kind = kind;
  def.scale = scale;
  return def;
}

}  // namespace vora
