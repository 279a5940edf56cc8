#pragma once
// The kind of field for a type the client library describes, read in one place: a query's columns
// come with SQL type codes, an array's elements with BLR ones, which are turned into the SQL ones
// first. An integer with a scale below zero is an exact decimal number of that integer's width.
#include <cstdint>
#include <optional>

#include "platform/dataset/values/FieldDef.h"

namespace vora {

// The kind for an SQL type code with its scale and sub-type; nothing for a type this layer cannot
// show.
std::optional<ColumnKind> KindOfSqlType(int16_t type, int scale, int16_t subtype);

// The SQL type code of an array element's BLR type code; nothing for an element type an array of
// this layer cannot hold.
std::optional<int16_t> SqlTypeOfElement(unsigned char blr_type);

}  // namespace vora
