/*
 * Packs a row into one run of bytes and reads values back out of it. A record is a null bitmap,
 * then a fixed slot for each field, then the bytes of the text and BLOB fields one after another,
 * whose slots hold just their lengths. RecordLayout computes the offsets, RecordBuilder fills a
 * scratch record between Begin and the copy that RecordStore::Add makes, and ReadValue and
 * WriteValue translate between slots and variants. Since no positions are stored for the trailing
 * bytes, they must be appended in field order.
 */
#include "platform/dataset/RecordStore.h"

#include <array>
#include <cstring>
#include <limits>
#include <type_traits>

#include "platform/dataset/Calendar.h"
#include "platform/firebird/DatabaseError.h"

namespace vora {

namespace {
// Slots follow each other without padding, so a number may start at any address; memcpy reads it
// where a cast pointer would need alignment.
template <typename T>
T Slot(BorrowedRecord record, size_t offset) {
  T value;
  std::memcpy(&value, record + offset, sizeof value);
  return value;
}

int64_t IntegerSlot(const RecordLayout& layout, BorrowedRecord record, int field) {
  switch (layout.storage(field)) {
    case SlotType::kInt16:
      return Slot<int16_t>(record, layout.offset(field));
    case SlotType::kInt32:
      return Slot<int32_t>(record, layout.offset(field));
    default:
      return Slot<int64_t>(record, layout.offset(field));
  }
}

// The integer an exact number's slot holds: the value itself, or for a scaled field its digits at
// the field's scale; refused outside the slot's range, which is the column's.
template <typename T>
T ExactNumber(const FieldDef& def, const Variant& value) {
  // A scaled field is checked by its digits: with scale -2 in a 16-bit slot, 327.67 becomes 32767
  // and fits, while 327.68 becomes 32768 and is refused.
  const int64_t number =
      def.type() == TFieldType::ftBCD ? value.AsScaled(def.scale).unscaled : value.AsInteger();
  if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max())
    throw EDatabaseError(value.AsString() + " is not a valid value for field '" + def.name + "'");
  return static_cast<T>(number);
}

// Fills a fixed slot from a value of the slot's own width and representation.
template <typename T>
void SetSlot(RecordBuilder& builder, int field, const T& value) {
  // SetFixed copies as many bytes as the field's slot is wide, whatever T is, so the caller must
  // pass a type of exactly that width.
  static_assert(std::is_trivially_copyable_v<T>);
  builder.SetFixed(field, &value);
}
}  // namespace

size_t SlotWidth(SlotType storage) {
  switch (storage) {
    case SlotType::kBool:
      return 1;
    case SlotType::kInt16:
      return 2;
    case SlotType::kInt32:
    case SlotType::kFloat32:
    case SlotType::kDate:
    case SlotType::kTime:
    case SlotType::kBytes:  // the length; the bytes follow the fixed part
      return 4;
    case SlotType::kInt64:
    case SlotType::kFloat64:
    case SlotType::kTimeStamp:
      return 8;
  }
  return 8;
}

RecordLayout::RecordLayout(const std::vector<FieldDef>& defs) {
  const size_t n = defs.size();
  // One null bit per field, rounded up to whole bytes: 8 fields take 1 byte, 9 take 2.
  fixed_size_ = (n + 7) / 8;
  for (size_t i = 0; i < n; ++i) {
    storages_.push_back(defs[i].storage());
    // For a 16-bit, a text and a 64-bit field the bitmap takes 1 byte, the offsets are 1, 3 and 7,
    // and the fixed part ends at 15, where the text's bytes begin.
    offsets_.push_back(fixed_size_);
    fixed_size_ += SlotWidth(defs[i].storage());
    if (defs[i].storage() == SlotType::kBytes) byte_fields_.push_back(static_cast<int>(i));
  }
}

// Finds a field's bytes by adding up the lengths of the byte fields before it, so the cost grows
// with their number. The view points into the record and lasts no longer than it; a field without
// a byte slot gives an empty view.
std::string_view RecordLayout::Bytes(BorrowedRecord record, int field) const {
  size_t at = fixed_size_;
  for (const int f : byte_fields_) {
    uint32_t length;
    std::memcpy(&length, record + offsets_[static_cast<size_t>(f)], 4);
    if (f == field) return {reinterpret_cast<const char*>(record + at), length};
    at += length;
  }
  return {};
}

size_t RecordLayout::RecordSize(BorrowedRecord record) const {
  size_t size = fixed_size_;
  for (const int f : byte_fields_) {
    uint32_t length;
    std::memcpy(&length, record + offsets_[static_cast<size_t>(f)], 4);
    size += length;
  }
  return size;
}

void RecordBuilder::Begin() {
  // Zeroing clears the null bits and the lengths, and drops the trailing bytes of the previous
  // record.
  scratch_.assign(layout_->fixed_size(), 0);
}

void RecordBuilder::SetNull(int field) {
  // Field 10 is bit 2 of byte 1: 10 >> 3 is 1 and 10 & 7 is 2.
  scratch_[static_cast<size_t>(field >> 3)] |= static_cast<uint8_t>(1u << (field & 7));
}

