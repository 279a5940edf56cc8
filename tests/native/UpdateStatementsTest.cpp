// The statements the provider sends, built from a query's fields and a change, without a server:
// their texts are compared with the literal SQL a Firebird 2.0 server takes, their values with the
// values each "?" must get, in order.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/dataset/components/UpdateStatements.h"
#include "platform/firebird/DatabaseError.h"
#include "tests/native/VariantPrinting.h"

namespace vora {
namespace {

// A field's result name and its origin are set apart because they can differ: BOSS comes from
// FIRST_NAME of the instance B. Empty table, alias and column describe an expression, as for
// DOUBLED.
FieldDef Column(const std::string& name, ColumnKind kind, const std::string& table, const std::string& alias,
                const std::string& column) {
  FieldDef def;
  def.name = name;
  def.kind = kind;
  def.origin_table = table;
  def.origin_alias = alias;
  def.origin_column = column;
  return def;
}

// A catalogue as the database would answer it for the tables of these tests.
class Catalog : public TableCatalog {
 public:
  std::vector<std::string> PrimaryKey(const std::string& table) override {
    // DEPT has a key too, but no query here selects DEPT_NO, so D never qualifies as an instance
    // whose key is selected. Any other table gets an empty list, meaning no key.
    return table == "EMP" || table == "DEPT" ? std::vector<std::string>{table == "EMP" ? "EMP_NO" : "DEPT_NO"}
                                             : std::vector<std::string>{};
  }
  std::map<std::string, std::string> ReadOnlyColumns(const std::string& table) override {
    // Maps a column to the reason it can't be written; that word ends the refusal text, as in
    // "column FULL_NAME of EMP is computed".
    if (table == "EMP") return {{"FULL_NAME", "computed"}};
    return {};
  }
};

// SELECT e.EMP_NO, e.FIRST_NAME, e.NOTE, e.FULL_NAME, b.FIRST_NAME AS BOSS, d.DEPARTMENT,
//        e.SALARY * 2 AS DOUBLED FROM EMP e JOIN EMP b … JOIN DEPT d …
class UpdateStatementsTest : public ::testing::Test {
 protected:
  // The position in this list is the field index used throughout: in the values given to Row, in
  // the target's key and columns, and in its refusals.
  std::vector<FieldDef> defs_ = {
      Column("EMP_NO", ColumnKind::kInteger, "EMP", "E", "EMP_NO"),
      Column("FIRST_NAME", ColumnKind::kVarChar, "EMP", "E", "FIRST_NAME"),
      Column("NOTE", ColumnKind::kTextBlob, "EMP", "E", "NOTE"),
      Column("FULL_NAME", ColumnKind::kVarChar, "EMP", "E", "FULL_NAME"),
      Column("BOSS", ColumnKind::kVarChar, "EMP", "B", "FIRST_NAME"),
      Column("DEPARTMENT", ColumnKind::kVarChar, "DEPT", "D", "DEPARTMENT"),
      Column("DOUBLED", ColumnKind::kNumeric64, "", "", ""),
  };
  // Must stay below defs_ and above delta_: members are initialised in the order they are
  // declared, and each of these is built from the ones before it.
  RecordLayout layout_{defs_};
  RecordStore store_;
  Delta delta_{defs_, layout_, {}};
  Catalog catalog_;

