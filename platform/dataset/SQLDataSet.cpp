#include "platform/dataset/SQLDataSet.h"

#include <cstring>

#include "platform/firebird/DatabaseError.h"
#include "platform/dataset/SQLConnection.h"

namespace vora {

namespace {

bool IsBlank(const std::string& text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) > 32) return false;
  return true;
}

std::string Name(const char* text, int16_t length) {
  return std::string(text, static_cast<size_t>(length < 0 ? 0 : length));
}

FieldDef DescribeColumn(const dsql::XSQLVAR& var) {
  FieldDef def;
  def.name = Name(var.aliasname, var.aliasname_length);
  if (def.name.empty()) def.name = Name(var.sqlname, var.sqlname_length);
  def.origin_table = Name(var.relname, var.relname_length);
  if (!def.origin_table.empty()) def.origin_column = Name(var.sqlname, var.sqlname_length);
  def.required = (var.sqltype & 1) == 0;
  def.scale = var.sqlscale < 0 ? var.sqlscale : 0;
  const bool scaled = var.sqlscale < 0;
  switch (var.sqltype & ~1) {
    case dsql::SQL_SHORT:
      def.type = scaled ? TFieldType::ftBCD : TFieldType::ftSmallint;
      def.storage = Storage::kInt16;
      break;
    case dsql::SQL_LONG:
      def.type = scaled ? TFieldType::ftBCD : TFieldType::ftInteger;
      def.storage = Storage::kInt32;
      break;
    case dsql::SQL_INT64:
      def.type = scaled ? TFieldType::ftBCD : TFieldType::ftLargeint;
      def.storage = Storage::kInt64;
      break;
    case dsql::SQL_FLOAT:
      def.type = TFieldType::ftSingle;
      def.storage = Storage::kFloat32;
      def.scale = 0;
      break;
    case dsql::SQL_DOUBLE:
    case dsql::SQL_D_FLOAT:
      def.type = TFieldType::ftFloat;
      def.storage = Storage::kFloat64;
      def.scale = 0;
      break;
    case dsql::SQL_TEXT:
      def.type = TFieldType::ftFixedChar;
      def.size = static_cast<unsigned short>(var.sqllen);
      break;
    case dsql::SQL_VARYING:
      def.type = TFieldType::ftString;
      def.size = static_cast<unsigned short>(var.sqllen);
      break;
    case dsql::SQL_TYPE_DATE:
      def.type = TFieldType::ftDate;
      def.storage = Storage::kDate;
      break;
    case dsql::SQL_TYPE_TIME:
      def.type = TFieldType::ftTime;
      def.storage = Storage::kTime;
      break;
    case dsql::SQL_TIMESTAMP:
      def.type = TFieldType::ftTimeStamp;
      def.storage = Storage::kTimeStamp;
      break;
    case dsql::SQL_BLOB:
      def.type = var.sqlsubtype == 1 ? TFieldType::ftMemo : TFieldType::ftBlob;
      def.scale = 0;
      break;
    default:
      throw EDatabaseError("Unsupported data type of column " + def.name);
  }
  if (def.storage == Storage::kBytes) def.scale = 0;
  return def;
}

bool IsNullColumn(const dsql::XSQLVAR& var) {
  return (var.sqltype & 1) != 0 && *var.sqlind < 0;
}

}  // namespace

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
  if (connection_ != nullptr) connection_->Register(*this);
}

std::vector<FieldDef> TSQLDataSet::InternalOpen() {
  if (connection_ == nullptr) throw EDatabaseError("SQLConnection property required for this operation");
  if (IsBlank(CommandText)) throw EDatabaseError("No SQL statement available");
  dsql::Attachment& attachment = connection_->Attachment();
  auto transaction = std::make_unique<dsql::Transaction>(attachment);
  auto statement = std::make_unique<dsql::Statement>(attachment, *transaction, CommandText);
  if (!statement->returns_cursor()) throw EDatabaseError("Cursor not returned from Query");
  if (statement->parameters().count() > 0) throw EDatabaseError("Parameter values not supplied");
  std::vector<FieldDef> defs;
  dsql::Descriptor& columns = statement->columns();
  for (int i = 0; i < columns.count(); ++i) defs.push_back(DescribeColumn(columns.var(i)));
  statement->Execute();
  transaction_ = std::move(transaction);
  statement_ = std::move(statement);
  defs_ = defs;
  blobs_.clear();
  blobs_.resize(defs_.size());
  try {
    eof_ = !statement_->Fetch();
  } catch (...) {
    InternalClose();
    throw;
  }
  return defs;
}

void TSQLDataSet::InternalClose() {
  eof_ = true;
  blobs_.clear();
  // The statement goes before its transaction; the transaction only read, so it ends by commit.
  statement_.reset();
  if (transaction_) {
    std::unique_ptr<dsql::Transaction> transaction = std::move(transaction_);
    transaction->Commit();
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
  const dsql::XSQLVAR& var = statement_->columns().var(field);
  switch (var.sqltype & ~1) {
    case dsql::SQL_VARYING: {
      uint16_t length;
      std::memcpy(&length, var.sqldata, 2);
      return {var.sqldata + 2, length};
    }
    case dsql::SQL_TEXT:
      return {var.sqldata, static_cast<unsigned short>(var.sqllen)};
    default: {
      auto& blob = blobs_[static_cast<size_t>(field)];
      if (!blob) {
        blob = std::make_unique<std::string>();
        dsql::ISC_QUAD id;
        std::memcpy(&id, var.sqldata, sizeof id);
        dsql::ReadBlob(connection_->Attachment(), *transaction_, id, BlobLimit(), *blob);
      }
      return *blob;
    }
  }
}

Variant TSQLDataSet::GetFieldValue(int field) const {
  CheckActive();
  if (eof_) return {};
  const dsql::XSQLVAR& var = statement_->columns().var(field);
  if (IsNullColumn(var)) return {};
  const FieldDef& def = defs_[static_cast<size_t>(field)];
  if (def.storage == Storage::kBytes) return std::string(Bytes(field));
  // The column buffer holds the value in the record slot's own representation.
  RecordLayout layout(std::vector<FieldDef>{def});
  RecordBuilder builder(layout);
  builder.Begin();
  builder.SetFixed(0, var.sqldata);
  return ReadValue(layout, def, builder.data().data(), 0);
}

void TSQLDataSet::ReadRow(RecordBuilder& builder) {
  dsql::Descriptor& columns = statement_->columns();
  const int n = columns.count();
  builder.Begin();
  for (int i = 0; i < n; ++i) {
    const dsql::XSQLVAR& var = columns.var(i);
    const bool bytes = defs_[static_cast<size_t>(i)].storage == Storage::kBytes;
    if (IsNullColumn(var)) {
      builder.SetNull(i);
      if (bytes) builder.SetBytes(i, {});
    } else if (bytes) {
      builder.SetBytes(i, Bytes(i));
    } else {
      builder.SetFixed(i, var.sqldata);
    }
  }
}

}  // namespace vora
