/*
 * Opens the attachment on first need and keeps the list of datasets that read through it. Close
 * and DropDatabase both go through TakeAttachment, which closes those datasets while the
 * attachment still exists and only then gives it up to be ended.
 */
#include "platform/dataset/components/SQLConnection.h"

#include "platform/firebird/DatabaseError.h"

namespace vora {

TSQLConnection::~TSQLConnection() {
  // Datasets that still name this connection lose it (each one's let_go unregisters it).
  while (!users_.empty()) {
    // A copy, because let_go unregisters the dataset and so erases the list entry that holds the
    // function while it runs.
    const std::function<void()> let_go = users_.back().let_go;
    let_go();
  }
}

const dsql::SqlApi& TSQLConnection::Api() {
  if (!api_) api_ = std::make_unique<dsql::SqlApi>(ProcessClientLibrary());
  return *api_;
}

void TSQLConnection::Open() {
  if (Connected()) return;
  attachment_.emplace(dsql::Attachment::Attach(Api(), Database, UserName, Password, CharacterSet));
}

void TSQLConnection::Close() {
  if (!Connected()) return;
  TakeAttachment().Detach();
}

dsql::Attachment TSQLConnection::TakeAttachment() {
  // Iterates over a copy, so a change to users_ during a dataset's Close cannot invalidate the
  // loop.
  for (const User& user : std::vector<User>(users_)) user.dataset->Close();
  dsql::Attachment attachment = std::move(*attachment_);
  // Emptied before the caller detaches or drops, so Connected() is false even if that call throws.
  attachment_.reset();
  return attachment;
}

void TSQLConnection::CreateDatabase() {
  if (Connected()) throw EDatabaseError("Cannot create a database while connected");
  attachment_.emplace(dsql::Attachment::Create(Api(), Database, UserName, Password, CharacterSet));
}

void TSQLConnection::DropDatabase() {
  if (!Connected()) throw EDatabaseError("Cannot drop a database while not connected");
  TakeAttachment().Drop();
}

long long TSQLConnection::ExecuteDirect(const std::string& sql) {
  Open();
  dsql::Transaction transaction(*attachment_);
  dsql::Statement statement(*attachment_, transaction, sql);
  // Throwing here leaves the transaction uncommitted, and its owner rolls it back.
  if (statement.parameters().count() > 0) throw EDatabaseError("ExecuteDirect takes no parameters");
  statement.Execute();
  const long long rows = statement.RowsAffected();
  transaction.Commit();
  return rows;
}

dsql::Attachment& TSQLConnection::Attachment() {
  Open();
  return *attachment_;
}

const dsql::ArrayApi& TSQLConnection::ArrayApi() {
  if (!array_api_) array_api_ = std::make_unique<dsql::ArrayApi>(ProcessClientLibrary());
  return *array_api_;
}

void TSQLConnection::Register(TDataSet& dataset, std::function<void()> let_go) {
  users_.push_back({&dataset, std::move(let_go)});
}

void TSQLConnection::Unregister(TDataSet& dataset) {
  std::erase_if(users_, [&dataset](const User& user) { return user.dataset == &dataset; });
}

}  // namespace vora
