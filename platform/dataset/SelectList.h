#pragma once
// What the text of a query says of its result columns where the server's description cannot: the
// server describes a column of a UNION as the first SELECT's column, and a sub-select or some
// expressions of the select list as the column they read, with the outer query's alias, and every
// column read through a derived table or common table expression with that source's alias. The
// text's tokens (SqlTokens: quoted names, string literals, comments and parentheses respected) are
// read by one small parser of a SELECT, applied to the outer query, each query of its WITH clause
// and each derived table, to tell plain column references from the rest.
#include <string>
#include <string_view>
#include <vector>

namespace vora {

// For each of the query's result columns, in order, why a change of it cannot be written to the
// column the server names as its origin; empty where the select list names that column plainly
// ("NAME", "e.NAME", "\"name\"", "e.*", each with or without an alias). Every column of a UNION
// has a reason; so does every column whose place in the select list cannot be told, and every
// column whose relation alias (as the server reports it, one per column, empty for none) is a
// derived table or common table expression that does not read one table plainly, since the
// server then names the table inside but not which instance of it the row came from.
std::vector<std::string> UnwritableColumns(std::string_view sql,
                                           const std::vector<std::string>& relation_aliases);

}  // namespace vora
