#pragma once
// How a value is stored, written once: the width of each kind of slot, the client library's
// numbers for a date (days since 17 November 1858) and a time of day (ten-thousandths of a second
// since midnight), a timestamp as the two side by side, a truth value in one byte, and a text,
// BLOB or array as a 4-byte length in its slot with its bytes kept apart. A fixed slot has the
// layout of the client's own buffer for that type, so a column's buffer decodes as a record's
// slot does, and an encoded date or time is what a parameter hands the client.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/dataset/values/FieldDef.h"
#include "platform/dataset/values/Variant.h"

namespace vora {

// The bytes of any one slot.
inline constexpr size_t kLargestSlot = 8;

// Inline, as the reading of every row asks for them.
constexpr size_t SlotWidth(SlotType slot) {
  switch (slot) {
    case SlotType::kBool:
      return 1;
    case SlotType::kInt16:
      return 2;
    case SlotType::kInt32:
    case SlotType::kFloat32:
    case SlotType::kDate:
    case SlotType::kTime:
    case SlotType::kBytes:  // the length; the bytes are kept apart
      return 4;
    case SlotType::kInt64:
    case SlotType::kFloat64:
    case SlotType::kTimeStamp:
      return 8;
  }
  return kLargestSlot;
}

// The value a slot of the field's kind holds: `slot` points at its SlotWidth bytes; `bytes` is the
// value of a kBytes slot, which keeps only the length. An integer slot of a scaled field holds the
// number's digits at the field's scale.
Variant DecodeSlot(const FieldDef& def, const uint8_t* slot, std::string_view bytes = {});

// Writes the value, converted to the field's type, into the slot; for a kBytes slot its length,
// and returns the bytes that go with it (empty for a fixed slot). A value the field cannot hold
// (a number outside the column's range, a date outside the calendar) raises EDatabaseError.
std::string EncodeSlot(const FieldDef& def, const Variant& value, uint8_t* slot);

// The length a kBytes slot holds, and the writing of it (EDatabaseError beyond 4 GiB).
inline uint32_t StoredLength(const uint8_t* slot) {
  uint32_t length;
  std::memcpy(&length, slot, sizeof length);
  return length;
}
void StoreLength(uint8_t* slot, size_t length);

// A field of that kind alone, for values that are encoded or decoded outside a record (parameters,
// the elements of an array).
FieldDef FieldOfKind(ColumnKind kind, int scale = 0);

}  // namespace vora
