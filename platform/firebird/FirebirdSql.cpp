/*
 * Carries the SQL work over the client's C calls: opening a database, starting a transaction,
 * running statements and moving BLOBs. Calls report through a status vector, which Check or
 * CheckMade turns into an exception, and new handles go straight into an owner object. A Statement
 * is prepared by its constructor, which also sizes its column and parameter descriptors; after
 * that come the parameter values, Execute, Fetch until it returns false, and CloseCursor before
 * the next Execute. BLOB contents travel separately, by id, in segments of up to 32768 bytes.
 */
#include "platform/firebird/FirebirdSql.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/firebird/DatabaseError.h"
#include "platform/firebird/ParameterBlock.h"
#include "platform/firebird/RelationAliasAnswer.h"
#include "platform/firebird/StatementInfo.h"

namespace vora::dsql {

namespace {

ParameterBlock DatabaseParameters(const std::string& user, const std::string& password,
                                  const std::string& character_set, bool create) {
  ParameterBlock dpb{fb::isc_dpb_version1};
  dpb.Add(fb::isc_dpb_user_name, user);
  dpb.Add(fb::isc_dpb_password, password);
  if (!character_set.empty()) dpb.Add(fb::isc_dpb_lc_ctype, character_set);
  // Dialect and page size are settings of a database being made; the block for a plain attach
  // carries neither.
  if (create) {
    dpb.AddNumber(fb::isc_dpb_sql_dialect, fb::SQL_DIALECT_V6);
    dpb.AddNumber(fb::isc_dpb_page_size, 16384);
  }
  return dpb;
}

short ShortLength(std::string_view text, const char* what) {
  // The length is passed as a signed short: 32767 bytes still fit, while 32768 would arrive as a
  // negative number.
  if (text.size() > static_cast<size_t>(std::numeric_limits<short>::max()))
    throw EDatabaseError(std::string(what) + " too long");
  return static_cast<short>(text.size());
}

}  // namespace

// clang-format off
SqlApi::SqlApi(const ClientLibrary& library)
    :
#define VORA_BIND_ENTRY_POINT(name) name(library.Bind<fb::isc_##name##_t>("isc_" #name)),
      VORA_FB_SQL_ENTRY_POINTS(VORA_BIND_ENTRY_POINT)
#undef VORA_BIND_ENTRY_POINT
      status_reader(StatusReader::Bind(library)) {}
// clang-format on

// Attachment

Attachment Attachment::Attach(const SqlApi& api, const std::string& database, const std::string& user,
                              const std::string& password, const std::string& character_set) {
  return Open(api, database, user, password, character_set, false);
}

Attachment Attachment::Create(const SqlApi& api, const std::string& database, const std::string& user,
                              const std::string& password, const std::string& character_set) {
  return Open(api, database, user, password, character_set, true);
}

Attachment Attachment::Open(const SqlApi& api, const std::string& database, const std::string& user,
                            const std::string& password, const std::string& character_set, bool create) {
  const ParameterBlock dpb = DatabaseParameters(user, password, character_set, create);
  const short name_length = ShortLength(database, "Database name");
  fb::StatusVector status{};
  AttachmentHandle handle(api);
  if (create) {
    api.create_database(status, name_length, database.data(), handle.put(), dpb.size<short>(), dpb.data(), 0);
  } else {
    api.attach_database(status, name_length, database.data(), handle.put(), dpb.size<short>(), dpb.data());
  }
  handle.CheckMade(status);
  return Attachment(std::move(handle));
}

// Transaction

Transaction::Transaction(Attachment& attachment, TransactionAccess access) : handle_(attachment.api()) {
  // Read committed, newest committed versions, failing at once on a lock conflict; writable, or
  // read-only so that a read cannot change anything, whatever the query calls.
  static constexpr char kWrite[] = {fb::isc_tpb_version3, fb::isc_tpb_write, fb::isc_tpb_read_committed,
                                    fb::isc_tpb_rec_version, fb::isc_tpb_nowait};
  static constexpr char kRead[] = {fb::isc_tpb_version3, fb::isc_tpb_read, fb::isc_tpb_read_committed,
                                   fb::isc_tpb_rec_version, fb::isc_tpb_nowait};
  const bool read_only = access == TransactionAccess::kReadOnly;
  // The blocks are raw bytes without a terminator, so the length has to come from sizeof of the
  // same array that is chosen.
  fb::TransactionBlock block{attachment.handle(), static_cast<int>(read_only ? sizeof kRead : sizeof kWrite),
                             read_only ? kRead : kWrite};
  fb::StatusVector status{};
  handle_.calls().start_multiple(status, handle_.put(), 1, &block);
  handle_.CheckMade(status);
}

// Statement

Statement::Statement(Attachment& attachment, Transaction& transaction, std::string_view sql)
    : api_(attachment.api()), transaction_(transaction), handle_(attachment.api()) {
  fb::StatusVector status{};
  api_.dsql_allocate_statement(status, attachment.handle(), handle_.put());
  handle_.CheckMade(status);
  Prepare(sql);  // when it fails, the statement's owner drops it
}

// Completes a descriptor after its first describe, which had room for one entry. If a query has 7
// columns, sqld is 7 and sqln is 1, so the area is rebuilt with 7 entries and described again.
// Buffers are allocated in either case, because Execute and Fetch hand these entries to the
// client.
void Statement::Grow(Descriptor& descriptor, fb::isc_dsql_describe_t* describe) {
  if (descriptor.get()->sqld > descriptor.get()->sqln) {
    // Resize takes the count by value, since it replaces the area the count is read from and sets
    // sqld back to 0.
    descriptor.Resize(descriptor.get()->sqld);
    fb::StatusVector status{};
    describe(status, handle_.address(), fb::SQL_DIALECT_V6, descriptor.get());
    api_.Check(status);
  }
  descriptor.AllocateBuffers();
}

void Statement::Prepare(std::string_view sql) {
  fb::StatusVector status{};
  // The call takes a 16-bit length, so 65535 bytes is the longest text; a longer one would be cut
  // by the cast below.
  if (sql.size() > std::numeric_limits<unsigned short>::max()) throw EDatabaseError("SQL text too long");
  api_.dsql_prepare(status, transaction_.handle(), handle_.address(), static_cast<unsigned short>(sql.size()),
                    sql.data(), fb::SQL_DIALECT_V6, columns_.get());
  api_.Check(status);
  Grow(columns_, api_.dsql_describe);
  // The prepare describes only the result columns; the parameters need this call of their own, and
  // then the same growing step.
  api_.dsql_describe_bind(status, handle_.address(), fb::SQL_DIALECT_V6, parameters_.get());
  api_.Check(status);
  Grow(parameters_, api_.dsql_describe_bind);

  const char item = fb::isc_info_sql_stmt_type;
  char answer[16] = {};
  api_.dsql_sql_info(status, handle_.address(), 1, &item, sizeof answer, answer);
  api_.Check(status);
  const std::int64_t type = ParseStatementType(answer, api_.vax_integer);
  // Decides whether Execute marks a cursor as open. A SELECT ... FOR UPDATE reports its own type,
  // 12, so both codes are tested.
  returns_cursor_ = type == fb::isc_info_sql_stmt_select || type == fb::isc_info_sql_stmt_select_for_upd;
}

void Statement::Execute() {
  fb::StatusVector status{};
  // With no parameters the client gets a null pointer in place of a descriptor that has no
  // described entries.
  api_.dsql_execute(status, transaction_.handle(), handle_.address(), fb::SQL_DIALECT_V6,
                    parameters_.count() > 0 ? parameters_.get() : nullptr);
  api_.Check(status);
  // Reached only when Check has passed, so a failed execute does not mark a cursor as open.
  cursor_open_ = returns_cursor_;
}

bool Statement::Fetch() {
  fb::StatusVector status{};
  const fb::ISC_STATUS result =
      api_.dsql_fetch(status, handle_.address(), fb::SQL_DIALECT_V6, columns_.get());
  // The value 100 is the normal end of the rows, not an error, so it is tested before the status.
  // The cursor still counts as open afterwards, until CloseCursor runs.
  if (result == fb::kEndOfCursor) return false;
  api_.Check(status);
  return true;
}

void Statement::CloseCursor() {
  if (!cursor_open_) return;
  // Cleared before the call, so if Check throws, another CloseCursor returns at once and does not
  // repeat the request.
  cursor_open_ = false;
  fb::StatusVector status{};
  // DSQL_close ends the cursor but keeps the statement prepared, ready for another Execute;
  // DSQL_drop would discard it.
  api_.dsql_free_statement(status, handle_.address(), fb::DSQL_close);
  api_.Check(status);
}

long long Statement::RowsAffected() {
  const char item = fb::isc_info_sql_records;
  char answer[64] = {};
  fb::StatusVector status{};
  api_.dsql_sql_info(status, handle_.address(), 1, &item, sizeof answer, answer);
  api_.Check(status);
  return ParseRowCount(answer, api_.vax_integer);
}

std::vector<std::string> Statement::RelationAliases() {
  std::vector<std::string> aliases(static_cast<size_t>(columns_.count()));
  // Columns are numbered from 1 in these requests, and 0 ends the loop. A statement without
  // columns therefore sends no request.
  int first = aliases.empty() ? 0 : 1;
  while (first != 0) {
    const std::vector<char> request = RelationAliasRequest(first);
    // The size is passed as a short, so it has to stay within 32767.
    std::vector<char> answer(32000);
    fb::StatusVector status{};
    api_.dsql_sql_info(status, handle_.address(), static_cast<short>(request.size()), request.data(),
                       static_cast<short>(answer.size()), answer.data());
    api_.Check(status);
    // Returns the column to ask for next, so aliases that need more than one answer are collected
    // over several rounds.
    first = ReadRelationAliases(answer, api_.vax_integer, first, aliases);
  }
  return aliases;
}

// BLOBs

void ReadBlob(Attachment& attachment, Transaction& transaction, const fb::ISC_QUAD& id, long long max_bytes,
              std::string& out) {
  const SqlApi& api = attachment.api();
  out.clear();
  BlobHandle blob(api);
  fb::ISC_QUAD blob_id = id;
  fb::StatusVector status{};
  api.open_blob2(status, attachment.handle(), transaction.handle(), blob.put(), &blob_id, 0, nullptr);
  blob.CheckMade(status);
  constexpr unsigned short kSegment = 32768;
  for (;;) {
    // A negative max_bytes means no limit; 0 stops here before the first segment and gives an
    // empty result.
    if (max_bytes >= 0 && static_cast<long long>(out.size()) >= max_bytes) break;
    const size_t used = out.size();
    out.resize(used + kSegment);
    unsigned short got = 0;
    const fb::ISC_STATUS result = api.get_segment(status, blob.address(), &got, kSegment, out.data() + used);
    // Room for a full segment was added in advance; this cuts it back to what arrived. With 32768
    // bytes used and 100 received, 32868 remain.
    out.resize(used + got);
    if (result == fb::isc_segstr_eof) break;
    // isc_segment means the segment was longer than the buffer. Its remainder comes with the next
    // call, so the loop simply goes on.
    if (result != 0 && result != fb::isc_segment) api.Check(status);
  }
  // Reading goes by whole buffers, so a limit of 40000 can leave 65536 bytes here, which are then
  // cut to 40000.
  if (max_bytes >= 0 && static_cast<long long>(out.size()) > max_bytes)
    out.resize(static_cast<size_t>(max_bytes));
  blob.EndWith(&end_call::CloseBlob);  // one that does not close is cancelled
}

fb::ISC_QUAD WriteBlob(Attachment& attachment, Transaction& transaction, std::string_view data) {
  const SqlApi& api = attachment.api();
  BlobHandle blob(api);
  fb::ISC_QUAD id{};
  fb::StatusVector status{};
  api.create_blob2(status, attachment.handle(), transaction.handle(), blob.put(), &id, 0, nullptr);
  blob.CheckMade(status);
  constexpr size_t kSegment = 32768;
  // 70000 bytes go out as segments of 32768, 32768 and 4464. Empty data writes no segment, yet the
  // BLOB is still created and closed, and its id returned.
  for (size_t at = 0; at < data.size(); at += kSegment) {
    const size_t n = std::min(kSegment, data.size() - at);
    api.put_segment(status, blob.address(), static_cast<unsigned short>(n), data.data() + at);
    api.Check(status);
  }
  blob.EndWith(&end_call::CloseBlob);  // what was written is kept only once it closes
  return id;
}

}  // namespace vora::dsql
