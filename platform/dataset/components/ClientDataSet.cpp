/*
 * Serves rows from an in-memory copy of what the provider fetched. Opening takes over the packet's
 * layout, records and rows; navigation then moves cursor_ and the bof_ and eof_ flags. An edit
 * collects values in buffer_, and Post encodes them into a new record in store_, puts it in rows_
 * and logs the change. ApplyUpdates passes that log to the provider as a Delta.
 */
#include "platform/dataset/components/ClientDataSet.h"

#include <algorithm>

#include "platform/dataset/components/DataSetProvider.h"
#include "platform/firebird/DatabaseError.h"

namespace vora {

TClientDataSet::~TClientDataSet() {
  // Close has to run here: it calls the virtual InternalClose, which no longer reaches this class
  // once the base destructor runs.
  Close();
}

TDataSetProvider& TClientDataSet::Provider() const {
  // Looked up on each call, so no provider pointer is kept that could outlive its component. No
  // owner, an unknown name and a component of another type all end in the same error.
  TComponent* found = Owner() != nullptr ? Owner()->FindComponent(ProviderName) : nullptr;
  auto* provider = dynamic_cast<TDataSetProvider*>(found);
  if (provider == nullptr) throw EDatabaseError(Name() + ": Missing data provider or data packet");
  return *provider;
}

std::vector<FieldDef> TClientDataSet::InternalOpen() {
  DataPacket packet = Provider().GetRecords(CommandText);
  layout_ = std::move(packet.layout);
  store_ = std::move(packet.store);
  rows_ = std::move(packet.rows);
  // Fetched rows are numbered from 1, so after 3 of them the first inserted row gets id 4.
  next_id_ = static_cast<uint32_t>(rows_.size()) + 1;
  cursor_ = 0;
  bof_ = true;
  eof_ = rows_.empty();
  return std::move(packet.defs);
}

void TClientDataSet::InternalClose() {
  // Each member is replaced by a new empty one, which frees its memory (`x = {}` would clear a
  // vector but keep its capacity).
  layout_ = RecordLayout{};
  store_ = RecordStore{};
  rows_ = decltype(rows_){};
  buffer_ = decltype(buffer_){};
  log_.Clear();
  cursor_ = 0;
  bof_ = eof_ = true;
}

// Navigation

void TClientDataSet::First() {
  CheckBrowseMode();
  cursor_ = 0;
  bof_ = true;
  eof_ = rows_.empty();
}

void TClientDataSet::Last() {
  CheckBrowseMode();
  cursor_ = rows_.empty() ? 0 : static_cast<int>(rows_.size()) - 1;
  eof_ = true;
  bof_ = rows_.empty();
}

void TClientDataSet::Next() {
  CheckBrowseMode();
  // Reaching the last row does not set eof_; the step after it does, and cursor_ stays put. With 3
  // rows, the third call after First sets it, so a loop until Eof still visits the last row.
  if (cursor_ + 1 < static_cast<int>(rows_.size())) {
    ++cursor_;
    bof_ = false;
  } else {
    eof_ = true;
  }
}

void TClientDataSet::Prior() {
  CheckBrowseMode();
  if (cursor_ > 0) {
    --cursor_;
    eof_ = false;
  } else {
    bof_ = true;
  }
}

int TClientDataSet::RecNo() const {
  CheckActive();
  return rows_.empty() ? 0 : cursor_ + 1;
}

TBookmark TClientDataSet::GetBookmark() const {
  if (!Active() || rows_.empty()) return {};
  return {rows_[static_cast<size_t>(cursor_)].id};
}

int TClientDataSet::FindRow(uint32_t id) const {
  if (id == 0) return -1;
  // Rows keep their fetch order, so a row is usually where its number says.
  const size_t guess = id - 1;
  // With rows 1, 2, 3 and row 2 deleted, id 3 guesses index 2, which is out of range, and the
  // search finds it at index 1.
  if (guess < rows_.size() && rows_[guess].id == id) return static_cast<int>(guess);
  const auto found =
      std::find_if(rows_.begin(), rows_.end(), [id](const DataRow& row) { return row.id == id; });
  return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
}

bool TClientDataSet::BookmarkValid(const TBookmark& bookmark) const {
  return Active() && FindRow(bookmark.row) >= 0;
}

void TClientDataSet::GotoBookmark(const TBookmark& bookmark) {
  CheckBrowseMode();
  const int row = FindRow(bookmark.row);
  if (row < 0) throw EDatabaseError("Record not found");
  cursor_ = row;
  bof_ = eof_ = false;
}

// Values

Variant TClientDataSet::GetFieldValue(int field) const {
  CheckActive();
  if (Editing()) return buffer_[static_cast<size_t>(field)];
  if (rows_.empty()) return {};
  return ReadValue(layout_, Def(field), rows_[static_cast<size_t>(cursor_)].record, field);
}

void TClientDataSet::SetFieldValue(int field, const Variant& value) {
  CheckEditing();
  const FieldDef& def = Def(field);
  if (def.read_only) throw EDatabaseError("Field '" + def.name + "' cannot be modified");
  buffer_[static_cast<size_t>(field)] = ConvertToField(def, value);
}

// Editing

bool TClientDataSet::Editing() const {
  return State() == TDataSetState::dsEdit || State() == TDataSetState::dsInsert;
}

void TClientDataSet::CheckEditing() const {
  if (!Editing()) throw EDatabaseError(Name() + ": Dataset not in edit or insert mode");
}

// Posts a pending edit before the caller moves or starts another one. If Post throws, the caller
// stops too and the edit stays open.
void TClientDataSet::CheckBrowseMode() {
  CheckActive();
  if (Editing()) Post();
}

void TClientDataSet::Edit() {
  CheckActive();
  if (Editing()) return;
  if (rows_.empty()) {
    Insert();
    return;
  }
  buffer_.clear();
  // The copy is taken before SetState, because in edit mode GetFieldValue would read from the
  // buffer being filled.
  for (int i = 0; i < FieldCount(); ++i) buffer_.push_back(GetFieldValue(i));
  SetState(TDataSetState::dsEdit);
}

void TClientDataSet::Insert() {
  CheckBrowseMode();
  buffer_.assign(FieldDefs().size(), Variant());
  insert_at_ = rows_.empty() ? 0 : cursor_;
  SetState(TDataSetState::dsInsert);
}

void TClientDataSet::Append() {
  CheckBrowseMode();
  buffer_.assign(FieldDefs().size(), Variant());
  insert_at_ = static_cast<int>(rows_.size());
  SetState(TDataSetState::dsInsert);
}

void TClientDataSet::Cancel() {
  if (!Editing()) return;
  buffer_.clear();
  SetState(TDataSetState::dsBrowse);
}

BorrowedRecord TClientDataSet::Encode(const std::vector<Variant>& values) {
  RecordBuilder builder(layout_);
  builder.Begin();
  for (size_t i = 0; i < values.size(); ++i)
    WriteValue(builder, FieldDefs()[i], static_cast<int>(i), values[i]);
  return store_.Add(builder.data());
}

void TClientDataSet::Post() {
  CheckEditing();
  // Checked before anything is stored, so a missing required value leaves the mode and buffer_ as
  // they were.
  for (int i = 0; i < FieldCount(); ++i)
    if (Fields(i).Required() && buffer_[static_cast<size_t>(i)].IsNull())
      throw EDatabaseError("Field '" + Fields(i).FieldName() + "' must have a value");
  if (State() == TDataSetState::dsEdit) {
    DataRow& row = rows_[static_cast<size_t>(cursor_)];
    bool changed = false;
    // An edit that leaves the values equal adds neither a record nor a log entry.
    for (int i = 0; i < FieldCount() && !changed; ++i)
      changed = !(buffer_[static_cast<size_t>(i)] == ReadValue(layout_, Def(i), row.record, i));
    if (changed) {
      const BorrowedRecord current = Encode(buffer_);
      log_.Add(row.id, ChangeKind::kModify, row.record, current);
      row.record = current;
    }
  } else {
    const BorrowedRecord current = Encode(buffer_);
    const uint32_t id = next_id_++;
    // Ids stop following position here: with rows 1, 2, 3 and insert_at_ 1, the order becomes 1,
    // 4, 2, 3.
    rows_.insert(rows_.begin() + insert_at_, DataRow{id, current});
    log_.Add(id, ChangeKind::kInsert, nullptr, current);
    cursor_ = insert_at_;
    bof_ = eof_ = false;
  }
  buffer_.clear();
  SetState(TDataSetState::dsBrowse);
}

void TClientDataSet::Delete() {
  CheckActive();
  // An unposted insert has no row yet, so dropping the buffer is enough. In edit mode the Cancel
  // below discards the edit, and then the stored row is deleted.
  if (State() == TDataSetState::dsInsert) {
    Cancel();
    return;
  }
  Cancel();
  if (rows_.empty()) throw EDatabaseError(Name() + ": Cannot perform this operation on an empty dataset");
  const DataRow& row = rows_[static_cast<size_t>(cursor_)];
  // row refers into rows_, so it has to be logged before the erase.
  log_.Add(row.id, ChangeKind::kDelete, row.record, nullptr);
  rows_.erase(rows_.begin() + cursor_);
  if (cursor_ >= static_cast<int>(rows_.size()))
    cursor_ = rows_.empty() ? 0 : static_cast<int>(rows_.size()) - 1;
  bof_ = rows_.empty() || cursor_ == 0;
  eof_ = rows_.empty();
}

void TClientDataSet::ApplyUpdates() {
  CheckBrowseMode();
  if (log_.size() == 0) return;
  Variant owner_data;
  if (BeforeApplyUpdates) BeforeApplyUpdates(*this, owner_data);
  Provider().ApplyUpdates(Delta{FieldDefs(), layout_, log_.Changes()});
  log_.Clear();
}

}  // namespace vora
