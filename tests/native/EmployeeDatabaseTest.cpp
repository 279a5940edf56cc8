// The query module's reading of a database whose schema this project did not design: Firebird's
// example employee database, built from the script that Debian's firebird3.0-examples ships. Every
// table and view is read through AbrirConsulta and printed by isql-fb, and the two readings are
// compared value by value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "data/UOrv0002.h"
#include "tests/native/FirebirdTestDatabase.h"
#include "tests/support/SysdbaPassword.h"

namespace vora {
namespace {

constexpr char kEmployeeScript[] = "/usr/share/doc/firebird3.0-common-doc/examples/employee.sql.gz";

std::string Output(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  pclose(pipe);
  return output;
}

std::string TrimRight(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// isql-fb's list output of one table: for each row, each column's text as isql prints it (a BLOB
// as the lines after its id). Columns are told apart by their names, known from our reading.
std::vector<std::vector<std::string>> IsqlRows(const std::string& output,
                                               const std::vector<std::string>& names) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  auto starts_field = [&](const std::string& line, const std::string& name) {
    return line.size() > name.size() && line.compare(0, name.size(), name) == 0 && line[name.size()] == ' ';
  };
  std::vector<std::vector<std::string>> rows;
  size_t at = 0;
  while (true) {
    while (at < lines.size() && !starts_field(lines[at], names[0])) ++at;
    if (at >= lines.size()) break;
    std::vector<std::string>& row = rows.emplace_back();
    for (size_t f = 0; f < names.size(); ++f) {
      if (at >= lines.size() || !starts_field(lines[at], names[f])) {
        row.push_back("<missing>");
        continue;
      }
      std::string value = lines[at].substr(std::min(lines[at].size(), size_t{32}));
      ++at;
      // A BLOB's text follows its id, up to the next column or the blank line that ends the row.
      std::string text;
      bool blob = false;
      while (at < lines.size() &&
             !(f + 1 < names.size() ? starts_field(lines[at], names[f + 1])
                                    : lines[at].empty() && (at + 1 >= lines.size() || lines[at + 1].empty() ||
                                                            starts_field(lines[at + 1], names[0])))) {
        text += (blob ? "\n" : "") + lines[at];
        blob = true;
        ++at;
      }
      row.push_back(blob ? TrimRight(text) : TrimRight(value));
    }
  }
  return rows;
}

// Our value as isql prints it, for the comparison.
std::string AsIsqlPrints(const TField& field) {
  if (field.IsNull()) return "<null>";
  if (field.DataType() == TFieldType::ftBoolean) return field.Value().AsBoolean() ? "<true>" : "<false>";
  return TrimRight(field.AsString());
}

bool SameValue(const TField& field, const std::string& ours, const std::string& isql) {
  if (ours == isql) return true;
  if (field.IsNull() || (field.DataType() != TFieldType::ftSingle && field.DataType() != TFieldType::ftFloat))
    return false;
  // isql prints floating numbers with fewer digits: equal to the precision of the type.
  const double tolerance = field.DataType() == TFieldType::ftSingle ? 1e-6 : 1e-14;
  const double printed = std::strtod(isql.c_str(), nullptr);
  return std::fabs(printed - field.AsFloat()) <= tolerance * std::max(1.0, std::fabs(printed));
}

TEST(EmployeeDatabase, EveryTableAndViewReadsAsIsqlPrintsIt) {
  std::ifstream packaged(kEmployeeScript);
  ASSERT_TRUE(packaged.good()) << kEmployeeScript
                               << " is missing: scripts/setup installs firebird3.0-examples";
  test::FirebirdTestDatabase db;  // gives the name and drops the database at the end
  const std::string database = db.name();
  db.connection().Open();
  db.connection().DropDatabase();  // isql-fb makes it again from the script
  std::random_device random;
  const std::string script = "/tmp/vora_employee_" + std::to_string(random()) + ".sql";
  const std::string credentials = "ISC_USER=SYSDBA ISC_PASSWORD='" + test::SysdbaPassword() + "' ";
  ASSERT_EQ(
      std::system(("zcat " + std::string(kEmployeeScript) + " | sed \"s|^create database 'employee.fdb';|" +
                   "create database '" + database + "';|\" > " + script)
                      .c_str()),
      0);
  const std::string built = Output(credentials + "isql-fb -q -i " + script + " 2>&1");
  std::remove(script.c_str());
  ASSERT_EQ(built.find("Statement failed"), std::string::npos) << built;

  TSQLConnection& connection = db.connection();
  const std::vector<std::string> relations = test::ReadRows(
      connection,
      "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
      "ORDER BY RDB$RELATION_NAME");
  ASSERT_GE(relations.size(), 10u);
  TdmlOrv0002 module;
  module.Sds->SetSQLConnection(&connection);
  int values = 0;
  for (const std::string& relation : relations) {
    SCOPED_TRACE(relation);
    const std::string query = "SELECT * FROM " + relation;
    module.AbrirConsulta(query);
    TClientDataSet& cds = *module.Cds;
    ASSERT_TRUE(cds.Active());
    std::vector<std::string> names;
    for (int i = 0; i < cds.FieldCount(); ++i) names.push_back(cds.Fields(i).FieldName());
    const std::string listing = Output("printf 'SET LIST ON;\\n" + query + ";\\n' | " + credentials +
                                       "isql-fb -q " + database + " 2>&1");
    const std::vector<std::vector<std::string>> printed = IsqlRows(listing, names);
    ASSERT_EQ(static_cast<int>(printed.size()), cds.RecordCount()) << listing;
    int row = 0;
    for (cds.First(); !cds.Eof(); cds.Next(), ++row) {
      for (int i = 0; i < cds.FieldCount(); ++i, ++values) {
        const TField& field = cds.Fields(i);
        const std::string ours = AsIsqlPrints(field);
        const std::string& theirs = printed[static_cast<size_t>(row)][static_cast<size_t>(i)];
        EXPECT_TRUE(SameValue(field, ours, theirs)) << "row " << row + 1 << " " << field.FieldName()
                                                    << ": ours [" << ours << "], isql [" << theirs << "]";
      }
    }
  }
  EXPECT_GT(values, 1000);
  module.Cds->Close();
  connection.Close();
  connection.Open();  // for the drop at the end
}

}  // namespace
}  // namespace vora
