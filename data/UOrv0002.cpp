/*
 * Links an SQL dataset, a provider and a client dataset, and reopens the query on request. The
 * constructor creates the components, hooks their events to the methods here and only then
 * connects them. AbrirConsulta closes both datasets, sets the command text and opens Cds again,
 * while the AfterOpen handlers lift the required marks from the fields.
 */
#include "data/UOrv0002.h"

#include "platform/text/BlankText.h"

namespace vora {

TdmlOrv0002* dmlOrv0002 = nullptr;

namespace {
// A field marked as required would refuse to post while empty. The marks are lifted again after
// each opening.
void ClearRequiredMarks(TDataSet& dataset) {
  for (int i = 0; i < dataset.FieldCount(); ++i) dataset.Fields(i).SetRequired(false);
}
}  // namespace

TdmlOrv0002::TdmlOrv0002(TComponent* owner) : TDataModule(owner) {
  OnCreate = [this](TComponent& sender) { DataModuleCreate(sender); };
  OnDestroy = [this](TComponent& sender) { DataModuleDestroy(sender); };

  Cds = &Create<TClientDataSet>("Cds");
  Cds->ProviderName = "Dsp";
  Cds->AfterOpen = [this](TDataSet& dataset) { CdsAfterOpen(dataset); };
  Cds->BeforeApplyUpdates = [this](TComponent& sender, Variant& owner_data) {
    CdsBeforeApplyUpdates(sender, owner_data);
  };

  Dsp = &Create<TDataSetProvider>("Dsp");
  // poAllowCommandText lets the SQL text set on Cds reach the provider's dataset; AbrirConsulta
  // depends on it.
  Dsp->Options = {poAllowMultiRecordUpdates, poAllowCommandText};
  Dsp->UpdateMode = upWhereKeyOnly;

  Dsr = &Create<TDataSource>("Dsr");

  Sds = &Create<TSQLDataSet>("Sds");
  Sds->MaxBlobSize = -1;
  Sds->AfterOpen = [this](TDataSet& dataset) { SdsAfterOpen(dataset); };

  // References between the components, resolved once all exist.
  Dsp->DataSet = Sds;
  Dsr->DataSet = Cds;
  // Sds names the connection Conexao of the module dmlOrv0001. This program has no such module, so
  // that reference stays pending, silently, and Sds has no connection.

  AfterConstruction();
}

TdmlOrv0002::~TdmlOrv0002() {
  BeforeDestruction();
}

bool TdmlOrv0002::AbrirConsulta(const std::string& sql) {
  TBookmark position;
  const bool remembered = Cds->Active();
  // The bookmark has to be taken before Close, while there is still a current row.
  if (remembered) position = Cds->GetBookmark();

  Cds->Close();
  Sds->Close();

  if (!sql.empty()) Cds->CommandText = sql;

  // With no SQL text from this call or an earlier one, Cds stays closed and the result is false.
  if (!IsBlankText(Cds->CommandText)) Cds->Open();

  const bool result = Cds->Active() && !Cds->IsEmpty();

  if (result && remembered && Cds->BookmarkValid(position)) Cds->GotoBookmark(position);

  return result;
}

void TdmlOrv0002::DataModuleDestroy(TComponent&) {
  Cds->Close();
}

void TdmlOrv0002::DataModuleCreate(TComponent&) {}

void TdmlOrv0002::CdsBeforeApplyUpdates(TComponent&, Variant&) {
  Sds->Open();
}

void TdmlOrv0002::CdsAfterOpen(TDataSet& DataSet) {
  ClearRequiredMarks(DataSet);
}

void TdmlOrv0002::SdsAfterOpen(TDataSet& DataSet) {
  ClearRequiredMarks(DataSet);
}

}  // namespace vora
