#include "platform/dataset/store/ChangeLog.h"

namespace vora {

void ChangeLog::Add(uint32_t id, ChangeKind kind, BorrowedRecord original, BorrowedRecord current) {
  const auto found = entry_of_row_.find(id);
  if (found == entry_of_row_.end()) {
    entry_of_row_.emplace(id, entries_.size());
    entries_.push_back({{kind, original, current}, true});
    return;
  }
  Change& change = entries_[found->second].change;
  if (kind == ChangeKind::kModify) {
    change.current = current;  // an inserted row stays an insert, a modified one a modify
  } else if (kind == ChangeKind::kDelete) {
    if (change.kind == ChangeKind::kInsert) {
      entries_[found->second].live = false;  // a row inserted and deleted again never reaches the database
      entry_of_row_.erase(found);
    } else {
      change.kind = ChangeKind::kDelete;
      change.current = nullptr;
    }
  }
}

std::vector<Change> ChangeLog::Changes() const {
  std::vector<Change> changes;
  for (const Entry& entry : entries_)
    if (entry.live) changes.push_back(entry.change);  // a modify keeps the row as fetched to find it
  return changes;
}

void ChangeLog::Clear() {
  *this = ChangeLog{};
}

}  // namespace vora
