// Query shapes that name one table twice (with an alias or without, joined by JOIN or by a comma,
// through a derived table or a common table expression) and beside another table, edited through
// the query module field by field and row by row, against a model of where each value came from:
// every value of the two tables is unique, so the value a field shows names the one cell of the
// database it was read from. An edit either changes exactly that cell, or is refused with the
// layer's update error, nothing sent and the change kept. What the database holds is read back
// through a plain SQL dataset.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/UOrv0002.h"
#include "platform/firebird/DatabaseError.h"
#include "tests/native/FirebirdTestDatabase.h"

namespace vora {
namespace {

// One cell of the database: a table's row (by its key as first written) and column.
struct Cell {
  std::string table;
  int row = 0;
  std::string column;
  bool operator==(const Cell&) const = default;
};

// The two tables as a map from cell to text, in the database and in the model alike.
using Contents = std::map<std::string, std::string>;

std::string KeyOf(const Cell& cell) {
  return cell.table + "." + std::to_string(cell.row) + "." + cell.column;
}

constexpr char kTables[][3] = {"T1", "T2"};
constexpr int kRows[] = {1, 2, 3, 11, 12, 13};

std::string TableOf(int row) {
  return row < 10 ? "T1" : "T2";
}

// Rows 1-3 of T1 and 11-13 of T2; NAME "a1" … "b13": no value appears twice in the two tables.
Contents Initial() {
  Contents contents;
  for (const int row : kRows) {
    contents[KeyOf({TableOf(row), row, "ID"})] = std::to_string(row);
    contents[KeyOf({TableOf(row), row, "NAME"})] = (row < 10 ? "a" : "b") + std::to_string(row);
  }
  return contents;
}

struct Shape {
  const char* name;
  const char* query;
  // One letter per field: 'w' an edit of it reaches its cell, 'r' it is refused.
  const char* fields;
  friend void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }
};

class QueryShapesEditsTest : public ::testing::TestWithParam<Shape> {
 protected:
  void SetUp() override {
    for (const char* table : kTables)
      db_.connection().ExecuteDirect(std::string("CREATE TABLE ") + table +
                                     " (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(10))");
    module_ = std::make_unique<TdmlOrv0002>();
    module_->Sds->SetSQLConnection(&db_.connection());
  }

  void Restore() {
    for (const char* table : kTables) db_.connection().ExecuteDirect(std::string("DELETE FROM ") + table);
    const Contents initial = Initial();
    for (const int row : kRows)
      db_.connection().ExecuteDirect("INSERT INTO " + TableOf(row) + " VALUES (" + std::to_string(row) +
                                     ", '" + initial.at(KeyOf({TableOf(row), row, "NAME"})) + "')");
  }

  // What the database holds, by the cells as first written: a row is known by its NAME, which no
  // edit of an ID changes, and the other way round.
  Contents Read() {
    Contents contents;
    const Contents initial = Initial();
    for (const char* table : kTables) {
      for (const std::string& line :
           test::ReadRows(db_.connection(), std::string("SELECT ID, NAME FROM ") + table)) {
        const std::string id = line.substr(0, line.find('|'));
        const std::string name = line.substr(line.find('|') + 1);
        for (const int row : kRows) {
          if (TableOf(row) != table) continue;
          if (initial.at(KeyOf({table, row, "ID"})) == id ||
              initial.at(KeyOf({table, row, "NAME"})) == name) {
            contents[KeyOf({table, row, "ID"})] = id;
            contents[KeyOf({table, row, "NAME"})] = name;
          }
        }
      }
    }
    return contents;
  }

