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
  if (create) {
    dpb.AddNumber(fb::isc_dpb_sql_dialect, fb::SQL_DIALECT_V6);
    dpb.AddNumber(fb::isc_dpb_page_size, 16384);
  }
  return dpb;
}

short ShortLength(std::string_view text, const char* what) {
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
  const ParameterBlock dpb = DatabaseParameters(user, password, character_set, false);
  fb::StatusVector status{};
  fb::Handle handle = 0;
  api.attach_database(status, ShortLength(database, "Database name"), database.data(), &handle,
                      dpb.size<short>(), dpb.data());
  api.Check(status);
  return Attachment(api, handle);
}

Attachment Attachment::Create(const SqlApi& api, const std::string& database, const std::string& user,
                              const std::string& password, const std::string& character_set) {
  const ParameterBlock dpb = DatabaseParameters(user, password, character_set, true);
  fb::StatusVector status{};
  fb::Handle handle = 0;
  api.create_database(status, ShortLength(database, "Database name"), database.data(), &handle,
                      dpb.size<short>(), dpb.data(), 0);
  api.Check(status);
  return Attachment(api, handle);
}

Attachment::Attachment(Attachment&& other) noexcept : api_(other.api_), handle_(other.handle_) {
  other.handle_ = 0;
}

Attachment::~Attachment() {
  if (handle_ == 0) return;
  fb::StatusVector status{};
  api_->detach_database(status, &handle_);
}

void Attachment::Detach() {
  if (handle_ == 0) return;
  fb::StatusVector status{};
  api_->detach_database(status, &handle_);
  handle_ = 0;
  api_->Check(status);
}

void Attachment::Drop() {
  fb::StatusVector status{};
  api_->drop_database(status, &handle_);
  api_->Check(status);
  handle_ = 0;
}

// Transaction

Transaction::Transaction(Attachment& attachment, TransactionAccess access) : api_(attachment.api()) {
  // Read committed, newest committed versions, failing at once on a lock conflict; writable, or
  // read-only so that a read cannot change anything, whatever the query calls.
  static constexpr char kWrite[] = {fb::isc_tpb_version3, fb::isc_tpb_write, fb::isc_tpb_read_committed,
                                    fb::isc_tpb_rec_version, fb::isc_tpb_nowait};
  static constexpr char kRead[] = {fb::isc_tpb_version3, fb::isc_tpb_read, fb::isc_tpb_read_committed,
                                   fb::isc_tpb_rec_version, fb::isc_tpb_nowait};
  const bool read_only = access == TransactionAccess::kReadOnly;
  fb::TransactionBlock block{attachment.handle(), static_cast<int>(read_only ? sizeof kRead : sizeof kWrite),
                             read_only ? kRead : kWrite};
  fb::StatusVector status{};
  api_.start_multiple(status, &handle_, 1, &block);
  api_.Check(status);
}

Transaction::~Transaction() {
  if (handle_ == 0) return;
  fb::StatusVector status{};
  api_.rollback_transaction(status, &handle_);
}

void Transaction::Commit() {
  fb::StatusVector status{};
  api_.commit_transaction(status, &handle_);
  api_.Check(status);
  handle_ = 0;
}

void Transaction::Rollback() {
  if (handle_ == 0) return;
  fb::StatusVector status{};
  api_.rollback_transaction(status, &handle_);
  handle_ = 0;
  api_.Check(status);
}

// Statement

Statement::Statement(Attachment& attachment, Transaction& transaction, std::string_view sql)
    : api_(attachment.api()), transaction_(transaction) {
  fb::StatusVector status{};
  api_.dsql_allocate_statement(status, attachment.handle(), &handle_);
  api_.Check(status);
  try {
    Prepare(sql);
  } catch (...) {
    api_.dsql_free_statement(status, &handle_, fb::DSQL_drop);
    throw;
  }
}

void Statement::Prepare(std::string_view sql) {
  fb::StatusVector status{};
  if (sql.size() > std::numeric_limits<unsigned short>::max()) throw EDatabaseError("SQL text too long");
  api_.dsql_prepare(status, transaction_.handle(), &handle_, static_cast<unsigned short>(sql.size()),
                    sql.data(), fb::SQL_DIALECT_V6, columns_.get());
  api_.Check(status);
  if (columns_.get()->sqld > columns_.get()->sqln) {
    columns_.Resize(columns_.get()->sqld);
    api_.dsql_describe(status, &handle_, fb::SQL_DIALECT_V6, columns_.get());
    api_.Check(status);
  }
  columns_.AllocateBuffers();
  api_.dsql_describe_bind(status, &handle_, fb::SQL_DIALECT_V6, parameters_.get());
  api_.Check(status);
  if (parameters_.get()->sqld > parameters_.get()->sqln) {
    parameters_.Resize(parameters_.get()->sqld);
    api_.dsql_describe_bind(status, &handle_, fb::SQL_DIALECT_V6, parameters_.get());
    api_.Check(status);
  }
  parameters_.AllocateBuffers();

  const char item = fb::isc_info_sql_stmt_type;
  char answer[16] = {};
  api_.dsql_sql_info(status, &handle_, 1, &item, sizeof answer, answer);
  api_.Check(status);
  const std::int64_t type = ParseStatementType(answer, api_.vax_integer);
  returns_cursor_ = type == fb::isc_info_sql_stmt_select || type == fb::isc_info_sql_stmt_select_for_upd;
}

