#include "platform/firebird/RelationAliasAnswer.h"

#include <cstdint>

#include "platform/firebird/DatabaseError.h"
#include "platform/firebird/FirebirdSqlApi.h"

namespace vora::dsql {

namespace {

[[noreturn]] void Unreadable() {
  throw EDatabaseError("Unexpected answer to the column description request");
}

// Walks the answer; every length is unsigned and checked against the bytes left.
class Cursor {
 public:
  explicit Cursor(std::span<const char> bytes) : bytes_(bytes) {}
  bool AtEnd() const { return at_ >= bytes_.size(); }
  char Item() {
    if (AtEnd()) Unreadable();
    return bytes_[at_++];
  }
  uint32_t Number(size_t length) {
    if (length > 4 || length > bytes_.size() - at_) Unreadable();
    uint32_t value = 0;
    for (size_t i = length; i > 0; --i)
      value = (value << 8) | static_cast<unsigned char>(bytes_[at_ + i - 1]);
    at_ += length;
    return value;
  }
  std::span<const char> Value() {
    const size_t length = Number(2);
    if (length > bytes_.size() - at_) Unreadable();
    const std::span<const char> value = bytes_.subspan(at_, length);
    at_ += length;
    return value;
  }

 private:
  std::span<const char> bytes_;
  size_t at_ = 0;
};

}  // namespace

std::vector<char> RelationAliasRequest(int first_column) {
  return {isc_info_sql_sqlda_start,
          2,
          static_cast<char>(first_column & 0xFF),
          static_cast<char>((first_column >> 8) & 0xFF),
          isc_info_sql_select,
          isc_info_sql_describe_vars,
          isc_info_sql_sqlda_seq,
          isc_info_sql_relation_alias,
          isc_info_sql_describe_end};
}

int ReadRelationAliases(std::span<const char> answer, int first_column, std::vector<std::string>& aliases) {
  Cursor cursor(answer);
  if (cursor.Item() != isc_info_sql_select) Unreadable();
  if (cursor.Item() != isc_info_sql_describe_vars) Unreadable();
  cursor.Value();  // the number of columns, known from the statement's description
  uint32_t column = 0;
  int finished = first_column - 1;
  for (;;) {
    switch (cursor.Item()) {
      case isc_info_sql_sqlda_seq: {
        const std::span<const char> value = cursor.Value();
        Cursor number(value);
        column = number.Number(value.size());
        if (column == 0 || column > aliases.size()) Unreadable();
        break;
      }
      case isc_info_sql_relation_alias: {
        const std::span<const char> value = cursor.Value();
        if (column == 0) Unreadable();
        aliases[column - 1].assign(value.data(), value.size());
        break;
      }
      case isc_info_sql_describe_end:
        if (column == 0) Unreadable();
        finished = static_cast<int>(column);
        column = 0;
        break;
      case isc_info_truncated:
        // Nothing finished in this page: a larger request would not help either.
        if (finished < first_column) Unreadable();
        return finished + 1 <= static_cast<int>(aliases.size()) ? finished + 1 : 0;
      case isc_info_end:
        return 0;
      default:
        Unreadable();
    }
  }
}

}  // namespace vora::dsql
