#pragma once
// The query module: an SQL dataset feeding an in-memory client dataset through a provider, with a
// data source for controls, and one operation that reopens the query keeping the current row.
#include <string>

#include "platform/dataset/components/ClientDataSet.h"
#include "platform/dataset/components/Component.h"
#include "platform/dataset/components/DataSetProvider.h"
#include "platform/dataset/components/DataSource.h"
#include "platform/dataset/components/SQLDataSet.h"

namespace vora {

class TdmlOrv0002 : public TDataModule {
 public:
  explicit TdmlOrv0002(TComponent* owner = nullptr);
  ~TdmlOrv0002() override;

  // Reopens the query with the new SQL text (the previous one when empty); true when the client
  // dataset is open and holds a row. What the reopen keeps of an open client dataset is its
  // current row's position, the row's place in fetch order (its bookmark), not the row's key: the
  // new row at that place becomes current where there is one, else the first row stays current.
  // Catches nothing.
  virtual bool AbrirConsulta(const std::string& sql);

  TClientDataSet* Cds;
  TDataSetProvider* Dsp;
  TDataSource* Dsr;
  TSQLDataSet* Sds;

  void DataModuleDestroy(TComponent& Sender);
  void DataModuleCreate(TComponent& Sender);
  void CdsBeforeApplyUpdates(TComponent& Sender, Variant& OwnerData);
  void CdsAfterOpen(TDataSet& DataSet);
  void SdsAfterOpen(TDataSet& DataSet);
};

// The program's one query module, created at start-up after the main window.
extern TdmlOrv0002* dmlOrv0002;

}  // namespace vora
