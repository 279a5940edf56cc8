#include "platform/dataset/components/SQLDataSet.h"

#include "platform/dataset/components/SQLConnection.h"
#include "platform/dataset/query_text/ColumnDescription.h"
#include "platform/dataset/values/ArrayText.h"
#include "platform/dataset/values/StoredValue.h"
#include "platform/firebird/CharacterSet.h"
#include "platform/firebird/DatabaseError.h"
#include "platform/text/BlankText.h"

namespace vora {

TSQLDataSet::~TSQLDataSet() {
  try {
    Close();
  } catch (const std::exception&) {
    // Ending the read transaction failed; the handles are released all the same.
  }
  SetSQLConnection(nullptr);
}

void TSQLDataSet::SetSQLConnection(TSQLConnection* connection) {
  if (connection == connection_) return;
  try {
    Close();
  } catch (const std::exception&) {
    // As above: the dataset is closed, whatever the end of its transaction answered.
  }
  if (connection_ != nullptr) connection_->Unregister(*this);
  connection_ = connection;
  if (connection_ != nullptr) connection_->Register(*this, [this] { SetSQLConnection(nullptr); });
}

std::vector<FieldDef> TSQLDataSet::InternalOpen() {
  if (connection_ == nullptr) throw EDatabaseError("SQLConnection property required for this operation");
  if (IsBlankText(CommandText)) throw EDatabaseError("No SQL statement available");
  dsql::Attachment& attachment = connection_->Attachment();
  // A read cannot change anything, whatever the query calls; on any failure below the transaction
  // is rolled back by its owner.
  auto transaction = std::make_unique<dsql::Transaction>(attachment, dsql::TransactionAccess::kReadOnly);
  auto statement = std::make_unique<dsql::Statement>(attachment, *transaction, CommandText);
  if (!statement->returns_cursor()) throw EDatabaseError("Cursor not returned from Query");
  if (statement->parameters().count() > 0) throw EDatabaseError("Parameter values not supplied");
  DescribedFields fields = DescribeFields(*statement, CommandText, [&](const FieldDef& def) {
    return std::make_unique<dsql::ArrayColumn>(connection_->ArrayApi(), attachment, *transaction,
                                               def.origin_table, def.origin_column);
  });
  statement->Execute();
  transaction_ = std::move(transaction);
  statement_ = std::move(statement);
  arrays_ = std::move(fields.arrays);
  blobs_.clear();
  blobs_.resize(fields.defs.size());
  try {
    eof_ = !statement_->Fetch();
  } catch (...) {
    InternalClose();
    throw;
  }
  return std::move(fields.defs);
}

void TSQLDataSet::InternalClose() {
  eof_ = true;
  blobs_.clear();
  arrays_.clear();
  // The statement goes before its transaction. A read keeps nothing, so its transaction ends by
  // rollback, after a failed fetch as after the last row.
  statement_.reset();
  if (transaction_) {
    std::unique_ptr<dsql::Transaction> transaction = std::move(transaction_);
    transaction->Rollback();
  }
}

void TSQLDataSet::Next() {
  CheckActive();
  if (eof_) return;
  for (auto& blob : blobs_) blob.reset();
  eof_ = !statement_->Fetch();
}

long long TSQLDataSet::BlobLimit() const {
  const long long kilobytes = MaxBlobSize != 0 ? MaxBlobSize : connection_->BlobSize;
  return kilobytes < 0 ? -1 : kilobytes * 1024;
}

std::string_view TSQLDataSet::Bytes(int field) const {
  const dsql::Descriptor& columns = statement_->columns();
  const FieldDef& def = Def(field);
  if (def.type() == TFieldType::ftString) return columns.Text(field);
  if (def.type() == TFieldType::ftFixedChar) {
    // Padded to its size in bytes; the field holds its size in characters.
    const std::string_view padded = columns.Text(field);
    const auto characters = static_cast<size_t>(def.size);
    return padded.substr(
        0, dsql::BytesOfCharacters(padded, columns.Describe(field).character_set(), characters));
  }
  auto& value = blobs_[static_cast<size_t>(field)];
  if (!value) {
    value = std::make_unique<std::string>();
    const fb::ISC_QUAD id = columns.Id(field);
    if (const auto& array = arrays_[static_cast<size_t>(field)]) {
      *value = ArrayText(*array, array->Read(connection_->Attachment(), *transaction_, id));
    } else {
      dsql::ReadBlob(connection_->Attachment(), *transaction_, id, BlobLimit(), *value);
    }
  }
  return *value;
}

// Inline: it is the per-field step of every row read, where a call and a returned record cost a
// measurable share of the open.
[[gnu::always_inline]] inline TSQLDataSet::StoredColumn TSQLDataSet::Column(int field) const {
  const dsql::Descriptor& columns = statement_->columns();
  const FieldDef& def = Def(field);
  if (columns.IsNull(field) || def.type() == TFieldType::ftUnknown) return {};
  if (def.storage() == SlotType::kBytes) return {false, nullptr, Bytes(field)};
  // The column buffer holds the value in the record slot's own layout.
  return {false, reinterpret_cast<const uint8_t*>(columns.Data(field)), {}};
}

Variant TSQLDataSet::GetFieldValue(int field) const {
  CheckActive();
  if (eof_) return {};
  const StoredColumn column = Column(field);
  if (column.null) return {};
  return DecodeSlot(Def(field), column.slot, column.bytes);
}

void TSQLDataSet::ReadRow(RecordBuilder& builder) {
  const int n = statement_->columns().count();
  builder.Begin();
  for (int i = 0; i < n; ++i) {
    const StoredColumn column = Column(i);
    if (column.null) {
      builder.SetNull(i);
    } else if (column.slot == nullptr) {
      builder.SetBytes(i, column.bytes);
    } else {
      builder.SetFixed(i, column.slot);
    }
  }
}

}  // namespace vora
