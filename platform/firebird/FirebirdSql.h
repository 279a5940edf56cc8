#pragma once
// Thin owners over the client library's DSQL calls: the bound entry points, transactions,
// statements with their described columns and buffers, and BLOB streams. Every handle is released
// by its owner on every path.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/firebird/ClientHandle.h"
#include "platform/firebird/ClientLibrary.h"
#include "platform/firebird/Descriptor.h"
#include "platform/firebird/FirebirdApi.h"
#include "platform/firebird/SqlEntryPoints.h"
#include "platform/firebird/StatusReader.h"

namespace vora::dsql {

struct SqlApi {
  explicit SqlApi(const ClientLibrary& library);

#define VORA_DECLARE_ENTRY_POINT(name) fb::isc_##name##_t* name;
  VORA_FB_SQL_ENTRY_POINTS(VORA_DECLARE_ENTRY_POINT)
#undef VORA_DECLARE_ENTRY_POINT
  StatusReader status_reader;

  // Throws FirebirdError (an EDatabaseError) with the client library's text and codes of the status
  // when it reports an error.
  void Check(const fb::StatusVector& status) const {
    status_reader.Check(status);
  }
};

// How the owner of each kind of handle of the SQL calls ends it: an attachment is detached, a
// transaction rolled back, a statement dropped, a BLOB cancelled; and the other calls that end one
// (ClientHandle::EndWith): a database dropped, a transaction committed, a BLOB closed.
namespace end_call {
inline void Detach(const SqlApi& api, fb::StatusVector& status, fb::Handle* handle) {
  api.detach_database(status, handle);
}
inline void Rollback(const SqlApi& api, fb::StatusVector& status, fb::Handle* handle) {
  api.rollback_transaction(status, handle);
}
inline void DropStatement(const SqlApi& api, fb::StatusVector& status, fb::Handle* handle) {
  api.dsql_free_statement(status, handle, fb::DSQL_drop);
}
inline void Cancel(const SqlApi& api, fb::StatusVector& status, fb::Handle* handle) {
  api.cancel_blob(status, handle);
}
inline void DropDatabase(const SqlApi& api, fb::StatusVector& status, fb::Handle* handle) {
  api.drop_database(status, handle);
}
inline void Commit(const SqlApi& api, fb::StatusVector& status, fb::Handle* handle) {
  api.commit_transaction(status, handle);
}
inline void CloseBlob(const SqlApi& api, fb::StatusVector& status, fb::Handle* handle) {
  api.close_blob(status, handle);
}
}  // namespace end_call

using AttachmentHandle = ClientHandle<SqlApi, &end_call::Detach>;
using TransactionHandle = ClientHandle<SqlApi, &end_call::Rollback>;
using StatementHandle = ClientHandle<SqlApi, &end_call::DropStatement>;
using BlobHandle = ClientHandle<SqlApi, &end_call::Cancel>;

// An attached database; detaches when destroyed.
class Attachment {
 public:
  // Attaches (or creates, then stays attached to) the database with these credentials. A character
  // set name (lc_ctype) makes the server hand over and take texts in that character set; empty
  // leaves the connection's texts untranslated (NONE).
  static Attachment Attach(const SqlApi& api, const std::string& database, const std::string& user,
                           const std::string& password, const std::string& character_set = {});
  static Attachment Create(const SqlApi& api, const std::string& database, const std::string& user,
                           const std::string& password, const std::string& character_set = {});
  Attachment(Attachment&& other) noexcept = default;

  // The handle's place, where the client's calls take it.
  fb::Handle* handle() { return handle_.address(); }
  const SqlApi& api() const { return handle_.calls(); }
  void Detach() { handle_.Close(); }
  // Drops the database; one that was not dropped stays attached (and is detached when this goes).
  void Drop() { handle_.EndWith(&end_call::DropDatabase); }

 private:
  explicit Attachment(AttachmentHandle handle) : handle_(std::move(handle)) {}
  // Attaches to the database, or creates it first: the steps both share.
  static Attachment Open(const SqlApi& api, const std::string& database, const std::string& user,
                         const std::string& password, const std::string& character_set, bool create);

  AttachmentHandle handle_;
};

enum class TransactionAccess {
  kReadWrite,  // changes; read committed, failing at once on a lock conflict
  kReadOnly,   // reads; read committed, so it holds back no other transaction's work
};

// A transaction; rolled back when destroyed without a commit.
class Transaction {
 public:
  explicit Transaction(Attachment& attachment, TransactionAccess access = TransactionAccess::kReadWrite);

  // The handle's place, where the client's calls take it.
  fb::Handle* handle() { return handle_.address(); }
  bool active() const { return static_cast<bool>(handle_); }
  // Commits; a transaction that did not commit stays, and is rolled back when this goes.
  void Commit() { handle_.EndWith(&end_call::Commit); }
  void Rollback() { handle_.Close(); }

 private:
  TransactionHandle handle_;
};

// A prepared DSQL statement; dropped when destroyed.
class Statement {
 public:
  Statement(Attachment& attachment, Transaction& transaction, std::string_view sql);

  Descriptor& columns() { return columns_; }
  Descriptor& parameters() { return parameters_; }
  bool returns_cursor() const { return returns_cursor_; }

  void Execute();
  // Fetches the next row into the column buffers; false at the end.
  bool Fetch();
  void CloseCursor();
  // Rows inserted, updated and deleted by the last execution.
  long long RowsAffected();
  // For each column, the alias its table has in the query as the server reports it (see
  // RelationAliasAnswer.h: empty where the query names none, and for a column of no table).
  std::vector<std::string> RelationAliases();

 private:
  void Prepare(std::string_view sql);
  // Gives the descriptor room for all the entries the client described into it, describing them
  // again with `describe` when they are more than it held, and a buffer for each.
  void Grow(Descriptor& descriptor, fb::isc_dsql_describe_t* describe);

  const SqlApi& api_;
  Transaction& transaction_;
  StatementHandle handle_;
  Descriptor columns_;
  Descriptor parameters_;
  bool returns_cursor_ = false;
  bool cursor_open_ = false;
};

// Reads a whole BLOB, or its first max_bytes bytes when max_bytes >= 0.
void ReadBlob(Attachment& attachment, Transaction& transaction, const fb::ISC_QUAD& id, long long max_bytes,
              std::string& out);
// Writes a new BLOB and returns its id.
fb::ISC_QUAD WriteBlob(Attachment& attachment, Transaction& transaction, std::string_view data);

}  // namespace vora::dsql
