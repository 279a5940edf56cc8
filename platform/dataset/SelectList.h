#pragma once
// What the text of a query says of its result columns where the server's description cannot: the
// server describes a column of a UNION as the first SELECT's column, and a sub-select or some
// expressions of the select list as the column they read, with the outer query's alias. A small
// scanner reads the outer query's select list (quoted names, string literals, comments and
// parentheses respected) to tell plain column references from the rest.
#include <string>
#include <string_view>
#include <vector>

namespace vora {

// For each of the query's column_count result columns, in order, why a change of it cannot be
// written to the column the server names as its origin; empty where the select list names that
// column plainly ("NAME", "e.NAME", "\"name\"", "e.*", each with or without an alias). Every
// column of a UNION has a reason; so does every column whose place in the select list cannot be
// told.
std::vector<std::string> UnwritableColumns(std::string_view sql, size_t column_count);

}  // namespace vora
