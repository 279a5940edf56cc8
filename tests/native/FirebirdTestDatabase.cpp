#include "tests/native/FirebirdTestDatabase.h"

#include "tests/support/SysdbaPassword.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <stdexcept>

namespace vora::test {

FirebirdTestDatabase::FirebirdTestDatabase() {
  // Without a client configuration that allows only the network providers, a root process would
  // reach the embedded engine instead of the server.
  if (std::getenv("FIREBIRD") == nullptr)
    throw std::runtime_error("FIREBIRD must name the client configuration folder (e.g. /tmp/fbc)");
  std::random_device random;
  name_ = "127.0.0.1:/tmp/vora_query_" + std::to_string(getpid()) + "_" + std::to_string(random()) + ".fdb";
  Connect(connection_);
  connection_.CreateDatabase();
}

FirebirdTestDatabase::~FirebirdTestDatabase() {
  try {
    connection_.Open();
    connection_.DropDatabase();
  } catch (const std::exception&) {
    // Nothing more can be done about a database that cannot be dropped; its file stays in /tmp.
  }
}

void FirebirdTestDatabase::Connect(TSQLConnection& connection) const {
  connection.Database = name_;
  connection.UserName = "SYSDBA";
  connection.Password = SysdbaPassword();
}

}  // namespace vora::test
