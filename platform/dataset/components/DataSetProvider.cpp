/*
 * Moves data between a database dataset and an in-memory one. GetRecords runs the query, copies
 * its rows into a packet and closes the dataset again, also on failure. ApplyUpdates turns a log
 * of changes into SQL statements and executes them in one session, which it commits at the end.
 */
#include "platform/dataset/components/DataSetProvider.h"

#include <vector>

#include "platform/dataset/components/SQLConnection.h"
#include "platform/dataset/components/SQLDataSet.h"
#include "platform/dataset/components/UpdateSession.h"
#include "platform/firebird/DatabaseError.h"

namespace vora {

void TDataSetProvider::Notification(TComponent& going) {
  // Clears the pointer when the dataset it refers to is being destroyed, so later calls report a
  // missing DataSet.
  if (DataSet != nullptr && &going == static_cast<TComponent*>(DataSet)) DataSet = nullptr;
}

DataPacket TDataSetProvider::GetRecords(const std::string& command_text) {
  if (DataSet == nullptr) throw EDatabaseError(Name() + ": Missing DataSet property");
  if (!command_text.empty()) {
    if (!Options.contains(poAllowCommandText)) throw EDatabaseError("CommandText changes are not allowed");
    DataSet->Close();
    DataSet->CommandText = command_text;
  }
  DataSet->Close();
  DataSet->Open();
  DataPacket packet;
  try {
    // Taken while the dataset is open, since closing drops its field descriptions.
    packet.defs = DataSet->FieldDefs();
    packet.layout = RecordLayout(packet.defs);
    RecordBuilder builder(packet.layout);
    while (!DataSet->Eof()) {
      DataSet->ReadRow(builder);
      // Numbers rows from 1 in fetch order: the first row sees an empty list and gets id 1.
      // Bookmarks rely on 0 staying unused.
      const auto id = static_cast<uint32_t>(packet.rows.size()) + 1;
      packet.rows.push_back({id, packet.store.Add(builder.data())});
      DataSet->Next();
    }
  } catch (...) {
    DataSet->Close();
    throw;
  }
  DataSet->Close();
  return packet;
}

void TDataSetProvider::ApplyUpdates(const Delta& delta) {
  if (DataSet == nullptr) throw EDatabaseError(Name() + ": Missing DataSet property");
  TSQLConnection* connection = DataSet->SQLConnection();
  if (connection == nullptr) throw EDatabaseError("SQLConnection property required for this operation");

  UpdateSession session(connection->Attachment());
  const UpdateTarget target = ResolveUpdateTarget(delta.defs, UpdateMode, session);
  // Every change is built, and so checked, before the first one is sent.
  std::vector<ParameterisedStatement> statements;
  for (const Change& change : delta.changes) {
    switch (change.kind) {
      case ChangeKind::kInsert:
        statements.push_back(InsertStatement(delta, target, change.current));
        break;
      case ChangeKind::kModify:
        statements.push_back(UpdateStatement(delta, target, UpdateMode, change.original, change.current));
        break;
      case ChangeKind::kDelete:
        statements.push_back(DeleteStatement(delta, target, UpdateMode, change.original));
        break;
    }
  }
  for (const ParameterisedStatement& statement : statements) {
    if (statement.sql.empty()) continue;  // a modify that changed nothing
    const long long rows = session.Execute(statement);
    // Each statement is meant for one existing row, so a count of 0 means that none matched.
    // Throwing here leaves before Commit, even when earlier statements succeeded.
    if (rows == 0) throw EUpdateError("Record not found or changed by another user");
    if (rows > 1 && !Options.contains(poAllowMultiRecordUpdates))
      throw EUpdateError("Update would change more than one record");
  }
  session.Commit();
}

}  // namespace vora
