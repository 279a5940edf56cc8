#pragma once
// Hands the rows of an SQL dataset to a client dataset in one request, and turns the client's
// changes into parameterised INSERT, UPDATE and DELETE statements applied in one transaction.
#include <set>
#include <string>

#include "platform/dataset/components/Component.h"
#include "platform/dataset/store/DataPacket.h"
#include "platform/dataset/components/UpdateStatements.h"

namespace vora {

class TSQLDataSet;

enum TProviderOption {
  poAllowCommandText,         // the client's command text reaches the SQL dataset
  poAllowMultiRecordUpdates,  // a statement for one changed record may change several rows
};
using TProviderOptions = std::set<TProviderOption>;

class TDataSetProvider : public TComponent {
 public:
  explicit TDataSetProvider(TComponent* owner = nullptr) : TComponent(owner) {}

  TSQLDataSet* DataSet = nullptr;
  TProviderOptions Options;
  TUpdateMode UpdateMode = upWhereAll;

  // Runs the query (with the client's command text when not empty) and returns all its rows; the
  // SQL dataset is closed afterwards.
  DataPacket GetRecords(const std::string& command_text);
  // Applies the changes to one table instance of the query (ResolveUpdateTarget), each change
  // by the statement of its kind, in one transaction. A change that cannot be written there is
  // refused with EUpdateError naming its field; on any failure nothing is committed and the error
  // is raised.
  void ApplyUpdates(const Delta& delta);

 protected:
  void Notification(TComponent& going) override;
};

}  // namespace vora
