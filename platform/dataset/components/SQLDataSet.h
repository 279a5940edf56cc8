#pragma once
// A dataset that runs an SQL query over a TSQLConnection and reads its rows forward only.
#include <memory>
#include <string>
#include <vector>

#include "platform/dataset/components/DataSet.h"
#include "platform/dataset/components/SQLConnection.h"
#include "platform/firebird/FirebirdArray.h"
#include "platform/firebird/FirebirdSql.h"

namespace vora {

class TSQLDataSet : public TDataSet {
 public:
  explicit TSQLDataSet(TComponent* owner = nullptr) : TDataSet(owner) {}
  ~TSQLDataSet() override;

  TSQLConnection* SQLConnection() const { return connection_; }
  void SetSQLConnection(TSQLConnection* connection);

  std::string CommandText;
  // Kilobytes read of each BLOB: -1 reads BLOBs whole, 0 takes the connection's BlobSize.
  int MaxBlobSize = 0;

  bool Eof() const override { return eof_; }
  void Next() override;

  // Gives the builder the current row, field by field (the provider's fast path).
  void ReadRow(RecordBuilder& builder);

 protected:
  std::vector<FieldDef> InternalOpen() override;
  void InternalClose() override;
  Variant GetFieldValue(int field) const override;

 private:
  // A column of the current row as a record keeps it: NULL (also for a type that cannot be shown),
  // the bytes of a text, BLOB or array, or else the slot in the client's buffer.
  struct StoredColumn {
    bool null = true;
    const uint8_t* slot = nullptr;
    std::string_view bytes;
  };
  StoredColumn Column(int field) const;
  long long BlobLimit() const;
  std::string_view Bytes(int field) const;

  TSQLConnection* connection_ = nullptr;
  std::unique_ptr<dsql::Transaction> transaction_;
  std::unique_ptr<dsql::Statement> statement_;
  bool eof_ = true;
  // The description of each array column (null for the other columns).
  std::vector<std::unique_ptr<dsql::ArrayColumn>> arrays_;
  // BLOB and array values of the current row, read when first asked for.
  mutable std::vector<std::unique_ptr<std::string>> blobs_;
};

}  // namespace vora