void RecordBuilder::SetFixed(int field, const void* src) {
  std::memcpy(scratch_.data() + layout_->offset(field), src, SlotWidth(layout_->storage(field)));
}

// Call it once per byte field and in ascending field order: the bytes go to the end of the record,
// and RecordLayout::Bytes expects them in that order.
void RecordBuilder::SetBytes(int field, std::string_view bytes) {
  if (bytes.size() > std::numeric_limits<uint32_t>::max()) throw EDatabaseError("Value too large");
  const auto length = static_cast<uint32_t>(bytes.size());
  std::memcpy(scratch_.data() + layout_->offset(field), &length, 4);
  scratch_.insert(scratch_.end(), bytes.begin(), bytes.end());
}

BorrowedRecord RecordStore::Add(std::span<const uint8_t> record) {
  const size_t size = record.size();
  uint8_t* target;
  if (size > kChunk / 4) {
    // A large record gets a block of its own, so that chunks stay densely used.
    chunks_.push_back(std::make_unique_for_overwrite<uint8_t[]>(size));
    target = chunks_.back().get();
  } else {
    // The rest of the current chunk is given up when a record does not fit. Records already added
    // stay where they are, because growing chunks_ moves the owning pointers and not the blocks;
    // their addresses hold until Clear.
    if (size > left_) {
      chunks_.push_back(std::make_unique_for_overwrite<uint8_t[]>(kChunk));
      free_ = chunks_.back().get();
      left_ = kChunk;
    }
    target = free_;
    free_ += size;
    left_ -= size;
  }
  if (size > 0) std::memcpy(target, record.data(), size);
  return target;
}

void RecordStore::Clear() {
  chunks_.clear();
  free_ = nullptr;
  left_ = 0;
}

Variant ReadValue(const RecordLayout& layout, const FieldDef& def, BorrowedRecord record, int field) {
  if (layout.IsNull(record, field)) return {};
  const size_t at = layout.offset(field);
  switch (def.storage()) {
    case SlotType::kInt16:
    case SlotType::kInt32:
    case SlotType::kInt64:
      if (def.type() == TFieldType::ftBCD) return TScaled{IntegerSlot(layout, record, field), def.scale};
      return IntegerSlot(layout, record, field);
    case SlotType::kFloat32:
      return static_cast<double>(Slot<float>(record, at));
    case SlotType::kFloat64:
      return Slot<double>(record, at);
    case SlotType::kDate:
      return DecodeDate(Slot<int32_t>(record, at));
    case SlotType::kTime:
      return DecodeTime(Slot<uint32_t>(record, at));
    case SlotType::kTimeStamp:
      // The date is the first 4 bytes and the time the next 4, the order in which WriteValue
      // stores them.
      return TTimeStamp{DecodeDate(Slot<int32_t>(record, at)), DecodeTime(Slot<uint32_t>(record, at + 4))};
    case SlotType::kBool:
      return Slot<uint8_t>(record, at) != 0;
    case SlotType::kBytes:
      return std::string(layout.Bytes(record, field));
  }
  return {};
}

void WriteValue(RecordBuilder& builder, const FieldDef& def, int field, const Variant& value) {
  if (value.IsNull()) {
    builder.SetNull(field);
    // The empty value keeps the length at 0, so that the fields after this one are still found in
    // the right place.
    if (def.storage() == SlotType::kBytes) builder.SetBytes(field, {});
    return;
  }
  switch (def.storage()) {
    case SlotType::kInt16:
      return SetSlot(builder, field, ExactNumber<int16_t>(def, value));
    case SlotType::kInt32:
      return SetSlot(builder, field, ExactNumber<int32_t>(def, value));
    case SlotType::kInt64:
      return SetSlot(builder, field, ExactNumber<int64_t>(def, value));
    case SlotType::kFloat32:
      return SetSlot(builder, field, static_cast<float>(value.AsFloat()));
    case SlotType::kFloat64:
      return SetSlot(builder, field, value.AsFloat());
    case SlotType::kDate:
      return SetSlot(builder, field, EncodeDate(value.AsDate()));
    case SlotType::kTime:
      return SetSlot(builder, field, EncodeTime(value.AsTime()));
    case SlotType::kTimeStamp: {
      const TTimeStamp stamp = value.AsTimeStamp();
      const std::array<int32_t, 2> parts{EncodeDate(stamp.date),
                                         static_cast<int32_t>(EncodeTime(stamp.time))};
      return SetSlot(builder, field, parts);
    }
    case SlotType::kBool:
      return SetSlot(builder, field, static_cast<uint8_t>(value.AsBoolean() ? 1 : 0));
    case SlotType::kBytes:
      return builder.SetBytes(field, value.AsString());
  }
}

// Sends the value through a one-field record, so it comes back as a stored row would give it, with
// the same range checks and loss of precision: 0.1 in a 32-bit float field returns as about
// 0.100000001.
Variant ConvertToField(const FieldDef& def, const Variant& value) {
  if (value.IsNull()) return {};
  const std::vector<FieldDef> one{def};
  const RecordLayout layout(one);
  RecordBuilder builder(layout);
  builder.Begin();
  WriteValue(builder, def, 0, value);
  return ReadValue(layout, def, builder.data().data(), 0);
}

}  // namespace vora
