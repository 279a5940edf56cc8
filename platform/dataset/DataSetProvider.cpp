/*
 * Moves records between a dataset and its database: GetRecords reads a whole query result into a
 * packet, and ApplyUpdates writes a delta of inserts, changes and deletions back as SQL. For the
 * write, UpdateSession owns one transaction and a cache of prepared statements, and
 * ParameterBinder points their parameters at buffers it keeps. Values are therefore bound
 * immediately before the statement runs, and the commit comes once, after the last change has
 * succeeded.
 */
#include "platform/dataset/DataSetProvider.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "platform/firebird/DatabaseError.h"
#include "platform/dataset/SQLConnection.h"
#include "platform/dataset/SQLDataSet.h"

namespace vora {

namespace {

// Doubles embedded quotes, so a"b becomes "a""b" and stays a single identifier; letter case is
// kept as well.
std::string QuoteIdentifier(const std::string& name) {
  std::string quoted = "\"";
  for (const char c : name) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Gives a statement's parameters their values. Each value goes with the type it has; the server
// converts it to the parameter's type. BLOB parameters get a new BLOB holding the value's bytes.
class ParameterBinder {
 public:
  ParameterBinder(dsql::Attachment& attachment, dsql::Transaction& transaction)
      : attachment_(attachment), transaction_(transaction) {}

  // The parameters receive addresses inside these vectors, so the vectors get their full size
  // before the first BindOne and must not grow afterwards. The next Bind reuses them, so a
  // statement has to run before another one is bound.
  void Bind(dsql::Descriptor& parameters, const std::vector<Variant>& values) {
    if (parameters.count() != static_cast<int>(values.size()))
      throw EDatabaseError("Parameter count does not match the statement");
    text_.assign(values.size(), {});
    numbers_.assign(values.size(), {});
    indicators_.assign(values.size(), 0);
    for (size_t i = 0; i < values.size(); ++i) BindOne(parameters.var(static_cast<int>(i)), i, values[i]);
  }

 private:
  void BindOne(dsql::XSQLVAR& var, size_t i, const Variant& value) {
    var.sqlind = &indicators_[i];
    var.sqldata = reinterpret_cast<char*>(&numbers_[i]);
    // The low bit of the type tells the client library to look at the NULL indicator.
    var.sqltype = static_cast<int16_t>(var.sqltype | 1);
    if (value.IsNull()) {
      // A negative indicator means NULL; the data and the declared type are then left as they are.
      indicators_[i] = -1;
      return;
    }
    // Tested before the visitor, which would replace the declared type. The BLOB is written first,
    // in the same transaction, and the parameter carries just its 8-byte id.
    if ((var.sqltype & ~1) == dsql::SQL_BLOB) {
      const dsql::ISC_QUAD id = dsql::WriteBlob(attachment_, transaction_, value.AsString());
      std::memcpy(&numbers_[i], &id, sizeof id);
      return;
    }
    auto set = [&](int16_t type, int16_t length, int16_t scale) {
      var.sqltype = static_cast<int16_t>(type | 1);
      var.sqllen = length;
      var.sqlscale = scale;
      var.sqlsubtype = 0;
    };
    struct Visitor {
      ParameterBinder& self;
      size_t i;
      decltype(set)& set_type;
      dsql::XSQLVAR& var;
      void operator()(std::monostate) const {}
      void operator()(int64_t v) const {
        std::memcpy(&self.numbers_[i], &v, 8);
        set_type(dsql::SQL_INT64, 8, 0);
      }
      // The integer travels unscaled beside its scale: 12345 with scale -2 reaches the server as
      // 123.45, without passing through a double.
      void operator()(const TScaled& v) const {
        std::memcpy(&self.numbers_[i], &v.unscaled, 8);
        set_type(dsql::SQL_INT64, 8, static_cast<int16_t>(v.scale));
      }
      void operator()(double v) const {
        std::memcpy(&self.numbers_[i], &v, 8);
        set_type(dsql::SQL_DOUBLE, 8, 0);
      }
      void operator()(const std::string& v) const {
        // The length field is a signed 16-bit number, so 32767 is the largest size it can hold.
        if (v.size() > 32767) throw EDatabaseError("Value too long for a parameter");
        // The copy keeps the bytes alive after this call, since the parameter holds a pointer to
        // them.
        self.text_[i] = v;
        var.sqldata = self.text_[i].data();
        set_type(dsql::SQL_TEXT, static_cast<int16_t>(v.size()), 0);
      }
      void operator()(const TDate& v) const {
        const int32_t d = EncodeDate(v);
        std::memcpy(&self.numbers_[i], &d, 4);
        set_type(dsql::SQL_TYPE_DATE, 4, 0);
      }
      void operator()(const TTime& v) const {
        const uint32_t t = EncodeTime(v);
        std::memcpy(&self.numbers_[i], &t, 4);
        set_type(dsql::SQL_TYPE_TIME, 4, 0);
      }
      void operator()(const TTimeStamp& v) const {
        // Date first, then time, four bytes each: the order in which ArrayText reads a timestamp.
        const int32_t parts[2] = {EncodeDate(v.date), static_cast<int32_t>(EncodeTime(v.time))};
        std::memcpy(&self.numbers_[i], parts, 8);
        set_type(dsql::SQL_TIMESTAMP, 8, 0);
      }
    };
    std::visit(Visitor{*this, i, set, var}, value.storage());
  }

  dsql::Attachment& attachment_;
  dsql::Transaction& transaction_;
  std::vector<std::string> text_;
  std::vector<int64_t> numbers_;
  std::vector<int16_t> indicators_;
};

// Runs one statement after another in one transaction, preparing each distinct text once.
class UpdateSession {
 public:
  explicit UpdateSession(dsql::Attachment& attachment)
      : attachment_(attachment), transaction_(attachment), binder_(attachment, transaction_) {}

  dsql::Statement& Prepare(const std::string& sql) {
    // A text seen for the first time creates an empty entry. If preparing it throws, the entry
    // stays empty and the next call tries again.
    auto& statement = statements_[sql];
    if (!statement) statement = std::make_unique<dsql::Statement>(attachment_, transaction_, sql);
    return *statement;
  }

  long long Execute(const std::string& sql, const std::vector<Variant>& values) {
    dsql::Statement& statement = Prepare(sql);
    binder_.Bind(statement.parameters(), values);
    statement.Execute();
    return statement.RowsAffected();
  }

  // Returns the column names in key order, or an empty list if the table has no primary key. The
  // table name is bound as a value, so it is passed unquoted.
  std::vector<std::string> PrimaryKey(const std::string& table) {
    dsql::Statement& statement = Prepare(
        "SELECT s.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS c "
        "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
        "WHERE c.RDB$RELATION_NAME = ? AND c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
        "ORDER BY s.RDB$FIELD_POSITION");
    binder_.Bind(statement.parameters(), {Variant(table)});
    statement.Execute();
    std::vector<std::string> key;
    while (statement.Fetch()) {
      const dsql::XSQLVAR& var = statement.columns().var(0);
      const bool varying = (var.sqltype & ~1) == dsql::SQL_VARYING;
      uint16_t length = static_cast<uint16_t>(var.sqllen);
      // A VARCHAR buffer starts with a 2-byte length followed by the characters; a CHAR fills its
      // declared length and is padded with blanks, hence the trim.
      if (varying) std::memcpy(&length, var.sqldata, 2);
      key.push_back(TrimRight(std::string(var.sqldata + (varying ? 2 : 0), length)));
    }
    // The statement stays in the cache, and its cursor must be closed before it can be executed
    // again.
    statement.CloseCursor();
    return key;
  }

  void Commit() {
    // The statements were prepared with this transaction, so they are released before it ends.
    // References obtained from Prepare are invalid from here on.
    statements_.clear();
    transaction_.Commit();
  }

 private:
  dsql::Attachment& attachment_;
  // Declared before the binder and the statements, which use it: members are built in this order
  // and destroyed in reverse.
  dsql::Transaction transaction_;
  ParameterBinder binder_;
  std::map<std::string, std::unique_ptr<dsql::Statement>> statements_;
};

// Memo and BLOB fields are kept out of the WHERE conditions that compare old values.
bool Searchable(const FieldDef& def) {
  return def.type != TFieldType::ftMemo && def.type != TFieldType::ftBlob;
}

}  // namespace

// Forgetting the dataset here makes later calls report a missing DataSet instead of following a
// dangling pointer.
void TDataSetProvider::Notification(TComponent& going) {
  if (DataSet != nullptr && &going == static_cast<TComponent*>(DataSet)) DataSet = nullptr;
}

// A command text passed in replaces the dataset's own and remains there after the call. Rows are
// read from a fresh open to the end, and the dataset is left closed.
DataPacket TDataSetProvider::GetRecords(const std::string& command_text) {
  if (DataSet == nullptr) throw EDatabaseError(Name() + ": Missing DataSet property");
  if (!command_text.empty()) {
    if (!Options.contains(poAllowCommandText)) throw EDatabaseError("CommandText changes are not allowed");
    DataSet->Close();
    DataSet->CommandText = command_text;
  }
  DataSet->Close();
  DataSet->Open();
  DataPacket packet;
  try {
    for (int i = 0; i < DataSet->FieldCount(); ++i) packet.defs.push_back(DataSet->Fields(i).Def());
    // The layout depends on the complete list of fields, and the builder on the layout. The one
    // builder is filled again for each row.
    packet.layout = RecordLayout(packet.defs);
    RecordBuilder builder(packet.layout);
    while (!DataSet->Eof()) {
      DataSet->ReadRow(builder);
      packet.rows.push_back(packet.store.Add(builder.data()));
      DataSet->Next();
    }
  } catch (...) {
    // Closes the dataset when reading fails halfway, then passes the same error on.
    DataSet->Close();
    throw;
  }
  DataSet->Close();
  return packet;
}

// All changes share one transaction. An exception at any of them leaves before the commit, so the
// changes already executed are not committed either.
void TDataSetProvider::ApplyUpdates(const Delta& delta) {
  if (DataSet == nullptr) throw EDatabaseError(Name() + ": Missing DataSet property");
  TSQLConnection* connection = DataSet->SQLConnection();
  if (connection == nullptr) throw EDatabaseError("SQLConnection property required for this operation");

  // The table is the one the first column of a table comes from; only its columns are written.
  std::string table;
  for (const FieldDef& def : delta.defs)
    if (!def.origin_table.empty()) {
      table = def.origin_table;
      break;
    }
  if (table.empty()) throw EUpdateError("Unable to resolve record: table name not found");
  std::vector<int> columns;
  // In a join, columns of other tables and computed columns are skipped, so edits to them produce
  // no SQL.
  for (size_t i = 0; i < delta.defs.size(); ++i)
    if (delta.defs[i].origin_table == table) columns.push_back(static_cast<int>(i));

  UpdateSession session(connection->Attachment());
  std::vector<int> key;
  // With upWhereAll the old values identify the row, so no key is looked up.
  if (UpdateMode != upWhereAll) {
    // The key is made of the primary-key columns the query has; with part of a composite key
    // missing, one statement may find several rows (allowed only by poAllowMultiRecordUpdates).
    for (const std::string& key_column : session.PrimaryKey(table))
      for (const int c : columns)
        if (delta.defs[static_cast<size_t>(c)].origin_column == key_column) key.push_back(c);
    if (key.empty()) throw EUpdateError("Unable to find record: no key specified");
  }

  auto value = [&](Record record, int field) {
    return ReadValue(delta.layout, delta.defs[static_cast<size_t>(field)], record, field);
  };
  auto column_name = [&](int field) {
    return QuoteIdentifier(delta.defs[static_cast<size_t>(field)].origin_column);
  };
  const std::string quoted_table = QuoteIdentifier(table);

  for (const Change& change : delta.changes) {
    std::string sql;
    std::vector<Variant> values;
    // Appends its values to the list already begun, so it must run after the SET values are added:
    // the question marks are matched by position.
    auto where = [&](const std::vector<int>& changed) {
      std::vector<int> fields;
      if (UpdateMode == upWhereAll) {
        for (const int c : columns)
          if (Searchable(delta.defs[static_cast<size_t>(c)])) fields.push_back(c);
      } else {
        fields = key;
        // Changed columns are compared by their old values too, so an update fails if someone else
        // has altered one of them. Key columns are already in the list.
        if (UpdateMode == upWhereChanged)
          for (const int c : changed)
            if (Searchable(delta.defs[static_cast<size_t>(c)]) &&
                std::find(key.begin(), key.end(), c) == key.end())
              fields.push_back(c);
      }
      std::string clause;
      for (const int f : fields) {
        clause += clause.empty() ? " WHERE " : " AND ";
        Variant original = value(change.original, f);
        // In SQL a comparison with NULL is never true, so it needs IS NULL and takes no parameter.
        // Originals 7 and NULL give WHERE "ID" = ? AND "NAME" IS NULL, with one value.
        if (original.IsNull()) {
          clause += column_name(f) + " IS NULL";
        } else {
          clause += column_name(f) + " = ?";
          values.push_back(std::move(original));
        }
      }
      return clause;
    };

    if (change.kind == ChangeKind::kInsert) {
      std::string names, marks;
      for (const int c : columns) {
        Variant v = value(change.current, c);
        // NULL columns are left out of the INSERT, which lets the server apply their defaults.
        if (v.IsNull()) continue;
        names += (names.empty() ? "" : ", ") + column_name(c);
        marks += marks.empty() ? "?" : ", ?";
        values.push_back(std::move(v));
      }
      sql = names.empty() ? "INSERT INTO " + quoted_table + " DEFAULT VALUES"
                          : "INSERT INTO " + quoted_table + " (" + names + ") VALUES (" + marks + ")";
    } else if (change.kind == ChangeKind::kModify) {
      std::vector<int> changed;
      std::string assignments;
      for (const int c : columns) {
        Variant now = value(change.current, c);
        if (now == value(change.original, c)) continue;
        changed.push_back(c);
        assignments += (assignments.empty() ? "" : ", ") + column_name(c) + " = ?";
        values.push_back(std::move(now));
      }
      // A record whose values are all unchanged needs no statement.
      if (changed.empty()) continue;
      sql = "UPDATE " + quoted_table + " SET " + assignments;
      sql += where(changed);
    } else {
      sql = "DELETE FROM " + quoted_table;
      // A deletion has no changed columns, so upWhereChanged finds the row by its key alone.
      sql += where({});
    }

    const long long rows = session.Execute(sql, values);
    // No match means that the row is gone or that a compared value has changed since it was read.
    if (rows == 0) throw EUpdateError("Record not found or changed by another user");
    // The count is known after the statement has run; throwing here keeps its effect from being
    // committed.
    if (rows > 1 && !Options.contains(poAllowMultiRecordUpdates))
      throw EUpdateError("Update would change more than one record");
  }
  session.Commit();
}

}  // namespace vora
