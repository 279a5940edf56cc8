// The reading of a query's select list that tells plain column references from the rest, on texts
// whose quoted names, literals, comments and parentheses hold what would otherwise end an item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dataset/query_text/SelectList.h"

namespace vora {
namespace {

struct SelectListCase {
  const char* sql;
  // One letter per result column: '.' a plain column, 'x' an expression, 'u' a column of a UNION,
  // 'd' one read through a derived table that does not read one table plainly, '?' one whose
  // place cannot be told.
  const char* columns;
};

std::string Letters(const std::vector<std::string>& reasons) {
  std::string letters;
  for (const std::string& reason : reasons)
    letters += reason.empty()                                   ? '.'
               : reason.find("UNION") != std::string::npos      ? 'u'
               : reason.find("derived") != std::string::npos    ? 'd'
               : reason.find("expression") != std::string::npos ? 'x'
                                                                : '?';
  return letters;
}

TEST(SelectList, PlainColumnsAreToldFromExpressionsAndUnions) {
  for (const SelectListCase& c : std::vector<SelectListCase>{
           {"SELECT ID, NAME FROM ITEMS", ".."},
           {"select i.ID, i.NAME as N, \"items\".\"name\" \"N 2\", i.\"x, y\" FROM ITEMS i", "...."},
           {"SELECT ID, NAME, (SELECT NAME FROM ITEMS WHERE ID = 1) AS FIRST_NAME FROM ITEMS", "..x"},
           {"SELECT ID, 'a, FROM b' AS T, NAME || 'x' N2, UPPER(NAME), -ID, (NAME), 1, NULL FROM T",
            ".xxxxxxx"},
           {"SELECT ID, CASE WHEN ID = 1 THEN NAME END AS C, NAME COLLATE PT_BR FROM T", ".xx"},
           {"SELECT /* NAME, ( */ ID -- , x\n , q'{it's, (}' AS Q, _UTF8 'a' U, x'00' B FROM T", ".xxx"},
           {"SELECT \"SELECT\", \"a\"\"b\" AS \"FROM\" FROM T", ".."},
           {"SELECT FIRST 10 SKIP (5 + 1) DISTINCT ID, NAME FROM T", ".."},
           {"SELECT FIRST ? ALL ID, NAME + 1 FROM T", ".x"},
           {"SELECT * FROM T", "...."},
           {"SELECT i.*, (SELECT 1 FROM RDB$DATABASE) X, j.ID FROM T i, T j", "...x."},
           {"SELECT i.*, 1 AS X, j.* FROM T i, T j", "?????"},
           {"SELECT i.*, j.NAME, j.* FROM T i, T j", "....."},
           {"WITH A AS (SELECT ID FROM T UNION SELECT ID FROM U) SELECT ID, ID + 1 FROM A", ".x"},
           {"SELECT ID, NAME FROM ITEMS UNION ALL SELECT \"id\", \"name\" FROM \"items\"", "uu"},
           {"SELECT ID FROM ITEMS WHERE ID IN (SELECT ID FROM A UNION SELECT ID FROM B) AND 'union' > ''",
            "."},
           {"SELECT ID, NAME FROM ITEMS", "???"},  // the description has more columns than the text
           {"EXECUTE PROCEDURE P", "?"},
       })
    EXPECT_EQ(Letters(UnwritableColumns(c.sql, std::vector<ColumnOrigin>(std::string(c.columns).size()))),
              c.columns)
        << c.sql;
}

struct DerivedCase {
  const char* sql;
  std::vector<std::string> aliases;  // as the server reports them for each result column
  const char* columns;
};

// Columns of the table ITEMS under the aliases the server reports.
std::vector<ColumnOrigin> OfItems(const std::vector<std::string>& aliases) {
  std::vector<ColumnOrigin> origins;
  for (const std::string& alias : aliases) origins.push_back({"ITEMS", alias});
  return origins;
}

// The server reports a column read through a derived table or a common table expression with the
// table inside and the source's own alias (see ProviderEditsTest's derived-table cases).
TEST(SelectList, ColumnsThroughADerivedTableAreWritableOnlyWhereItReadsOneTablePlainly) {
  for (const DerivedCase& c : std::vector<DerivedCase>{
           {"SELECT d.ID, d.NAME FROM (SELECT ID, NAME FROM ITEMS) d", {"D", "D"}, ".."},
           {"SELECT d.ID, d.NAME FROM (SELECT FIRST 5 i.ID, i.NAME AS N FROM ITEMS AS i WHERE i.ID IN "
            "(SELECT ID FROM T) ORDER BY 1) AS d",
            {"D", "D"},
            ".."},
           {"SELECT d.ID, d.NAME FROM (SELECT a.ID, b.NAME FROM ITEMS a JOIN ITEMS b ON b.ID = a.ID) d",
            {"D", "D"},
            "dd"},
           {"SELECT d.ID, d.NAME FROM (SELECT a.ID, b.NAME FROM ITEMS a, ITEMS b) \"d\"", {"d", "d"}, "dd"},
           {"SELECT d.ID, d.N FROM (SELECT ID, NAME || '' AS N FROM ITEMS) d", {"D", ""}, "d."},
           {"SELECT x.ID FROM (SELECT d.ID FROM (SELECT ID FROM ITEMS) d) x", {"X"}, "d"},
           {"SELECT i.ID, d.ID FROM ITEMS i JOIN (SELECT ID FROM ITEMS UNION SELECT ID FROM U) d ON d.ID = "
            "i.ID",
            {"I", "D"},
            ".d"},
           {"WITH c AS (SELECT ID, NAME FROM ITEMS) SELECT ID, NAME FROM c", {"C", "C"}, ".."},
           {"WITH c (K, N) AS (SELECT a.ID, b.NAME FROM ITEMS a JOIN ITEMS b ON b.ID = a.ID) SELECT K, N "
            "FROM c",
            {"C", "C"},
            "dd"},
           {"WITH p AS (SELECT ID FROM ITEMS), c AS (SELECT a.ID FROM ITEMS a JOIN p ON p.ID = a.ID) "
            "SELECT x.ID, y.ID, c.ID FROM p x JOIN p AS y ON y.ID = x.ID JOIN c ON c.ID = x.ID",
            {"X", "Y", "C"},
            "..d"},
           {"WITH RECURSIVE r AS (SELECT ID FROM ITEMS UNION ALL SELECT ID + 1 FROM r WHERE ID < 3) SELECT "
            "ID "
            "FROM r",
            {"R"},
            "d"},
           {"WITH c AS SELECT ID FROM ITEMS SELECT ID FROM c", {"C"}, "?"},
           {"SELECT d.ID", {"D"}, "."},  // no FROM at all
           // Without an alias the server reports none for the derived table's columns.
           {"SELECT ID, NAME FROM (SELECT a.ID, b.NAME FROM ITEMS a JOIN ITEMS b ON b.ID = a.ID) WHERE ID > "
            "0",
            {"", ""},
            "dd"},
           {"SELECT ID, NAME FROM (SELECT ID, NAME FROM ITEMS) WHERE ID IN (SELECT a.ID FROM ITEMS a, ITEMS "
            "b)",
            {"", ""},
            ".."},
           {"SELECT ID, K FROM (SELECT ID FROM ITEMS) JOIN (SELECT ID AS K FROM ITEMS) ON K = ID",
            {"", ""},
            "dd"},
           {"SELECT x.ID, y.ID FROM (SELECT ID FROM ITEMS) x JOIN ITEMS y ON y.ID = (SELECT MAX(a.ID) FROM "
            "ITEMS a, "
            "ITEMS b)",
            {"X", "Y"},
            ".."},
       })
    EXPECT_EQ(Letters(UnwritableColumns(c.sql, OfItems(c.aliases))), c.columns) << c.sql;
}

struct OriginCase {
  const char* sql;
  std::vector<ColumnOrigin> origins;  // as the server reports them for each result column
  const char* columns;                // as above, and 'i' for a column whose rows cannot be told apart
};

std::string WithIndistinct(const std::vector<std::string>& reasons) {
  std::string letters = Letters(reasons);
  for (size_t i = 0; i < reasons.size(); ++i)
    if (reasons[i].find("names alike") != std::string::npos) letters[i] = 'i';
  return letters;
}

// Firebird 3 reports no alias both for a table the query names without one and for the columns of a
// derived table without one: where the derived table reads that same table, a column the server
// names by the table and no alias may come from either's rows.
TEST(SelectList, ATableReadBothWithoutAnAliasAndThroughAnUnnamedDerivedTableCannotBeToldApart) {
  const ColumnOrigin t1{"T1", ""};
  for (const OriginCase& c : std::vector<OriginCase>{
           {"SELECT T1.ID, N2 FROM T1 JOIN (SELECT ID AS ID2, NAME AS N2 FROM T1) ON ID2 = T1.ID + 1",
            {t1, t1},
            "ii"},
           {"SELECT T1.ID, N2 FROM T1, (SELECT ID AS ID2, NAME AS N2 FROM T1) WHERE ID2 = T1.ID + 1",
            {t1, t1},
            "ii"},
           {"SELECT N2, T1.NAME FROM (SELECT NAME AS N2, ID AS ID2 FROM T1 t) LEFT JOIN \"T1\" ON T1.ID = "
            "ID2",
            {t1, t1},
            "ii"},
           {"SELECT T1.ID, N2 FROM (T1 JOIN (SELECT ID AS ID2, NAME AS N2 FROM T1) ON ID2 = T1.ID)",
            {t1, t1},
            "ii"},
           // Another table beside them keeps its columns.
           {"SELECT T1.ID, N2, T2.ID FROM T1 JOIN (SELECT NAME AS N2 FROM T1) ON 1 = 1 JOIN T2 ON T2.ID = "
            "T1.ID",
            {t1, t1, {"T2", ""}},
            "ii."},
           // An alias on either side, or a derived table of another table, tells them apart.
           {"SELECT a.ID, N2 FROM T1 a JOIN (SELECT ID AS ID2, NAME AS N2 FROM T1) ON ID2 = a.ID + 1",
            {{"T1", "A"}, t1},
            ".."},
           {"SELECT T1.ID, d.N2 FROM T1 JOIN (SELECT ID AS ID2, NAME AS N2 FROM T1) d ON d.ID2 = T1.ID",
            {t1, {"T1", "D"}},
            ".."},
           {"SELECT T1.ID, N2 FROM T1 JOIN (SELECT NAME AS N2 FROM T2) ON 1 = 1", {t1, {"T2", ""}}, ".."},
           // A common table expression without an alias is reported under its own name.
           {"WITH C AS (SELECT ID AS ID2, NAME AS N2 FROM T1) SELECT T1.ID, N2 FROM T1 JOIN C ON ID2 = T1.ID",
            {t1, {"T1", "C"}},
            ".."},
           // The table in a sub-select of a condition is no source of the rows.
           {"SELECT ID2, N2 FROM (SELECT ID AS ID2, NAME AS N2 FROM T1) WHERE ID2 IN (SELECT ID FROM T1)",
            {t1, t1},
            ".."},
           {"SELECT N2, x.ID FROM (SELECT NAME AS N2 FROM T1) JOIN T2 x ON x.ID IN (SELECT ID FROM T1)",
            {t1, {"T2", "X"}},
            ".."},
       })
    EXPECT_EQ(WithIndistinct(UnwritableColumns(c.sql, c.origins)), c.columns) << c.sql;
}

}  // namespace
}  // namespace vora
