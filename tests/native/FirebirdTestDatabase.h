#pragma once
// A database of its own for a test, created on the local server and dropped at the end.
#include <string>

#include "platform/dataset/SQLConnection.h"

namespace vora::test {

class FirebirdTestDatabase {
 public:
  FirebirdTestDatabase();
  ~FirebirdTestDatabase();
  FirebirdTestDatabase(const FirebirdTestDatabase&) = delete;
  FirebirdTestDatabase& operator=(const FirebirdTestDatabase&) = delete;

  const std::string& name() const { return name_; }
  // The connection that created the database; tests use it to set up and read back tables.
  TSQLConnection& connection() { return connection_; }
  // Another connection to the same database, as a second user of it would have.
  void Connect(TSQLConnection& connection) const;

 private:
  std::string name_;
  TSQLConnection connection_;
};

}  // namespace vora::test
