#pragma once
// What each field of a query is, described once, from the server's description of its column and
// the query's text: its type and how a record keeps it, its size in characters, its scale, whether
// it may be NULL, the table, column and table alias it comes from, whether an array can be read,
// and whether and why a change of it cannot be written. Every dataset and the provider take this
// description as it is.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dataset/values/FieldDef.h"
#include "platform/firebird/Descriptor.h"
#include "platform/firebird/FirebirdArray.h"
#include "platform/firebird/FirebirdSql.h"

namespace vora {

// The field of a described column. A type this layer cannot show gives an ftUnknown field that
// always reads as NULL and is read-only, with a note saying what the column is; the open succeeds.
FieldDef DescribeColumn(const dsql::SqlDescription& column);

// Makes the field one that shows nothing, noting what the column is.
void Unshowable(FieldDef& def, const std::string& what);

// Looks up the description of an array field's column; throws when it cannot be read.
using ArrayLookup = std::function<std::unique_ptr<dsql::ArrayColumn>(const FieldDef& def)>;

struct DescribedFields {
  std::vector<FieldDef> defs;
  // The description of each array column that can be read (null for the other fields).
  std::vector<std::unique_ptr<dsql::ArrayColumn>> arrays;
};

// The fields of a prepared query, whose text is `sql`. An array whose description cannot be read
// makes a field that shows nothing, noting why.
DescribedFields DescribeFields(dsql::Statement& statement, std::string_view sql, const ArrayLookup& lookup);

}  // namespace vora
