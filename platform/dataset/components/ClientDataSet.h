#pragma once
// A dataset that holds all rows of its provider's query in memory, with navigation, bookmarks,
// editing with a log of changes, and applying those changes through the provider.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/dataset/store/ChangeLog.h"
#include "platform/dataset/store/DataPacket.h"
#include "platform/dataset/components/DataSet.h"

namespace vora {

class TDataSetProvider;

// Identifies a row for as long as the dataset is open; rows are numbered in fetch order from 1,
// inserted rows after them. The empty bookmark identifies nothing.
struct TBookmark {
  uint32_t row = 0;
  bool operator==(const TBookmark&) const = default;
};

class TClientDataSet : public TDataSet {
 public:
  using TRemoteEvent = std::function<void(TComponent& Sender, Variant& OwnerData)>;

  explicit TClientDataSet(TComponent* owner = nullptr) : TDataSet(owner) {}
  ~TClientDataSet() override;

  std::string ProviderName;  // a provider among the components of the same owner
  std::string CommandText;   // sent to the provider when the dataset opens

  TRemoteEvent BeforeApplyUpdates;

  // Navigation.
  void First();
  void Last();
  void Next() override;
  void Prior();
  bool Eof() const override { return eof_; }
  bool Bof() const { return bof_; }
  bool IsEmpty() const { return rows_.empty(); }
  int RecordCount() const { return static_cast<int>(rows_.size()); }
  int RecNo() const;  // 1-based; 0 when empty

  TBookmark GetBookmark() const;
  bool BookmarkValid(const TBookmark& bookmark) const;
  void GotoBookmark(const TBookmark& bookmark);

  // Editing.
  void Edit();
  void Insert();  // before the current row
  void Append();  // after the last row
  void Post();
  void Cancel();
  void Delete();
  int ChangeCount() const { return log_.size(); }
  // Sends the changes to the provider, which applies them in one transaction; afterwards the
  // changed rows are the dataset's plain rows and the log is empty. On failure the log stays.
  void ApplyUpdates();

 protected:
  std::vector<FieldDef> InternalOpen() override;
  void InternalClose() override;
  Variant GetFieldValue(int field) const override;
  void SetFieldValue(int field, const Variant& value) override;

 private:
  TDataSetProvider& Provider() const;
  bool Editing() const;  // in edit or insert mode
  void CheckBrowseMode();
  void CheckEditing() const;
  int FindRow(uint32_t id) const;
  BorrowedRecord Encode(const std::vector<Variant>& values);

  RecordLayout layout_;
  RecordStore store_;         // holds every record the rows and the log point to
  std::deque<DataRow> rows_;  // in the dataset's order; a bookmark holds a row's id
  uint32_t next_id_ = 1;
  int cursor_ = 0;
  bool bof_ = true;
  bool eof_ = true;
  std::vector<Variant> buffer_;  // the row being edited or inserted
  int insert_at_ = 0;
  ChangeLog log_;
};

}  // namespace vora
