#pragma once
// A field value: null, an integer, a scaled (exact decimal) integer, a floating
// number (a double, or a float where the value is a FLOAT column's and keeps its
// precision, so that 0.1 reads "0.1" there too), bytes (text or binary), a date,
// a time of day, a timestamp or a truth value.
#include <cstdint>
#include <string>
#include <variant>

#include "platform/dataset/values/ValueTypes.h"

namespace vora {

class Variant {
 public:
  using Storage = std::variant<std::monostate, int64_t, TScaled, double, float, std::string, TDate, TTime,
                               TTimeStamp, bool>;

  Variant() = default;
  Variant(std::nullptr_t) {}
  Variant(int v) : value_(int64_t{v}) {}
  Variant(int64_t v) : value_(v) {}
  Variant(TScaled v) : value_(v) {}
  Variant(double v) : value_(v) {}
  Variant(float v) : value_(v) {}
  Variant(std::string v) : value_(std::move(v)) {}
  Variant(const char* v) : value_(std::string(v)) {}
  Variant(TDate v) : value_(v) {}
  Variant(TTime v) : value_(v) {}
  Variant(TTimeStamp v) : value_(v) {}
  Variant(bool v) : value_(v) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
  const Storage& storage() const { return value_; }

  // Conversions; a value that cannot be converted raises EDatabaseError. Texts
  // convert to numbers as written ("-12.345"), to dates, times and timestamps
  // in ISO form ("2024-02-29", "23:59:58.1234", "2024-02-29 23:59:58" or with a
  // "T"), to truth values as "true"/"false".
  int64_t AsInteger() const;
  double AsFloat() const;
  // A float; a finite number beyond a float's range is refused, where the
  // conversion would make an infinity nobody asked for.
  float AsSingle() const;
  std::string AsString() const;  // null gives ""
  TScaled AsScaled(int scale) const;
  TDate AsDate() const;
  TTime AsTime() const;
  TTimeStamp AsTimeStamp() const;
  bool AsBoolean() const;

  // The same value: of the same kind and equal, where a double and a float are
  // one kind (equal when their values are), two NaNs are the same value (and
  // +0.0 and -0.0 equal, as they compare), so that a value read and written
  // back is no change.
  bool operator==(const Variant& other) const;

 private:
  Storage value_;
};

}  // namespace vora
