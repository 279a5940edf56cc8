/*
 * Packs rows into compact byte records and reads them back. A RecordLayout fixes where each slot
 * stands, a RecordBuilder fills one scratch record against it, and RecordStore copies the finished
 * bytes to an address that no later Add moves. Fields must be given in order after Begin, because
 * byte values are simply appended and are found again by adding up the lengths before them.
 */
#include "platform/dataset/store/RecordStore.h"

#include <array>
#include <cstring>

#include "platform/dataset/values/StoredValue.h"

namespace vora {

RecordLayout::RecordLayout(const std::vector<FieldDef>& defs) {
  const size_t n = defs.size();
  // One null bit per field, rounded up to whole bytes: 9 fields take 2 bytes, so the first slot
  // starts at offset 2.
  fixed_size_ = (n + 7) / 8;
  for (size_t i = 0; i < n; ++i) {
    storages_.push_back(defs[i].storage());
    offsets_.push_back(fixed_size_);
    fixed_size_ += SlotWidth(defs[i].storage());
    if (defs[i].storage() == SlotType::kBytes) byte_fields_.push_back(static_cast<int>(i));
  }
}

std::string_view RecordLayout::Bytes(BorrowedRecord record, int field) const {
  if (storage(field) != SlotType::kBytes) return {};
  // No position is stored for byte values: with lengths 3 and 5 in the first two byte fields, the
  // third starts at fixed_size_ + 8.
  size_t at = fixed_size_;
  for (const int f : byte_fields_) {
    const uint32_t length = StoredLength(record + offset(f));
    if (f == field) return {reinterpret_cast<const char*>(record + at), length};
    at += length;
  }
  return {};
}

void RecordBuilder::Begin() {
  // Also drops the previous record's appended bytes and clears its null bits, so a field counts as
  // not NULL until SetNull.
  scratch_.assign(layout_->fixed_size(), 0);
}

void RecordBuilder::SetNull(int field) {
  scratch_[static_cast<size_t>(field >> 3)] |= static_cast<uint8_t>(1u << (field & 7));
  if (layout_->storage(field) == SlotType::kBytes) StoreLength(Slot(field), 0);
}

void RecordBuilder::SetFixed(int field, const void* src) {
  std::memcpy(Slot(field), src, SlotWidth(layout_->storage(field)));
}

void RecordBuilder::SetBytes(int field, std::string_view bytes) {
  // The slot is written first because the insert may reallocate scratch_ and leave a slot pointer
  // dangling.
  StoreLength(Slot(field), bytes.size());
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
    // Records here are at most 64 KiB, so less than that is left unused at the end of a chunk.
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

Variant ReadValue(const RecordLayout& layout, const FieldDef& def, BorrowedRecord record, int field) {
  if (layout.IsNull(record, field)) return {};
  return DecodeSlot(def, record + layout.offset(field), layout.Bytes(record, field));
}

void WriteValue(RecordBuilder& builder, const FieldDef& def, int field, const Variant& value) {
  if (value.IsNull()) return builder.SetNull(field);
  std::array<uint8_t, kLargestSlot> slot{};
  const std::string bytes = EncodeSlot(def, value, slot.data());
  if (def.storage() == SlotType::kBytes) return builder.SetBytes(field, bytes);
  builder.SetFixed(field, slot.data());
}

Variant ConvertToField(const FieldDef& def, const Variant& value) {
  if (value.IsNull()) return {};
  std::array<uint8_t, kLargestSlot> slot{};
  const std::string bytes = EncodeSlot(def, value, slot.data());
  // Encoding and decoding again gives the same value ReadValue would return after WriteValue.
  return DecodeSlot(def, slot.data(), bytes);
}

}  // namespace vora