  // Writes values[i] as field i, so the values must follow the order of defs_ and be no more than
  // its fields.
  BorrowedRecord Row(const std::vector<Variant>& values) {
    RecordBuilder builder(layout_);
    builder.Begin();
    for (size_t i = 0; i < values.size(); ++i) WriteValue(builder, defs_[i], static_cast<int>(i), values[i]);
    return store_.Add(builder.data());
  }
  const std::vector<Variant> ana_ = {7, "Ana", "a note", "Ana Lima", "Boss", "Sales", TScaled{200, 0}};
};

TEST_F(UpdateStatementsTest, TargetIsTheFirstInstanceWithItsKeySelectedAndEachOtherFieldSaysWhyNot) {
  // Only E has its key among the fields: EMP_NO is field 0, while B gives just a FIRST_NAME and D
  // just DEPARTMENT.
  const UpdateTarget target = ResolveUpdateTarget(defs_, upWhereKeyOnly, catalog_);
  EXPECT_EQ(target.table, "EMP");
  EXPECT_EQ(target.alias, "E");
  EXPECT_EQ(target.key, std::vector<int>{0});
  EXPECT_EQ(target.columns, (std::vector<int>{0, 1, 2}));
  // One text per field, empty where the field can be changed; a computed column of the right
  // instance is refused just as another instance's column is.
  EXPECT_EQ(target.refusal,
            (std::vector<std::string>{
                "", "", "", "Field 'FULL_NAME' cannot be changed: column FULL_NAME of EMP is computed",
                "Field 'BOSS' cannot be changed: it comes from EMP B, not from the updated table EMP E",
                "Field 'DEPARTMENT' cannot be changed: it comes from DEPT D, not from the updated "
                "table EMP E",
                "Field 'DOUBLED' cannot be changed: it comes from no table column"}));
}

TEST_F(UpdateStatementsTest, EachKindBuildsItsTextWithOneValuePerMarkInOrder) {
  const UpdateTarget target = ResolveUpdateTarget(defs_, upWhereKeyOnly, catalog_);
  const BorrowedRecord original = Row(ana_);
  std::vector<Variant> edited = ana_;
  edited[1] = "Bia";
  edited[2] = Variant();
  const BorrowedRecord current = Row(edited);

  // The marks of SET come first, then those of WHERE. The new NULL of NOTE still takes a mark and
  // a null value, and the key 7 is read from the original row.
  const ParameterisedStatement update = UpdateStatement(delta_, target, upWhereKeyOnly, original, current);
  EXPECT_EQ(update.sql, "UPDATE \"EMP\" SET \"FIRST_NAME\" = ?, \"NOTE\" = ? WHERE \"EMP_NO\" = ?");
  EXPECT_EQ(update.values, (std::vector<Variant>{"Bia", Variant(), 7}));

  // The changed FIRST_NAME is also compared with its old value "Ana". NOTE changed as well, but as
  // a text blob it stays out of the WHERE.
  const ParameterisedStatement changed = UpdateStatement(delta_, target, upWhereChanged, original, current);
  EXPECT_EQ(
      changed.sql,
      "UPDATE \"EMP\" SET \"FIRST_NAME\" = ?, \"NOTE\" = ? WHERE \"EMP_NO\" = ? AND \"FIRST_NAME\" = ?");
  EXPECT_EQ(changed.values, (std::vector<Variant>{"Bia", Variant(), 7, "Ana"}));

  // Even with all columns asked for, the text blob NOTE and the computed FULL_NAME are not
  // compared.
  const ParameterisedStatement remove = DeleteStatement(delta_, target, upWhereAll, original);
  EXPECT_EQ(remove.sql, "DELETE FROM \"EMP\" WHERE \"EMP_NO\" = ? AND \"FIRST_NAME\" = ?");
  EXPECT_EQ(remove.values, (std::vector<Variant>{7, "Ana"}));

  // Every column of the instance, NULL as NULL: no DEFAULT VALUES even for a row without values.
  const ParameterisedStatement insert = InsertStatement(
      delta_, target, Row({Variant(), Variant(), Variant(), Variant(), Variant(), Variant(), Variant()}));
  EXPECT_EQ(insert.sql, "INSERT INTO \"EMP\" (\"EMP_NO\", \"FIRST_NAME\", \"NOTE\") VALUES (?, ?, ?)");
  EXPECT_EQ(insert.values, (std::vector<Variant>{Variant(), Variant(), Variant()}));
}

TEST_F(UpdateStatementsTest, OriginalNullIsFoundByIsNull) {
  const UpdateTarget target = ResolveUpdateTarget(defs_, upWhereAll, catalog_);
  std::vector<Variant> values = ana_;
  values[1] = Variant();
  // In SQL "= NULL" is never true, so a mark with a null value would find no row. IS NULL takes no
  // mark, which leaves the key as the only value.
  const ParameterisedStatement remove = DeleteStatement(delta_, target, upWhereAll, Row(values));
  EXPECT_EQ(remove.sql, "DELETE FROM \"EMP\" WHERE \"EMP_NO\" = ? AND \"FIRST_NAME\" IS NULL");
  EXPECT_EQ(remove.values, std::vector<Variant>{7});
}

TEST_F(UpdateStatementsTest, ChangeOutsideTheTargetIsRefusedNamingTheField) {
  const UpdateTarget target = ResolveUpdateTarget(defs_, upWhereKeyOnly, catalog_);
  const BorrowedRecord original = Row(ana_);
  // The four fields with a refusal: computed, of another instance, of another table, and an
  // expression.
  for (const size_t field : {3u, 4u, 5u, 6u}) {
    std::vector<Variant> edited = ana_;
    // DOUBLED is numeric, so it takes a number where the others take text.
    edited[field] = field == 6 ? Variant(TScaled{1, 0}) : Variant("changed");
    try {
      UpdateStatement(delta_, target, upWhereKeyOnly, original, Row(edited));
      ADD_FAILURE() << defs_[field].name;
    } catch (const EUpdateError& error) {
      EXPECT_EQ(error.what(), target.refusal[field]);
    }
    // All other fields are null, so the refusal can only come from this one; the row of nulls in
    // the test above shows that a null outside the target is accepted.
    std::vector<Variant> inserted(defs_.size());
    inserted[field] = edited[field];
    EXPECT_THROW(InsertStatement(delta_, target, Row(inserted)), EUpdateError) << defs_[field].name;
  }
}

TEST_F(UpdateStatementsTest, QueryWithoutATableHasNoTargetAndWithoutAKeyTakesInsertsOnly) {
  EXPECT_THROW(ResolveUpdateTarget({defs_[6]}, upWhereAll, catalog_), EUpdateError);
  // Two FIRST_NAME columns, of E and of B, with neither key: the target falls back to the first
  // instance.
  const std::vector<FieldDef> keyless = {defs_[1], defs_[4]};
  const RecordLayout layout(keyless);
  // The fixture's layout and delta don't fit here, since the indexes differ: FIRST_NAME is field 0
  // and BOSS is field 1.
  const Delta delta{keyless, layout, {}};
  RecordBuilder builder(layout);
  builder.Begin();
  WriteValue(builder, keyless[0], 0, "Ana");
  builder.SetNull(1);
  builder.SetBytes(1, {});
  const BorrowedRecord row = store_.Add(builder.data());
  const UpdateTarget instance = ResolveUpdateTarget(keyless, upWhereKeyOnly, catalog_);
  EXPECT_EQ(instance.alias, "E");
  EXPECT_TRUE(instance.key.empty());
  EXPECT_EQ(InsertStatement(delta, instance, row).sql, "INSERT INTO \"EMP\" (\"FIRST_NAME\") VALUES (?)");
  // Without a key field, the key-only mode has nothing to put in the WHERE, so no DELETE is built.
  EXPECT_THROW(DeleteStatement(delta, instance, upWhereKeyOnly, row), EUpdateError);
  // Only the boss's key selected: the boss's instance is the target.
  FieldDef boss_key = Column("BOSS_NO", ColumnKind::kInteger, "EMP", "B", "EMP_NO");
  // E comes first but lacks its key, so B wins. The key is matched by its origin column EMP_NO,
  // not by the field's name BOSS_NO, and columns 1 and 2 are the two fields of B.
  const UpdateTarget target = ResolveUpdateTarget({defs_[1], boss_key, defs_[4]}, upWhereKeyOnly, catalog_);
  EXPECT_EQ(target.alias, "B");
  EXPECT_EQ(target.columns, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace vora
