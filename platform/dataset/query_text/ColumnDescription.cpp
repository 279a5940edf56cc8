/*
 * Turns the server's description of a prepared query's columns into field definitions, in column
 * order. DescribeFields runs DescribeColumn on each column, adds the relation alias and, for an
 * array, what the lookup returns, and last has UnwritableColumns read the query's text against the
 * origins gathered on the way. A column that cannot be shown keeps its place as a read-only field
 * of unknown kind, so definitions, arrays and origins share one index per column.
 */
#include "platform/dataset/query_text/ColumnDescription.h"

#include <optional>

#include "platform/dataset/values/ClientTypes.h"
#include "platform/dataset/query_text/SelectList.h"
#include "platform/firebird/CharacterSet.h"

namespace vora {

// The name must be set before the call, since the note is built from it; the origin is left as it
// was.
void Unshowable(FieldDef& def, const std::string& what) {
  def.kind = ColumnKind::kUnknown;
  def.scale = 0;
  def.size = 0;
  def.read_only = true;
  def.note = "Column " + def.name + " is " + what + ", which cannot be shown: it reads as NULL";
}

FieldDef DescribeColumn(const dsql::SqlDescription& column) {
  FieldDef def;
  def.name = column.alias.empty() ? column.name : column.alias;
  def.origin_table = column.relation;
  if (!def.origin_table.empty()) def.origin_column = column.name;
  def.required = !column.nullable;
  const std::optional<ColumnKind> kind = KindOfSqlType(column.type, column.scale, column.subtype);
  if (!kind) {
    Unshowable(def, "of data type " + std::to_string(column.type));
    return def;
  }
  def.kind = *kind;
  if (def.type() == TFieldType::ftBCD) def.scale = column.scale;
  if (def.kind == ColumnKind::kArray) def.read_only = true;
  // A length of 40 bytes at 4 bytes per character gives a size of 10.
  if (def.kind == ColumnKind::kChar || def.kind == ColumnKind::kVarChar) {
    // the length counts bytes of the connection's character set; the size counts characters.
    def.size = column.length / dsql::MaxBytesPerCharacter(column.character_set());
  }
  return def;
}

DescribedFields DescribeFields(dsql::Statement& statement, std::string_view sql, const ArrayLookup& lookup) {
  dsql::Descriptor& columns = statement.columns();
  const std::vector<std::string> relation_aliases = statement.RelationAliases();
  DescribedFields fields;
  fields.arrays.resize(static_cast<size_t>(columns.count()));
  std::vector<ColumnOrigin> origins;
  for (int i = 0; i < columns.count(); ++i) {
    const auto at = static_cast<size_t>(i);
    FieldDef def = DescribeColumn(columns.Describe(i));
    if (!def.origin_table.empty()) def.origin_alias = relation_aliases[at];
    if (def.type() == TFieldType::ftArray) {
      try {
        fields.arrays[at] = lookup(def);
      } catch (const std::exception& error) {
        // The slot in arrays stays null, and the loop goes on with the next column.
        Unshowable(def, std::string("an array whose description cannot be read (") + error.what() + ")");
      }
    }
    // The origin is copied before the definition is moved from on the next line.
    origins.push_back({def.origin_table, def.origin_alias});
    fields.defs.push_back(std::move(def));
  }
  // The server's description names a column for a UNION's rows, for some expressions and for the
  // rows of a derived table too; the text tells which values really are that column.
  const std::vector<std::string> unwritable = UnwritableColumns(sql, origins);
  for (size_t i = 0; i < fields.defs.size(); ++i) fields.defs[i].unwritable = unwritable[i];
  return fields;
}

}  // namespace vora
