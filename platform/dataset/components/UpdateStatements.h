#pragma once
// The statements that apply a client's changes: which table instance of the query they write to,
// and one builder per change kind, each making its SQL text and its parameter values together.
// The texts are plain Firebird 2.0 SQL, dialect 3: INSERT … VALUES, UPDATE … SET … WHERE,
// DELETE … WHERE, with quoted names and one "?" per value (NULL as a NULL value, never as a
// default).
#include <map>
#include <string>
#include <vector>

#include "platform/dataset/store/DataPacket.h"

namespace vora {

enum TUpdateMode {
  upWhereAll,      // rows found by all their original values
  upWhereChanged,  // by their key and the original values of the changed fields
  upWhereKeyOnly,  // by their key (the table's primary key) alone
};

// What the database says of a table.
class TableCatalog {
 public:
  virtual ~TableCatalog() = default;
  // Columns of its primary key, in key order; empty when it has none.
  virtual std::vector<std::string> PrimaryKey(const std::string& table) = 0;
  // Its columns that cannot be written, each with the reason ("computed", "an array").
  virtual std::map<std::string, std::string> ReadOnlyColumns(const std::string& table) = 0;
};

// The table instance that changes are written to, and for each field of the query whether and
// why not a change of it can be written there.
struct UpdateTarget {
  std::string table;
  std::string alias;                 // the instance's alias in the query (the table's name where it has none)
  std::vector<int> columns;          // fields that are writable columns of the instance, in field order
  std::vector<int> key;              // fields of its key (for the key-based update modes)
  std::vector<std::string> refusal;  // per field: why a change of it cannot be written; empty if it can
};

// The updated instance is the first of the query (in field order) whose key columns the query
// selects; finding rows by all their values, or where the query selects no instance's key, the
// first one (then with no key: it takes inserts only). Raises EUpdateError when the query has no
// table instance.
UpdateTarget ResolveUpdateTarget(const std::vector<FieldDef>& defs, TUpdateMode mode, TableCatalog& catalog);

struct ParameterisedStatement {
  std::string sql;
  std::vector<Variant> values;  // one per "?", in order
};

// Each raises EUpdateError naming the field when the change holds a value that the target cannot
// take (a changed or inserted field of another table, instance, computed column or expression);
// a change or delete also when the mode finds rows by a key and the target has none.
ParameterisedStatement InsertStatement(const Delta& delta, const UpdateTarget& target,
                                       BorrowedRecord current);
ParameterisedStatement UpdateStatement(const Delta& delta, const UpdateTarget& target, TUpdateMode mode,
                                       BorrowedRecord original, BorrowedRecord current);
ParameterisedStatement DeleteStatement(const Delta& delta, const UpdateTarget& target, TUpdateMode mode,
                                       BorrowedRecord original);

}  // namespace vora
