#pragma once
// Compact in-memory rows: each record is one block of bytes (a null bitmap,
// fixed slots for the numbers and dates, then the bytes of the text and BLOB
// values), kept in large chunks. Each slot is laid out as StoredValue says.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dataset/values/FieldDef.h"
#include "platform/dataset/values/Variant.h"

namespace vora {

// A record as the store keeps it: borrowed bytes, valid while their RecordStore
// lives.
using BorrowedRecord = const uint8_t*;

class RecordLayout {
 public:
  RecordLayout() = default;
  explicit RecordLayout(const std::vector<FieldDef>& defs);

  size_t fixed_size() const { return fixed_size_; }
  SlotType storage(int field) const { return storages_[static_cast<size_t>(field)]; }
  size_t offset(int field) const { return offsets_[static_cast<size_t>(field)]; }

  bool IsNull(BorrowedRecord record, int field) const {
    return (record[field >> 3] & (1u << (field & 7))) != 0;
  }
  // The bytes of a text, BLOB or array field; empty for a fixed one.
  std::string_view Bytes(BorrowedRecord record, int field) const;

 private:
  std::vector<SlotType> storages_;
  std::vector<size_t> offsets_;
  std::vector<int> byte_fields_;  // fields kept as bytes, in order
  size_t fixed_size_ = 0;
};

// Builds one record; values are given field by field, in field order.
class RecordBuilder {
 public:
  explicit RecordBuilder(const RecordLayout& layout) : layout_(&layout) {}
  void Begin();
  // Marks the field NULL; a NULL text or BLOB also keeps a zero length.
  void SetNull(int field);
  // Copies the slot's width from src (the value in the slot's own
  // representation).
  void SetFixed(int field, const void* src);
  void SetBytes(int field, std::string_view bytes);
  std::span<const uint8_t> data() const { return {scratch_.data(), scratch_.size()}; }

 private:
  uint8_t* Slot(int field) { return scratch_.data() + layout_->offset(field); }

  const RecordLayout* layout_;
  std::vector<uint8_t> scratch_;
};

// Owns the bytes of records; a record stays at its address until the store is
// cleared.
class RecordStore {
 public:
  BorrowedRecord Add(std::span<const uint8_t> record);
  void Clear();

 private:
  static constexpr size_t kChunk = 256 * 1024;
  std::vector<std::unique_ptr<uint8_t[]>> chunks_;
  uint8_t* free_ = nullptr;
  size_t left_ = 0;
};

// The value of a field of a record.
Variant ReadValue(const RecordLayout& layout, const FieldDef& def, BorrowedRecord record, int field);
// Gives the builder a value for a field, converted to the field's type.
void WriteValue(RecordBuilder& builder, const FieldDef& def, int field, const Variant& value);
// The value converted to the field's type, as a record would hold it.
Variant ConvertToField(const FieldDef& def, const Variant& value);

}  // namespace vora
