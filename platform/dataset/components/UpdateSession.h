#pragma once
// Runs the statements of one ApplyUpdates, one after another, in one read-write transaction of its
// own, preparing each distinct text once; answers what the provider asks of the tables from the
// same transaction. Destroyed without Commit, it rolls everything back.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/dataset/components/ParameterBinder.h"
#include "platform/dataset/components/UpdateStatements.h"
#include "platform/firebird/FirebirdSql.h"

namespace vora {

class UpdateSession : public TableCatalog {
 public:
  explicit UpdateSession(dsql::Attachment& attachment);

  // Runs the statement with its values; returns the rows it changed.
  long long Execute(const ParameterisedStatement& statement);
  void Commit();

  std::vector<std::string> PrimaryKey(const std::string& table) override;
  std::map<std::string, std::string> ReadOnlyColumns(const std::string& table) override;

 private:
  dsql::Statement& Prepare(const std::string& sql);
  // The rows of a catalogue query with one text parameter, each column as text, blanks trimmed.
  std::vector<std::vector<std::string>> Rows(const std::string& sql, const std::string& table);

  dsql::Attachment& attachment_;
  dsql::Transaction transaction_;
  ParameterBinder binder_;
  std::map<std::string, std::unique_ptr<dsql::Statement>> statements_;
};

}  // namespace vora
