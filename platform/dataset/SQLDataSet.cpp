/*
 * Runs a query in a read-only transaction and hands out its rows one at a time, forward only.
 * InternalOpen prepares the statement, describes its columns, executes it and fetches the first
 * row; Next fetches the following ones, and InternalClose releases everything. The current row
 * lives in the statement's column buffers, from which GetFieldValue takes one value and ReadRow a
 * whole record. BLOB and array contents are fetched on first use and cached until the row changes.
 */
#include "platform/dataset/SQLDataSet.h"

#include <cstring>

#include "platform/dataset/ArrayText.h"
#include "platform/dataset/SQLConnection.h"
#include "platform/firebird/CharacterSet.h"
#include "platform/firebird/DatabaseError.h"

namespace vora {

namespace {

// Blanks and control characters up to code 32 count as blank. The cast keeps bytes from 128 up, as
// in UTF-8 text, from turning negative and passing for blanks.
bool IsBlank(const std::string& text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) > 32) return false;
  return true;
}

// The descriptor's names are delimited by their length and need not end in a zero byte; a negative
// length gives an empty name.
std::string Name(const char* text, int16_t length) {
  return std::string(text, static_cast<size_t>(length < 0 ? 0 : length));
}

// A field that shows nothing: a type this layer cannot show. Opening still succeeds.
void Unshowable(FieldDef& def, const std::string& what) {
  def.type = TFieldType::ftUnknown;
  def.storage = Storage::kBytes;
  def.scale = 0;
  def.size = 0;
  def.read_only = true;
  def.note = "Column " + def.name + " is " + what + ", which cannot be shown: it reads as NULL";
}

// Chooses the field type and, with it, the record slot. For numbers, dates and booleans the slot
// must have the width and representation of the server's buffer, because GetFieldValue and ReadRow
// copy that buffer unconverted.
FieldDef DescribeColumn(const dsql::XSQLVAR& var) {
  FieldDef def;
  def.name = Name(var.aliasname, var.aliasname_length);
  if (def.name.empty()) def.name = Name(var.sqlname, var.sqlname_length);
  def.origin_table = Name(var.relname, var.relname_length);
  // A computed column has no table, and then both origin names stay empty.
  if (!def.origin_table.empty()) def.origin_column = Name(var.sqlname, var.sqlname_length);
  // A clear low bit in sqltype means that the column is not nullable.
  def.required = (var.sqltype & 1) == 0;
  // The scale is a power of ten, zero or negative: 12.34 in a column of scale -2 arrives as 1234.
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
      // Also a NUMERIC or DECIMAL of a dialect 1 database, which keeps them as doubles.
      def.type = TFieldType::ftFloat;
      def.storage = Storage::kFloat64;
      def.scale = 0;
      break;
    case dsql::SQL_TEXT:
    case dsql::SQL_VARYING:
      // sqllen counts bytes of the connection's character set; the size counts characters.
      def.type = (var.sqltype & ~1) == dsql::SQL_TEXT ? TFieldType::ftFixedChar : TFieldType::ftString;
      // The low byte of the subtype is the character set, the rest the collation. With 4 bytes per
      // character, a sqllen of 40 gives a size of 10.
      def.size = static_cast<unsigned short>(var.sqllen) / dsql::MaxBytesPerCharacter(var.sqlsubtype & 0xFF);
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
    case dsql::SQL_BOOLEAN:
      def.type = TFieldType::ftBoolean;
      def.storage = Storage::kBool;
      break;
    case dsql::SQL_BLOB:
      // Sub-type 1 is text; every other one (binary, BLR, user-defined) is read as its bytes.
      def.type = var.sqlsubtype == 1 ? TFieldType::ftMemo : TFieldType::ftBlob;
      def.scale = 0;
      break;
    case dsql::SQL_ARRAY:
      def.type = TFieldType::ftArray;
      def.read_only = true;
      def.scale = 0;
      break;
    default:
      Unshowable(def, "of data type " + std::to_string(var.sqltype & ~1));
  }
  if (def.storage == Storage::kBytes) def.scale = 0;
  return def;
}

// The indicator is consulted just for a nullable column; for others sqlind is not read at all.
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
    // The close comes while connection_ is still the old one, since the open statement and
    // transaction belong to its attachment.
    Close();
  } catch (const std::exception&) {
    // As above: the dataset is closed, whatever the end of its transaction answered.
  }
  if (connection_ != nullptr) connection_->Unregister(*this);
  connection_ = connection;
  if (connection_ != nullptr) connection_->Register(*this);
}

