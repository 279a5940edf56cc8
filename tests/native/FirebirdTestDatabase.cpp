/*
 * Gives each test a Firebird database of its own on the local server and helpers to fill and read
 * it. The constructor creates the database under a fresh name and the destructor drops it, so the
 * object must outlive whatever uses its connection. RunScript sends a script file to a connection
 * statement by statement, and ReadRows turns a query's result into text that is easy to compare.
 */
#include "tests/native/FirebirdTestDatabase.h"

#include "tests/support/SysdbaPassword.h"

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "platform/dataset/components/SQLDataSet.h"

namespace vora::test {

FirebirdTestDatabase::FirebirdTestDatabase() {
  // Without a client configuration that allows only the network providers, a root process would
  // reach the embedded engine instead of the server.
  if (std::getenv("FIREBIRD") == nullptr)
    throw std::runtime_error("FIREBIRD must name the client configuration folder (e.g. /tmp/fbc)");
  std::random_device random;
  // The process id and a random number keep test runs at the same time apart.
  name_ = "127.0.0.1:/tmp/vora_query_" + std::to_string(getpid()) + "_" + std::to_string(random()) + ".fdb";
  Connect(connection_);
  connection_.CreateDatabase();
}

FirebirdTestDatabase::~FirebirdTestDatabase() {
  try {
    // A test may have closed the connection, and dropping needs an open one.
    connection_.Open();
    connection_.DropDatabase();
  } catch (const std::exception&) {
    // Nothing more can be done about a database that cannot be dropped; its file stays in /tmp.
  }
}

// Only fills in the settings; opening is left to the caller, who may change them first.
void FirebirdTestDatabase::Connect(TSQLConnection& connection) const {
  connection.Database = name_;
  connection.UserName = "SYSDBA";
  connection.Password = SysdbaPassword();
}

namespace {
std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first);
}

bool StartsWithWords(const std::string& text, const std::string& words) {
  if (text.size() < words.size()) return false;
  // Only the text is folded to capitals, so words must be given in capitals.
  for (size_t i = 0; i < words.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(text[i])) != words[i]) return false;
  return true;
}
}  // namespace

void RunScript(TSQLConnection& connection, const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::string terminator = ";";
  std::string statement;
  std::string line;
  while (std::getline(file, line)) {
    if (Trim(line).rfind("--", 0) == 0) continue;
    statement += line + "\n";
    const std::string text = Trim(statement);
    // A statement ends only where a line ends with the terminator, so scripts must put nothing
    // after it, not even a comment.
    if (text.size() < terminator.size() ||
        text.compare(text.size() - terminator.size(), terminator.size(), terminator) != 0)
      continue;
    const std::string sql = Trim(text.substr(0, text.size() - terminator.size()));
    statement.clear();
    if (StartsWithWords(sql, "SET TERM ")) {
      // "SET TERM " is 9 characters long: from "SET TERM ^ ;" the rest is "^", which ends
      // statements from then on, so trigger bodies may contain semicolons.
      std::istringstream words(sql.substr(9));
      words >> terminator;
    } else if (!sql.empty() && !StartsWithWords(sql, "COMMIT")) {
      connection.ExecuteDirect(sql);
    }
  }
  if (!Trim(statement).empty()) throw std::runtime_error("unterminated statement in " + path);
}

std::vector<std::string> ReadRows(TSQLConnection& connection, const std::string& sql) {
  TSQLDataSet reader;
  reader.SetSQLConnection(&connection);
  reader.CommandText = sql;
  reader.Open();
  std::vector<std::string> rows;
  for (; !reader.Eof(); reader.Next()) {
    std::string row;
    for (int i = 0; i < reader.FieldCount(); ++i)
      row += (i ? "|" : "") + (reader.Fields(i).IsNull() ? std::string("null") : reader.Fields(i).AsString());
    rows.push_back(row);
  }
  return rows;
}

}  // namespace vora::test
