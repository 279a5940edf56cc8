/*
 * Turns the changed rows of a delta into parameterised INSERT, UPDATE and DELETE statements
 * against one table. ResolveUpdateTarget comes first: it picks the table instance, the key fields
 * that find its rows and, for each field, either a place among the writable columns or the text of
 * a refusal. The three statement builders then read that target with a row's original or current
 * values, and throw EUpdateError where a change would touch a refused field. Names go into the SQL
 * quoted, and values only as "?" parameters, listed in the order of their marks.
 */
#include "platform/dataset/UpdateStatements.h"

#include <algorithm>
#include <set>

#include "platform/firebird/DatabaseError.h"

namespace vora {

namespace {

// A quote inside the name is doubled, so A"B becomes "A""B" and cannot end the identifier early.
std::string QuoteIdentifier(const std::string& name) {
  std::string quoted = "\"";
  for (const char c : name) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

// For messages only: the statements name the table alone, without its alias.
std::string InstanceName(const std::string& table, const std::string& alias) {
  return alias.empty() || alias == table ? table : table + " " + alias;
}

// Text and values grow together: Value() writes the "?" and keeps its value in the same step.
class StatementText {
 public:
  StatementText& operator<<(const std::string& text) {
    statement_.sql += text;
    return *this;
  }
  StatementText& Value(Variant value) {
    statement_.sql += '?';
    statement_.values.push_back(std::move(value));
    return *this;
  }
  ParameterisedStatement Take() { return std::move(statement_); }

 private:
  ParameterisedStatement statement_;
};

Variant FieldValue(const Delta& delta, BorrowedRecord record, int field) {
  return ReadValue(delta.layout, delta.defs[static_cast<size_t>(field)], record, field);
}

// The column's name in its table, which may differ from the name the query gives the field.
std::string ColumnName(const Delta& delta, int field) {
  return QuoteIdentifier(delta.defs[static_cast<size_t>(field)].origin_column);
}

// Whether the column may be compared with "=" in a WHERE clause. A column refused here can still
// be written; it just takes no part in finding the row, unless it belongs to the key.
bool Searchable(const FieldDef& def) {
  return def.type() != TFieldType::ftMemo && def.type() != TFieldType::ftBlob &&
         def.type() != TFieldType::ftArray && def.type() != TFieldType::ftUnknown;
}

void Refuse(const UpdateTarget& target, int field) {
  throw EUpdateError(target.refusal[static_cast<size_t>(field)]);
}

// " WHERE …" finding the row by the values the mode compares; a NULL original is found by IS NULL.
void AppendWhere(StatementText& text, const Delta& delta, const UpdateTarget& target, TUpdateMode mode,
                 BorrowedRecord original, const std::vector<int>& changed) {
  std::vector<int> fields;
  if (mode == upWhereAll) {
    for (const int c : target.columns)
      if (Searchable(delta.defs[static_cast<size_t>(c)])) fields.push_back(c);
  } else {
    // The key is compared by its original values, so a row whose key itself was changed is still
    // found. The search below keeps a changed key field from being compared twice.
    fields = target.key;
    if (mode == upWhereChanged)
      for (const int c : changed)
        if (Searchable(delta.defs[static_cast<size_t>(c)]) &&
            std::find(fields.begin(), fields.end(), c) == fields.end())
          fields.push_back(c);
  }
  // Raised for changes and deletes alone, since inserts have no WHERE clause and so work without a
  // key.
  if (mode != upWhereAll && target.key.empty()) throw EUpdateError("Unable to find record: no key specified");
  const char* joiner = " WHERE ";
  for (const int f : fields) {
    text << joiner << ColumnName(delta, f);
    Variant value = FieldValue(delta, original, f);
    // In SQL "= NULL" is true for no row, so a NULL takes no parameter and is written out as a
    // test.
    if (value.IsNull()) {
      text << " IS NULL";
    } else {
      text << " = ";
      text.Value(std::move(value));
    }
    joiner = " AND ";
  }
}

}  // namespace

UpdateTarget ResolveUpdateTarget(const std::vector<FieldDef>& defs, TUpdateMode mode, TableCatalog& catalog) {
  // The table instances of the query, in the order of their first field.
  std::vector<std::pair<std::string, std::string>> instances;
  for (const FieldDef& def : defs) {
    // A field that cannot be written does not make its table a candidate.
    if (def.origin_table.empty() || !def.unwritable.empty()) continue;
    const std::pair<std::string, std::string> instance{def.origin_table, def.origin_alias};
    if (std::find(instances.begin(), instances.end(), instance) == instances.end())
      instances.push_back(instance);
  }
  if (instances.empty()) {
    // A UNION's columns, say, name a table that their rows need not come from.
    const auto why =
        std::find_if(defs.begin(), defs.end(), [](const FieldDef& d) { return !d.unwritable.empty(); });
    throw EUpdateError("Unable to resolve record: " +
                       (why != defs.end() ? why->unwritable : "table name not found"));
  }

  UpdateTarget target;
  // Reads target through the reference at each call, so its answer follows the instance that the
  // loop below puts there, and after the loop the one finally chosen.
  auto of_instance = [&](const FieldDef& def) {
    return def.origin_table == target.table && def.origin_alias == target.alias;
  };
  if (mode == upWhereAll) {
    std::tie(target.table, target.alias) = instances.front();
  } else {
    // The key is made of the primary-key columns the query has; with part of a composite key
    // missing, one statement may find several rows (allowed only by poAllowMultiRecordUpdates).
    std::map<std::string, std::vector<std::string>> keys;
    for (const auto& instance : instances) {
      std::tie(target.table, target.alias) = instance;
      // A table joined to itself appears under two aliases, but its key is asked of the catalog
      // once.
      if (!keys.contains(target.table)) keys[target.table] = catalog.PrimaryKey(target.table);
      const std::vector<std::string>& key_columns = keys[target.table];
      // The key follows the order of the catalog's key columns, not that of the query's fields. A
      // key column selected twice gives two entries.
      for (const std::string& key_column : key_columns)
        for (size_t i = 0; i < defs.size(); ++i)
          if (of_instance(defs[i]) && defs[i].origin_column == key_column)
            target.key.push_back(static_cast<int>(i));
      // The first instance with any key column in the query wins. If a query joins two tables and
      // selects only the second one's key, the second is updated, though the first has the earlier
      // field.
      if (!target.key.empty()) break;
    }
    // Without any, inserts still go to the first instance; changes and deletes are refused.
    if (target.key.empty()) std::tie(target.table, target.alias) = instances.front();
  }

  const std::map<std::string, std::string> read_only = catalog.ReadOnlyColumns(target.table);
  const std::string updated = InstanceName(target.table, target.alias);
  // Parallel to defs: an empty text means that the field can be written.
  target.refusal.resize(defs.size());
  for (size_t i = 0; i < defs.size(); ++i) {
    const FieldDef& def = defs[i];
    std::string& refusal = target.refusal[i];
    const std::string field = "Field '" + def.name + "' cannot be changed: ";
    // The first reason that holds is the one reported, so the broader ones come before the look at
    // the column itself. The read-only lookup goes by column name alone and is valid only once the
    // field is known to belong to the target's instance.
    if (!def.unwritable.empty()) {
      refusal = field + def.unwritable;
    } else if (def.origin_table.empty()) {
      refusal = field + "it comes from no table column";
    } else if (!of_instance(def)) {
      refusal = field + "it comes from " + InstanceName(def.origin_table, def.origin_alias) +
                ", not from the updated table " + updated;
    } else if (const auto found = read_only.find(def.origin_column); found != read_only.end()) {
      refusal = field + "column " + def.origin_column + " of " + target.table + " is " + found->second;
    } else if (def.read_only) {
      refusal = field + "it is read-only";
    } else {
      // A field gets here only with an empty refusal, so each field is either in columns or has a
      // reason, never both. The builders rely on this.
      target.columns.push_back(static_cast<int>(i));
    }
  }
  return target;
}

ParameterisedStatement InsertStatement(const Delta& delta, const UpdateTarget& target,
                                       BorrowedRecord current) {
  // A value the row holds outside the target would be lost.
  for (size_t i = 0; i < delta.defs.size(); ++i)
    if (!target.refusal[i].empty() && !FieldValue(delta, current, static_cast<int>(i)).IsNull())
      Refuse(target, static_cast<int>(i));
  if (target.columns.empty())
    throw EUpdateError("Unable to insert into " + target.table + ": the query holds none of its columns");
  // Every column the row holds, NULL as NULL, so that no default replaces what the user left empty.
  StatementText text;
  text << "INSERT INTO " << QuoteIdentifier(target.table) << " (";
  for (size_t k = 0; k < target.columns.size(); ++k)
    text << (k ? ", " : "") << ColumnName(delta, target.columns[k]);
  text << ") VALUES (";
  for (size_t k = 0; k < target.columns.size(); ++k) {
    if (k) text << ", ";
    text.Value(FieldValue(delta, current, target.columns[k]));
  }
  text << ")";
  return text.Take();
}

ParameterisedStatement UpdateStatement(const Delta& delta, const UpdateTarget& target, TUpdateMode mode,
                                       BorrowedRecord original, BorrowedRecord current) {
  std::vector<int> changed;
  for (size_t i = 0; i < delta.defs.size(); ++i) {
    const int field = static_cast<int>(i);
    // The comparison comes before the refusal, so a computed or joined field that was left alone
    // does not block changes to the others.
    if (FieldValue(delta, current, field) == FieldValue(delta, original, field)) continue;
    if (!target.refusal[i].empty()) Refuse(target, field);
    changed.push_back(field);
  }
  // Nothing differs, so the statement is empty and the caller has nothing to run.
  if (changed.empty()) return {};
  StatementText text;
  text << "UPDATE " << QuoteIdentifier(target.table) << " SET ";
  for (size_t k = 0; k < changed.size(); ++k) {
    text << (k ? ", " : "") << ColumnName(delta, changed[k]) << " = ";
    text.Value(FieldValue(delta, current, changed[k]));
  }
  // Appended after the SET list, so that the WHERE values follow the new values, as their "?"
  // marks do.
  AppendWhere(text, delta, target, mode, original, changed);
  return text.Take();
}

// The changed list passed on is empty, so upWhereChanged finds the row by its key alone here, just
// as a mode that compares only the key does.
ParameterisedStatement DeleteStatement(const Delta& delta, const UpdateTarget& target, TUpdateMode mode,
                                       BorrowedRecord original) {
  StatementText text;
  text << "DELETE FROM " << QuoteIdentifier(target.table);
  AppendWhere(text, delta, target, mode, original, {});
  return text.Take();
}

}  // namespace vora
