#pragma once
// What a field of the SQL dataset is, from the server's description of its column: its type and
// how a record keeps it, its size in characters, its scale, whether it may be NULL, and the table
// and column it comes from.
#include <string>

#include "platform/dataset/RecordStore.h"
#include "platform/firebird/Descriptor.h"

namespace vora {

// The field of a described column. A type this layer cannot show gives an ftUnknown field that
// always reads as NULL and is read-only, with a note saying what the column is; the open succeeds.
FieldDef DescribeColumn(const dsql::SqlDescription& column);

// Makes the field one that shows nothing, noting what the column is.
void Unshowable(FieldDef& def, const std::string& what);

}  // namespace vora
