#pragma once
// What the text of a query says of its result columns where the server's description cannot: the
// server describes a column of a UNION as the first SELECT's column, and a sub-select or some
// expressions of the select list as the column they read, with the outer query's alias, and every
// column read through a derived table or common table expression with that source's alias (none
// for a derived table without one, as for a table without one). The
// text's tokens (SqlTokens: quoted names, string literals, comments and parentheses respected) are
// read by one small parser of a SELECT, applied to the outer query, each query of its WITH clause
// and each derived table, to tell plain column references from the rest.
#include <string>
#include <string_view>
#include <vector>

namespace vora {

// Where the server says a result column comes from: its table and that table's alias in the query
// (both empty for a column of no table; the alias empty where the query names none).
struct ColumnOrigin {
  std::string table;
  std::string alias;
};

// For each of the query's result columns, in order, why a change of it cannot be written to the
// column the server names as its origin; empty where the select list names that column plainly
// ("NAME", "e.NAME", "\"name\"", "e.*", each with or without an alias). Every column of a UNION
// has a reason; so does every column whose place in the select list cannot be told; every column
// whose alias is a derived table or common table expression that does not read one table plainly,
// since the server then names the table inside but not which instance of it the row came from;
// and every column of a table under no alias where the query reads that table both under no alias
// and through a derived table without one, since the server names both alike.
std::vector<std::string> UnwritableColumns(std::string_view sql, const std::vector<ColumnOrigin>& origins);

}  // namespace vora
