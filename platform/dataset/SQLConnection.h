#pragma once
// A connection to a Firebird database through the client library's SQL calls. Nothing is loaded
// or attached until the connection is opened.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dataset/Component.h"
#include "platform/firebird/FirebirdSql.h"

namespace vora {

class TSQLDataSet;

class TSQLConnection : public TComponent {
 public:
  explicit TSQLConnection(TComponent* owner = nullptr) : TComponent(owner) {}
  ~TSQLConnection() override;

  // "host:path" or a path; user name and password of the login.
  std::string Database;
  std::string UserName;
  std::string Password;
  // Bytes read of each BLOB by a dataset whose MaxBlobSize is 0: -1 reads BLOBs whole.
  long long BlobSize = -1;

  bool Connected() const { return attachment_.has_value(); }
  void Open();
  void Close();  // closes the datasets that use the connection first
  void SetConnected(bool connected) { connected ? Open() : Close(); }

  // Creates the database named by Database and stays connected to it.
  void CreateDatabase();
  // Drops the connected database.
  void DropDatabase();
  // Runs a statement that returns no rows in a transaction of its own; returns the rows it changed.
  long long ExecuteDirect(const std::string& sql);

  // For the dataset components: the attachment of an open connection.
  dsql::Attachment& Attachment();

 private:
  friend class TSQLDataSet;
  void Register(TSQLDataSet& dataset);
  void Unregister(TSQLDataSet& dataset);
  const dsql::SqlApi& Api();

  std::unique_ptr<dsql::SqlApi> api_;
  std::optional<dsql::Attachment> attachment_;
  std::vector<TSQLDataSet*> datasets_;
};

}  // namespace vora
