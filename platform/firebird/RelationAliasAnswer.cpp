/*
 * Builds the request for one page of column aliases and decodes its answer. The decoder walks the
 * items in order, remembering the current column until its end mark, and its result is the
 * first_column of the next request, or 0 to stop.
 */
#include "platform/firebird/RelationAliasAnswer.h"

#include <cstdint>
#include <string_view>

#include "platform/firebird/DatabaseError.h"
#include "platform/firebird/InfoAnswer.h"

namespace vora {

namespace {

[[noreturn]] void Unreadable() {
  throw InfoAnswerError("Unexpected answer to the column description request");
}

}  // namespace

std::vector<char> RelationAliasRequest(int first_column) {
  // The 2 is the byte length of the column number that follows, low byte first: column 300 becomes
  // 44, 1.
  return {fb::isc_info_sql_sqlda_start,
          2,
          static_cast<char>(first_column & 0xFF),
          static_cast<char>((first_column >> 8) & 0xFF),
          fb::isc_info_sql_select,
          fb::isc_info_sql_describe_vars,
          fb::isc_info_sql_sqlda_seq,
          fb::isc_info_sql_relation_alias,
          fb::isc_info_sql_describe_end};
}

int ReadRelationAliases(std::span<const char> answer, fb::isc_vax_integer_t* vax_integer, int first_column,
                        std::vector<std::string>& aliases) {
  InfoAnswer reader(answer, vax_integer);
  if (reader.Item() != fb::isc_info_sql_select) Unreadable();
  if (reader.Item() != fb::isc_info_sql_describe_vars) Unreadable();
  reader.Text();  // the number of columns, known from the statement's description
  std::int64_t column = 0;
  // Starts just before the page, so a truncation with no finished column is recognized.
  int finished = first_column - 1;
  for (;;) {
    switch (reader.Item()) {
      case fb::isc_info_sql_sqlda_seq:
        column = reader.Integer(reader.Length());
        // Checked here because the number later indexes aliases.
        if (column < 1 || column > static_cast<std::int64_t>(aliases.size())) Unreadable();
        break;
      case fb::isc_info_sql_relation_alias: {
        const std::string_view alias = reader.Text();
        if (column == 0) Unreadable();
        aliases[static_cast<std::size_t>(column - 1)].assign(alias);
        break;
      }
      case fb::isc_info_sql_describe_end:
        if (column == 0) Unreadable();
        finished = static_cast<int>(column);
        // An alias before the next column number is then refused.
        column = 0;
        break;
      case fb::isc_info_truncated:
        // Nothing finished in this page: a larger request would not help either.
        if (finished < first_column) Unreadable();
        // If column 40 of 100 was the last finished, 41 is returned; a partly read column 41 is
        // simply overwritten by the next page.
        return finished + 1 <= static_cast<int>(aliases.size()) ? finished + 1 : 0;
      case fb::isc_info_end:
        return 0;
      default:
        Unreadable();
    }
  }
}

}  // namespace vora
