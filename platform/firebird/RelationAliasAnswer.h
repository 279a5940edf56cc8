#pragma once
// The reader of the server's answer to "which table instance does each column come from": per
// column, its number (isc_info_sql_sqlda_seq) and the alias the query gives its table
// (isc_info_sql_relation_alias). Where the query names no alias the answer is empty, as Firebird 3
// reports it: for a table written without one ("FROM T1") and, alike, for every column read
// through a derived table written without one ("FROM (SELECT … FROM T1)"), which the alias alone
// therefore cannot tell apart; a common table expression without an alias is reported under its
// own name, a table aliased by its own name ("FROM T1 T1") under that name. Firebird 2.0 servers
// answer it. A long select list comes in pages: a truncated answer is asked again from the
// first column it did not finish. The answer is read through InfoAnswer, so nothing outside it is
// read.
#include <span>
#include <string>
#include <vector>

#include "platform/firebird/FirebirdApi.h"

namespace vora {

// Fills aliases[n - 1] for each column n the answer describes (columns outside aliases' size are
// refused). Returns the number of the first column still to ask for when the answer was truncated,
// 0 when it was complete. Raises InfoAnswerError for an answer it cannot read.
int ReadRelationAliases(std::span<const char> answer, fb::isc_vax_integer_t* vax_integer, int first_column,
                        std::vector<std::string>& aliases);

// The request for the page that starts at first_column (1-based).
std::vector<char> RelationAliasRequest(int first_column);

}  // namespace vora
