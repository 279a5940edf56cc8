#include "platform/dataset/components/UpdateStatements.h"

#include <algorithm>
#include <set>

#include "platform/firebird/DatabaseError.h"

namespace vora {

namespace {

std::string QuoteIdentifier(const std::string& name) {
  std::string quoted = "\"";
  for (const char c : name) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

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

std::string ColumnName(const Delta& delta, int field) {
  return QuoteIdentifier(delta.defs[static_cast<size_t>(field)].origin_column);
}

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
    fields = target.key;
    if (mode == upWhereChanged)
      for (const int c : changed)
        if (Searchable(delta.defs[static_cast<size_t>(c)]) &&
            std::find(fields.begin(), fields.end(), c) == fields.end())
          fields.push_back(c);
  }
  if (mode != upWhereAll && target.key.empty()) throw EUpdateError("Unable to find record: no key specified");
  const char* joiner = " WHERE ";
  for (const int f : fields) {
    text << joiner << ColumnName(delta, f);
    Variant value = FieldValue(delta, original, f);
    if (value.IsNull()) {
      text << " IS NULL";
    } else {
      text << " = ";
      text.Value(std::move(value));
    }
    joiner = " AND ";
  }
}

// A table of the query under one alias: its rows are one source of the query's rows.
struct TableInstance {
  std::string table;
  std::string alias;

  bool Holds(const FieldDef& def) const { return def.origin_table == table && def.origin_alias == alias; }
  bool operator==(const TableInstance&) const = default;
};

// The table instances whose columns the query holds plainly, in the order of their first field.
std::vector<TableInstance> TableInstances(const std::vector<FieldDef>& defs) {
  std::vector<TableInstance> instances;
  for (const FieldDef& def : defs) {
    if (def.origin_table.empty() || !def.unwritable.empty()) continue;
    TableInstance instance{def.origin_table, def.origin_alias};
    if (std::find(instances.begin(), instances.end(), instance) == instances.end())
      instances.push_back(std::move(instance));
  }
  if (instances.empty()) {
    // A UNION's columns, say, name a table that their rows need not come from.
    const auto why =
        std::find_if(defs.begin(), defs.end(), [](const FieldDef& d) { return !d.unwritable.empty(); });
    throw EUpdateError("Unable to resolve record: " +
                       (why != defs.end() ? why->unwritable : "table name not found"));
  }
  return instances;
}

// The fields that hold the instance's key columns, in key order.
std::vector<int> KeyFields(const std::vector<FieldDef>& defs, const TableInstance& instance,
                           const std::vector<std::string>& key_columns) {
  std::vector<int> key;
  for (const std::string& key_column : key_columns)
    for (size_t i = 0; i < defs.size(); ++i)
      if (instance.Holds(defs[i]) && defs[i].origin_column == key_column) key.push_back(static_cast<int>(i));
  return key;
}

// The instance changes are written to, with its key. The key is made of the primary-key columns
// the query has; with part of a composite key missing, one statement may find several rows
// (allowed only by poAllowMultiRecordUpdates).
UpdateTarget ChooseTarget(const std::vector<FieldDef>& defs, const std::vector<TableInstance>& instances,
                          TUpdateMode mode, TableCatalog& catalog) {
  if (mode != upWhereAll) {
    std::map<std::string, std::vector<std::string>> keys;
    for (const TableInstance& instance : instances) {
      if (!keys.contains(instance.table)) keys[instance.table] = catalog.PrimaryKey(instance.table);
      std::vector<int> key = KeyFields(defs, instance, keys[instance.table]);
      if (!key.empty()) return {instance.table, instance.alias, {}, std::move(key), {}};
    }
  }
  // Without any key, inserts still go to the first instance; changes and deletes are refused.
  return {instances.front().table, instances.front().alias, {}, {}, {}};
}

// Why a change of the field cannot be written to the target; empty when it can.
std::string Refusal(const FieldDef& def, const UpdateTarget& target,
                    const std::map<std::string, std::string>& read_only) {
  const std::string field = "Field '" + def.name + "' cannot be changed: ";
  if (!def.unwritable.empty()) return field + def.unwritable;
  if (def.origin_table.empty()) return field + "it comes from no table column";
  if (!TableInstance{target.table, target.alias}.Holds(def))
    return field + "it comes from " + InstanceName(def.origin_table, def.origin_alias) +
           ", not from the updated table " + InstanceName(target.table, target.alias);
  if (const auto found = read_only.find(def.origin_column); found != read_only.end())
    return field + "column " + def.origin_column + " of " + target.table + " is " + found->second;
  if (def.read_only) return field + "it is read-only";
  return {};
}

}  // namespace

UpdateTarget ResolveUpdateTarget(const std::vector<FieldDef>& defs, TUpdateMode mode, TableCatalog& catalog) {
  UpdateTarget target = ChooseTarget(defs, TableInstances(defs), mode, catalog);
  const std::map<std::string, std::string> read_only = catalog.ReadOnlyColumns(target.table);
  target.refusal.resize(defs.size());
  for (size_t i = 0; i < defs.size(); ++i) {
    target.refusal[i] = Refusal(defs[i], target, read_only);
    if (target.refusal[i].empty()) target.columns.push_back(static_cast<int>(i));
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
    if (FieldValue(delta, current, field) == FieldValue(delta, original, field)) continue;
    if (!target.refusal[i].empty()) Refuse(target, field);
    changed.push_back(field);
  }
  if (changed.empty()) return {};
  StatementText text;
  text << "UPDATE " << QuoteIdentifier(target.table) << " SET ";
  for (size_t k = 0; k < changed.size(); ++k) {
    text << (k ? ", " : "") << ColumnName(delta, changed[k]) << " = ";
    text.Value(FieldValue(delta, current, changed[k]));
  }
  AppendWhere(text, delta, target, mode, original, changed);
  return text.Take();
}

ParameterisedStatement DeleteStatement(const Delta& delta, const UpdateTarget& target, TUpdateMode mode,
                                       BorrowedRecord original) {
  StatementText text;
  text << "DELETE FROM " << QuoteIdentifier(target.table);
  AppendWhere(text, delta, target, mode, original, {});
  return text.Take();
}

}  // namespace vora
