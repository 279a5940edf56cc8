#pragma once
// What a provider and a client dataset hand each other: all rows of a query, and the changes made
// to them.
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/dataset/store/RecordStore.h"

namespace vora {

// A row and the id a client dataset knows it by.
struct DataRow {
  uint32_t id;
  BorrowedRecord record;
};

struct DataPacket {
  std::vector<FieldDef> defs;
  RecordLayout layout;
  RecordStore store;
  // In fetch order, numbered from 1. Kept in blocks, so that no row is copied again while they
  // arrive or when a client dataset takes them.
  std::deque<DataRow> rows;
};

enum class ChangeKind { kInsert, kModify, kDelete };

struct Change {
  ChangeKind kind;
  BorrowedRecord original;  // the row as fetched (modify, delete)
  BorrowedRecord current;   // the row as changed (insert, modify)
};

struct Delta {
  const std::vector<FieldDef>& defs;
  const RecordLayout& layout;
  std::vector<Change> changes;  // in the order they were made
};

}  // namespace vora
