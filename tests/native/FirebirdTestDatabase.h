#pragma once
// A database of its own for a test, created on the local server and dropped at the end.
#include <string>
#include <vector>

#include "platform/dataset/components/SQLConnection.h"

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

// Runs an isql script through the connection: statements end with the terminator (";" until a
// SET TERM changes it), each runs and commits on its own; COMMIT lines and "--" comments are skipped.
void RunScript(TSQLConnection& connection, const std::string& path);

// All rows of a query read through a plain SQL dataset, each as its fields' texts joined by "|",
// "null" for a NULL.
std::vector<std::string> ReadRows(TSQLConnection& connection, const std::string& sql);

}  // namespace vora::test
