#include "platform/dataset/RecordStore.h"

#include <cstring>
#include <limits>

#include "platform/dataset/Calendar.h"
#include "platform/firebird/DatabaseError.h"

namespace vora {

namespace {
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
  fixed_size_ = (n + 7) / 8;
  for (size_t i = 0; i < n; ++i) {
    storages_.push_back(defs[i].storage);
    offsets_.push_back(fixed_size_);
    fixed_size_ += SlotWidth(defs[i].storage);
    if (defs[i].storage == SlotType::kBytes) byte_fields_.push_back(static_cast<int>(i));
  }
}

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
  scratch_.assign(layout_->fixed_size(), 0);
}

void RecordBuilder::SetNull(int field) {
  scratch_[static_cast<size_t>(field >> 3)] |= static_cast<uint8_t>(1u << (field & 7));
}

void RecordBuilder::SetFixed(int field, const void* src) {
  std::memcpy(scratch_.data() + layout_->offset(field), src, SlotWidth(layout_->storage(field)));
}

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
  switch (def.storage) {
    case SlotType::kInt16:
    case SlotType::kInt32:
    case SlotType::kInt64:
      if (def.type == TFieldType::ftBCD) return TScaled{IntegerSlot(layout, record, field), def.scale};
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
    if (def.storage == SlotType::kBytes) builder.SetBytes(field, {});
    return;
  }
  auto in_range = [&](int64_t v, int64_t low, int64_t high) {
    if (v < low || v > high)
      throw EDatabaseError(value.AsString() + " is not a valid value for field '" + def.name + "'");
    return v;
  };
  const int64_t integer =
      (def.storage == SlotType::kInt16 || def.storage == SlotType::kInt32 || def.storage == SlotType::kInt64)
          ? (def.type == TFieldType::ftBCD ? value.AsScaled(def.scale).unscaled : value.AsInteger())
          : 0;
  switch (def.storage) {
    case SlotType::kInt16: {
      const auto v = static_cast<int16_t>(
          in_range(integer, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
      builder.SetFixed(field, &v);
      break;
    }
    case SlotType::kInt32: {
      const auto v = static_cast<int32_t>(
          in_range(integer, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
      builder.SetFixed(field, &v);
      break;
    }
    case SlotType::kInt64:
      builder.SetFixed(field, &integer);
      break;
    case SlotType::kFloat32: {
      const auto v = static_cast<float>(value.AsFloat());
      builder.SetFixed(field, &v);
      break;
    }
    case SlotType::kFloat64: {
      const double v = value.AsFloat();
      builder.SetFixed(field, &v);
      break;
    }
    case SlotType::kDate: {
      const int32_t v = EncodeDate(value.AsDate());
      builder.SetFixed(field, &v);
      break;
    }
    case SlotType::kTime: {
      const uint32_t v = EncodeTime(value.AsTime());
      builder.SetFixed(field, &v);
      break;
    }
    case SlotType::kTimeStamp: {
      const TTimeStamp ts = value.AsTimeStamp();
      const int32_t parts[2] = {EncodeDate(ts.date), static_cast<int32_t>(EncodeTime(ts.time))};
      builder.SetFixed(field, parts);
      break;
    }
    case SlotType::kBool: {
      const uint8_t v = value.AsBoolean() ? 1 : 0;
      builder.SetFixed(field, &v);
      break;
    }
    case SlotType::kBytes:
      builder.SetBytes(field, value.AsString());
      break;
  }
}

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