  test::FirebirdTestDatabase db_;
  std::unique_ptr<TdmlOrv0002> module_;
};

// The cell a field's value was read from, if it was read from one.
std::optional<Cell> SourceOf(const std::string& value) {
  for (const auto& [key, text] : Initial()) {
    if (text != value) continue;
    const size_t first = key.find('.');
    const size_t second = key.find('.', first + 1);
    return Cell{key.substr(0, first), std::stoi(key.substr(first + 1, second - first - 1)),
                key.substr(second + 1)};
  }
  return std::nullopt;
}

TEST_P(QueryShapesEditsTest, AnEditReachesTheCellItsValueCameFromOrIsRefused) {
  const Shape& shape = GetParam();
  Restore();
  ASSERT_TRUE(module_->AbrirConsulta(shape.query));
  TClientDataSet& cds = *module_->Cds;
  ASSERT_EQ(cds.FieldCount(), static_cast<int>(std::string(shape.fields).size()));
  const int rows = cds.RecordCount();
  for (int field = 0; field < cds.FieldCount(); ++field) {
    for (int row = 1; row <= rows; ++row) {
      Restore();
      ASSERT_TRUE(module_->AbrirConsulta(""));
      for (int at = 1; at < row; ++at) cds.Next();
      TField& edited = cds.Fields(field);
      SCOPED_TRACE(edited.FieldName() + " of row " + std::to_string(row) + " (" + edited.AsString() + ")");
      const std::optional<Cell> source = edited.IsNull() ? std::nullopt : SourceOf(edited.AsString());
      const bool number = edited.DataType() == TFieldType::ftInteger;
      const std::string written = number ? std::to_string(edited.AsInteger() + 100) : edited.AsString() + "x";
      cds.Edit();
      edited.SetAsString(written);
      cds.Post();
      bool refused = false;
      try {
        cds.ApplyUpdates();
      } catch (const EUpdateError&) {
        refused = true;
      }
      Contents expected = Initial();
      if (refused) {
        EXPECT_EQ(cds.ChangeCount(), 1) << "the refused change is kept";
      } else {
        ASSERT_TRUE(source.has_value()) << "a value read from no cell was written";
        expected[KeyOf(*source)] = written;
      }
      EXPECT_EQ(Read(), expected) << (refused ? "refused, yet the database changed" : "written elsewhere");
      EXPECT_EQ(refused, shape.fields[field] == 'r') << (refused ? "refused" : "applied");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, QueryShapesEditsTest,
    ::testing::Values(
        // A table without an alias beside a derived table without one that reads it: the server
        // names both with no alias, so neither's columns can be told from the other's.
        Shape{"UnaliasedTableJoinedToUnnamedDerivedTableOfItself",
              "SELECT T1.ID, N2 FROM T1 JOIN (SELECT ID AS ID2, NAME AS N2 FROM T1) ON ID2 = T1.ID + 1",
              "rr"},
        Shape{"UnaliasedTableCommaJoinedToUnnamedDerivedTableOfItself",
              "SELECT T1.ID, N2 FROM T1, (SELECT ID AS ID2, NAME AS N2 FROM T1) WHERE ID2 = T1.ID + 1", "rr"},
        Shape{"UnnamedDerivedTableFirst",
              "SELECT N2, T1.ID, T1.NAME FROM (SELECT ID AS ID2, NAME AS N2 FROM T1) JOIN T1 ON T1.ID = ID2 "
              "+ 1",
              "rrr"},
        Shape{"UnnamedDerivedTableLeftJoined",
              "SELECT T1.ID, T1.NAME, N2 FROM T1 LEFT JOIN (SELECT ID AS ID2, NAME AS N2 FROM T1) ON ID2 = "
              "T1.ID + 1",
              "rrr"},
        Shape{
            "OtherTablesUnnamedDerivedTableOfItself",
            "SELECT T2.ID, T2.NAME, N2 FROM T2 JOIN (SELECT ID AS I2, NAME AS N2 FROM T2) ON I2 = T2.ID + 1",
            "rrr"},
        Shape{
            "ThirdTableBesideThem",
            "SELECT T1.ID, T1.NAME, T2.NAME, N2 FROM T1 JOIN T2 ON T2.ID = T1.ID + 10 JOIN (SELECT ID AS I2, "
            "NAME AS N2 FROM T2) ON I2 = T2.ID",
            "wwrr"},
        // An alias on either side tells them apart.
        Shape{
            "AliasedTableAndUnnamedDerivedTable",
            "SELECT a.ID, a.NAME, N2 FROM T1 a JOIN (SELECT ID AS ID2, NAME AS N2 FROM T1) ON ID2 = a.ID + 1",
            "wwr"},
        Shape{"UnaliasedTableAndNamedDerivedTable",
              "SELECT T1.ID, T1.NAME, d.N2 FROM T1 JOIN (SELECT ID AS ID2, NAME AS N2 FROM T1) d ON d.ID2 = "
              "T1.ID + 1",
              "wwr"},
        Shape{"NamedDerivedTableWithItsKeyFirst",
              "SELECT d.ID2, d.N2, T1.NAME FROM (SELECT ID AS ID2, NAME AS N2 FROM T1) d JOIN T1 ON T1.ID = "
              "d.ID2 + 1",
              "wwr"},
        Shape{
            "UnnamedDerivedTableOfAnotherTable",
            "SELECT T1.ID, T1.NAME, N2 FROM T1 JOIN (SELECT ID AS I2, NAME AS N2 FROM T2) ON I2 = T1.ID + 10",
            "wwr"},
        Shape{"UnaliasedTableAndItsAliasedSelf",
              "SELECT T1.ID, T1.NAME, b.NAME FROM T1 JOIN T1 b ON b.ID = T1.ID + 1", "wwr"},
        Shape{"SelfJoinWithBothKeys",
              "SELECT a.ID, a.NAME, b.ID, b.NAME FROM T1 a JOIN T1 b ON b.ID = a.ID + 1", "wwrr"},
        Shape{"TwoTablesWithoutAliases",
              "SELECT T1.ID, T1.NAME, T2.NAME FROM T1 JOIN T2 ON T2.ID = T1.ID + 10", "wwr"},
        Shape{"CommonTableBesideTheTable",
              "WITH c AS (SELECT ID AS ID2, NAME AS N2 FROM T1) SELECT T1.ID, T1.NAME, N2 FROM T1 JOIN c ON "
              "ID2 = "
              "T1.ID + 1",
              "wwr"},
        Shape{"CommonTableTwice",
              "WITH c AS (SELECT ID, NAME FROM T1) SELECT x.ID, x.NAME, y.NAME FROM c x JOIN c y ON y.ID = "
              "x.ID + 1",
              "wwr"},
        Shape{"UnnamedDerivedTableAlone", "SELECT ID, NAME FROM (SELECT ID, NAME FROM T1)", "ww"},
        Shape{"UnnamedDerivedTableAndTheTableInItsCondition",
              "SELECT ID2, N2 FROM (SELECT ID AS ID2, NAME AS N2 FROM T1) WHERE ID2 IN (SELECT ID FROM T1)",
              "ww"},
        Shape{"NamedDerivedTableOfASelfJoin",
              "SELECT d.ID, d.NAME FROM (SELECT a.ID, b.NAME FROM T1 a JOIN T1 b ON b.ID = a.ID + 1) d",
              "rr"},
        Shape{"SubSelectOfTheSameTable",
              "SELECT ID, NAME, (SELECT x.NAME FROM T1 x WHERE x.ID = T1.ID + 1) AS NEXT_NAME FROM T1",
              "wwr"},
        Shape{"UnionOfBothTables", "SELECT ID, NAME FROM T1 UNION ALL SELECT ID, NAME FROM T2", "rr"}),
    [](const ::testing::TestParamInfo<Shape>& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace vora
