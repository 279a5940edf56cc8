/*
 * Keeps prepared statements in a map keyed by their SQL text and binds new values at each run, so
 * many changes of the same shape share one preparation. Changes go through Execute; the catalogue
 * questions go through Rows, which uses the same map and the same binder. Commit ends the
 * session's work.
 */
#include "platform/dataset/components/UpdateSession.h"

namespace vora {

namespace {

// Removes spaces at the end only: "ID  " becomes "ID", while leading and inner spaces stay.
std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// A NULL comes back as empty text, so callers cannot tell it from a blank value.
std::string ColumnText(const dsql::Descriptor& columns, int i) {
  if (columns.IsNull(i)) return {};
  return TrimRight(std::string(columns.Text(i)));
}

}  // namespace

// The binder keeps a reference to transaction_, which is declared before it and so is constructed
// first and destroyed last.
UpdateSession::UpdateSession(dsql::Attachment& attachment)
    : attachment_(attachment),
      transaction_(attachment, dsql::TransactionAccess::kReadWrite),
      binder_(attachment, transaction_) {}

dsql::Statement& UpdateSession::Prepare(const std::string& sql) {
  auto& statement = statements_[sql];
  // A new text first gets a null entry; if preparing it throws, the entry stays null and a later
  // call prepares it again.
  if (!statement) statement = std::make_unique<dsql::Statement>(attachment_, transaction_, sql);
  return *statement;
}

long long UpdateSession::Execute(const ParameterisedStatement& statement) {
  dsql::Statement& prepared = Prepare(statement.sql);
  binder_.Bind(prepared.parameters(), statement.values);
  prepared.Execute();
  return prepared.RowsAffected();
}

void UpdateSession::Commit() {
  // The statements are released before the transaction they were prepared in ends.
  statements_.clear();
  transaction_.Commit();
}

std::vector<std::vector<std::string>> UpdateSession::Rows(const std::string& sql, const std::string& table) {
  dsql::Statement& statement = Prepare(sql);
  binder_.Bind(statement.parameters(), {Variant(table)});
  statement.Execute();
  std::vector<std::vector<std::string>> rows;
  while (statement.Fetch()) {
    std::vector<std::string>& row = rows.emplace_back();
    for (int i = 0; i < statement.columns().count(); ++i) row.push_back(ColumnText(statement.columns(), i));
  }
  // The statement stays in the map, so its cursor must be closed before the same query can run for
  // another table.
  statement.CloseCursor();
  return rows;
}

// Names come in key order, so a key on (ORDER_ID, LINE_NO) gives them in that order; a table
// without a primary key gives an empty list.
std::vector<std::string> UpdateSession::PrimaryKey(const std::string& table) {
  std::vector<std::string> key;
  for (const auto& row : Rows("SELECT s.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS c "
                              "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
                              "WHERE c.RDB$RELATION_NAME = ? AND c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                              "ORDER BY s.RDB$FIELD_POSITION",
                              table))
    key.push_back(row[0]);
  return key;
}

// Maps each column that cannot be written to the words that end a refusal message, as in "column
// TOTAL of ORDERS is computed". Columns absent from the map are not restricted here.
std::map<std::string, std::string> UpdateSession::ReadOnlyColumns(const std::string& table) {
  std::map<std::string, std::string> columns;
  for (const auto& row : Rows("SELECT rf.RDB$FIELD_NAME, CASE WHEN f.RDB$COMPUTED_BLR IS NOT NULL "
                              "THEN 'computed' ELSE 'an array' END FROM RDB$RELATION_FIELDS rf "
                              "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                              "WHERE rf.RDB$RELATION_NAME = ? AND (f.RDB$COMPUTED_BLR IS NOT NULL "
                              "OR f.RDB$DIMENSIONS IS NOT NULL)",
                              table))
    columns[row[0]] = row[1];
  return columns;
}

}  // namespace vora
