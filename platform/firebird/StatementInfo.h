#pragma once
// Readers of the answers to the statement information requests (isc_dsql_sql_info): the statement
// type and the row counts. Both read through InfoAnswer, so nothing outside the answer is read and
// a length that runs past it raises InfoAnswerError.
#include <cstdint>
#include <span>

#include "platform/firebird/FirebirdApi.h"

namespace vora {

// The statement type of an answer to isc_info_sql_stmt_type (isc_info_sql_stmt_select and so on),
// or 0 when the answer does not start with that item.
std::int64_t ParseStatementType(std::span<const char> answer, fb::isc_vax_integer_t* vax_integer);

// The rows inserted, updated and deleted, from an answer to isc_info_sql_records: 0 when the answer
// holds no counts (statements that change no rows); InfoAnswerError when it starts with another item.
std::int64_t ParseRowCount(std::span<const char> answer, fb::isc_vax_integer_t* vax_integer);

}  // namespace vora
