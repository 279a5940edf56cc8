#pragma once
// The changes of a client dataset not yet applied: one entry per changed row, in the order the rows
// were first changed, each the row as fetched and the row as it is now.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/dataset/store/DataPacket.h"

namespace vora {

class ChangeLog {
 public:
  // Logs a change of the row with that id. A row changed again keeps one entry: an inserted row
  // stays an insert and a fetched one a modify, with its newest values; a deleted row becomes a
  // delete, and an inserted row deleted again leaves no change.
  void Add(uint32_t id, ChangeKind kind, BorrowedRecord original, BorrowedRecord current);
  // Rows with a change.
  int size() const { return static_cast<int>(entry_of_row_.size()); }
  // The changes, in order.
  std::vector<Change> Changes() const;
  // Forgets every change, and frees the memory.
  void Clear();

 private:
  struct Entry {
    Change change;
    bool live;  // false for an inserted row deleted again
  };
  std::vector<Entry> entries_;
  std::unordered_map<uint32_t, size_t> entry_of_row_;
};

}  // namespace vora
