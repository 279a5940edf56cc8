#pragma once
// A connection to a Firebird database through the client library's SQL calls. Nothing is loaded
// or attached until the connection is opened.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dataset/components/Component.h"
#include "platform/dataset/components/DataSet.h"
#include "platform/firebird/CharacterSet.h"
#include "platform/firebird/FirebirdArray.h"
#include "platform/firebird/FirebirdSql.h"

namespace vora {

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
  // The character set the connection declares (lc_ctype): texts of every column come in it and are
  // taken in it, whatever the column's own character set. By default the program's ANSI character
  // set (AnsiCharacterSet: on Windows the system's ANSI code page, in native builds WIN1252);
  // empty declares none, and texts pass as the columns hold them.
  std::string CharacterSet = dsql::AnsiCharacterSet();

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
  // The entry points that read arrays, bound when first asked for.
  const dsql::ArrayApi& ArrayApi();
  // A dataset that runs its queries over the connection from now on (TSQLDataSet), and no more: the
  // connection closes it before it closes, and calls `let_go` when it is destroyed, for the dataset
  // to forget it. So the connection needs to know no more of it than a dataset.
  void Register(TDataSet& dataset, std::function<void()> let_go);
  void Unregister(TDataSet& dataset);

 private:
  const dsql::SqlApi& Api();
  // Closes the datasets that use the connection and hands over its attachment, to be ended; the
  // connection is closed from then on, whatever the ending answers.
  dsql::Attachment TakeAttachment();

  std::unique_ptr<dsql::SqlApi> api_;
  std::unique_ptr<dsql::ArrayApi> array_api_;
  std::optional<dsql::Attachment> attachment_;
  struct User {
    TDataSet* dataset;
    std::function<void()> let_go;
  };
  std::vector<User> users_;
};

}  // namespace vora