// Works on local objects until the statement has executed, so an earlier failure leaves the
// members untouched. The statement is declared after the transaction and is therefore destroyed
// before it when an exception unwinds.
std::vector<FieldDef> TSQLDataSet::InternalOpen() {
  if (connection_ == nullptr) throw EDatabaseError("SQLConnection property required for this operation");
  if (IsBlank(CommandText)) throw EDatabaseError("No SQL statement available");
  dsql::Attachment& attachment = connection_->Attachment();
  // A read cannot change anything, whatever the query calls; on any failure below the transaction
  // is rolled back by its owner.
  auto transaction = std::make_unique<dsql::Transaction>(attachment, dsql::TransactionAccess::kReadOnly);
  auto statement = std::make_unique<dsql::Statement>(attachment, *transaction, CommandText);
  if (!statement->returns_cursor()) throw EDatabaseError("Cursor not returned from Query");
  if (statement->parameters().count() > 0) throw EDatabaseError("Parameter values not supplied");
  std::vector<FieldDef> defs;
  dsql::Descriptor& columns = statement->columns();
  const std::vector<std::string> aliases = statement->RelationAliases();
  // One entry per column, left null unless the column is an array; Bytes uses this to tell arrays
  // from BLOBs.
  std::vector<std::unique_ptr<dsql::ArrayColumn>> arrays(static_cast<size_t>(columns.count()));
  for (int i = 0; i < columns.count(); ++i) {
    FieldDef def = DescribeColumn(columns.var(i));
    if (!def.origin_table.empty()) def.origin_alias = aliases[static_cast<size_t>(i)];
    if (def.type == TFieldType::ftArray) {
      // An array whose description fails costs that one column, which then reads as NULL, and not
      // the whole query.
      try {
        arrays[static_cast<size_t>(i)] = std::make_unique<dsql::ArrayColumn>(
            connection_->ArrayApi(), attachment, *transaction, def.origin_table, def.origin_column);
      } catch (const std::exception& error) {
        Unshowable(def, std::string("an array whose description cannot be read (") + error.what() + ")");
      }
    }
    defs.push_back(std::move(def));
  }
  statement->Execute();
  // The members take over before the first fetch, so that InternalClose can release everything if
  // that fetch fails.
  transaction_ = std::move(transaction);
  statement_ = std::move(statement);
  defs_ = defs;
  arrays_ = std::move(arrays);
  blobs_.clear();
  blobs_.resize(defs_.size());
  try {
    // Opening already places the dataset on the first row; an empty result starts at the end.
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
  arrays_.clear();
  // The statement goes before its transaction. A read keeps nothing, so its transaction ends by
  // rollback, after a failed fetch as after the last row.
  statement_.reset();
  if (transaction_) {
    // Moving the transaction out first leaves transaction_ null even if the rollback throws, so a
    // second close does not try it again.
    std::unique_ptr<dsql::Transaction> transaction = std::move(transaction_);
    transaction->Rollback();
  }
}

void TSQLDataSet::Next() {
  CheckActive();
  if (eof_) return;
  // The cached contents belong to the row being left. Views that Bytes returned into them or into
  // the column buffers must not be used after this call.
  for (auto& blob : blobs_) blob.reset();
  eof_ = !statement_->Fetch();
}

long long TSQLDataSet::BlobLimit() const {
  // A MaxBlobSize of 0 defers to the connection's setting; a negative result means no limit and is
  // passed on as -1.
  const long long kilobytes = MaxBlobSize != 0 ? MaxBlobSize : connection_->BlobSize;
  return kilobytes < 0 ? -1 : kilobytes * 1024;
}

// Returns a view, not a copy: into the column buffer for CHAR and VARCHAR, into the cache for
// BLOBs and arrays. Callers must rule out NULL first, as the buffer is read without looking at the
// indicator.
std::string_view TSQLDataSet::Bytes(int field) const {
  const dsql::XSQLVAR& var = statement_->columns().var(field);
  switch (var.sqltype & ~1) {
    case dsql::SQL_VARYING: {
      uint16_t length;
      // A VARYING buffer starts with a 2-byte length, and the characters follow it.
      std::memcpy(&length, var.sqldata, 2);
      return {var.sqldata + 2, length};
    }
    case dsql::SQL_TEXT:
      // A CHAR value has no length of its own: the whole declared width is returned, padding
      // blanks included.
      return {var.sqldata, static_cast<unsigned short>(var.sqllen)};
    default: {
      auto& value = blobs_[static_cast<size_t>(field)];
      if (!value) {
        value = std::make_unique<std::string>();
        dsql::ISC_QUAD id;
        // The row itself holds an 8-byte id; the contents need a separate read within the
        // transaction that fetched the row.
        std::memcpy(&id, var.sqldata, sizeof id);
        if (const auto& array = arrays_[static_cast<size_t>(field)]) {
          *value = ArrayText(*array, array->Read(connection_->Attachment(), *transaction_, id));
        } else {
          dsql::ReadBlob(connection_->Attachment(), *transaction_, id, BlobLimit(), *value);
        }
      }
      return *value;
    }
  }
}

Variant TSQLDataSet::GetFieldValue(int field) const {
  CheckActive();
  if (eof_) return {};
  const dsql::XSQLVAR& var = statement_->columns().var(field);
  const FieldDef& def = defs_[static_cast<size_t>(field)];
  if (IsNullColumn(var) || def.type == TFieldType::ftUnknown) return {};
  if (def.storage == Storage::kBytes) return std::string(Bytes(field));
  // The column buffer holds the value in the record slot's own representation.
  RecordLayout layout(std::vector<FieldDef>{def});
  // A one-field record lets ReadValue do the decoding, so a value read here equals the same field
  // read from a stored record.
  RecordBuilder builder(layout);
  builder.Begin();
  builder.SetFixed(0, var.sqldata);
  return ReadValue(layout, def, builder.data().data(), 0);
}

// Needs a current row, which it does not check. The loop runs in ascending field order because
// SetBytes appends, and the record's layout finds byte fields in that order.
void TSQLDataSet::ReadRow(RecordBuilder& builder) {
  dsql::Descriptor& columns = statement_->columns();
  const int n = columns.count();
  builder.Begin();
  for (int i = 0; i < n; ++i) {
    const dsql::XSQLVAR& var = columns.var(i);
    const FieldDef& def = defs_[static_cast<size_t>(i)];
    const bool bytes = def.storage == Storage::kBytes;
    if (IsNullColumn(var) || def.type == TFieldType::ftUnknown) {
      builder.SetNull(i);
      // A NULL byte field still gets an empty value, as WriteValue does it.
      if (bytes) builder.SetBytes(i, {});
    } else if (bytes) {
      builder.SetBytes(i, Bytes(i));
    } else {
      builder.SetFixed(i, var.sqldata);
    }
  }
}

}  // namespace vora
