#include "platform/firebird/StatementInfo.h"

#include "platform/firebird/DatabaseError.h"
#include "platform/firebird/InfoAnswer.h"

namespace vora {

std::int64_t ParseStatementType(std::span<const char> answer, fb::isc_vax_integer_t* vax_integer) {
  InfoAnswer reader(answer, vax_integer);
  if (reader.Item() != fb::isc_info_sql_stmt_type) return 0;
  return reader.Integer(reader.Length());
}

std::int64_t ParseRowCount(std::span<const char> answer, fb::isc_vax_integer_t* vax_integer) {
  InfoAnswer reader(answer, vax_integer);
  const unsigned char item = reader.Item();
  if (item == fb::isc_info_end) return 0;
  if (item != fb::isc_info_sql_records) throw InfoAnswerError("Unexpected answer to the row count request");
  // Clusters of a kind, a length and a count, up to the end mark.
  InfoAnswer counts = reader.Nested();
  std::uint64_t rows = 0;  // counts of a hostile answer may overflow: they wrap, never trap
  while (!counts.AtEnd()) {
    const unsigned char kind = counts.Item();
    if (kind == fb::isc_info_end) break;
    const std::int64_t value = counts.Integer(counts.Length());
    if (kind == fb::isc_info_req_insert_count || kind == fb::isc_info_req_update_count ||
        kind == fb::isc_info_req_delete_count)
      rows += static_cast<std::uint64_t>(value);
  }
  return static_cast<std::int64_t>(rows);
}

}  // namespace vora