Statement::~Statement() {
  fb::StatusVector status{};
  api_.dsql_free_statement(status, &handle_, fb::DSQL_drop);
}

void Statement::Execute() {
  fb::StatusVector status{};
  api_.dsql_execute(status, transaction_.handle(), &handle_, fb::SQL_DIALECT_V6,
                    parameters_.count() > 0 ? parameters_.get() : nullptr);
  api_.Check(status);
  cursor_open_ = returns_cursor_;
}

bool Statement::Fetch() {
  fb::StatusVector status{};
  const fb::ISC_STATUS result = api_.dsql_fetch(status, &handle_, fb::SQL_DIALECT_V6, columns_.get());
  if (result == fb::kEndOfCursor) return false;
  api_.Check(status);
  return true;
}

void Statement::CloseCursor() {
  if (!cursor_open_) return;
  cursor_open_ = false;
  fb::StatusVector status{};
  api_.dsql_free_statement(status, &handle_, fb::DSQL_close);
  api_.Check(status);
}

long long Statement::RowsAffected() {
  const char item = fb::isc_info_sql_records;
  char answer[64] = {};
  fb::StatusVector status{};
  api_.dsql_sql_info(status, &handle_, 1, &item, sizeof answer, answer);
  api_.Check(status);
  return ParseRowCount(answer, api_.vax_integer);
}

std::vector<std::string> Statement::RelationAliases() {
  std::vector<std::string> aliases(static_cast<size_t>(columns_.count()));
  int first = aliases.empty() ? 0 : 1;
  while (first != 0) {
    const std::vector<char> request = RelationAliasRequest(first);
    std::vector<char> answer(32000);
    fb::StatusVector status{};
    api_.dsql_sql_info(status, &handle_, static_cast<short>(request.size()), request.data(),
                       static_cast<short>(answer.size()), answer.data());
    api_.Check(status);
    first = ReadRelationAliases(answer, api_.vax_integer, first, aliases);
  }
  return aliases;
}

// BLOBs

namespace {
class Blob {
 public:
  explicit Blob(const SqlApi& api) : api_(api) {}
  Blob(const Blob&) = delete;
  Blob& operator=(const Blob&) = delete;
  ~Blob() {
    if (handle_ == 0) return;
    fb::StatusVector status{};
    api_.cancel_blob(status, &handle_);
  }
  fb::Handle* handle() { return &handle_; }
  void Close() {
    fb::StatusVector status{};
    api_.close_blob(status, &handle_);
    api_.Check(status);
    handle_ = 0;
  }

 private:
  const SqlApi& api_;
  fb::Handle handle_ = 0;
};
}  // namespace

void ReadBlob(Attachment& attachment, Transaction& transaction, const fb::ISC_QUAD& id, long long max_bytes,
              std::string& out) {
  const SqlApi& api = attachment.api();
  out.clear();
  Blob blob(api);
  fb::ISC_QUAD blob_id = id;
  fb::StatusVector status{};
  api.open_blob2(status, attachment.handle(), transaction.handle(), blob.handle(), &blob_id, 0, nullptr);
  api.Check(status);
  constexpr unsigned short kSegment = 32768;
  for (;;) {
    if (max_bytes >= 0 && static_cast<long long>(out.size()) >= max_bytes) break;
    const size_t used = out.size();
    out.resize(used + kSegment);
    unsigned short got = 0;
    const fb::ISC_STATUS result = api.get_segment(status, blob.handle(), &got, kSegment, out.data() + used);
    out.resize(used + got);
    if (result == fb::isc_segstr_eof) break;
    if (result != 0 && result != fb::isc_segment) api.Check(status);
  }
  if (max_bytes >= 0 && static_cast<long long>(out.size()) > max_bytes)
    out.resize(static_cast<size_t>(max_bytes));
  blob.Close();
}

fb::ISC_QUAD WriteBlob(Attachment& attachment, Transaction& transaction, std::string_view data) {
  const SqlApi& api = attachment.api();
  Blob blob(api);
  fb::ISC_QUAD id{};
  fb::StatusVector status{};
  api.create_blob2(status, attachment.handle(), transaction.handle(), blob.handle(), &id, 0, nullptr);
  api.Check(status);
  constexpr size_t kSegment = 32768;
  for (size_t at = 0; at < data.size(); at += kSegment) {
    const size_t n = std::min(kSegment, data.size() - at);
    api.put_segment(status, blob.handle(), static_cast<unsigned short>(n), data.data() + at);
    api.Check(status);
  }
  blob.Close();
  return id;
}

}  // namespace vora::dsql
