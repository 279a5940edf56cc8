#pragma once
// Gives a prepared statement's parameters their values. Each value goes with the type it has and
// the server converts it to the parameter's type; a text keeps the parameter's character set (the
// connection's), so the server translates it into the column's. BLOB parameters get a new BLOB
// holding the value's bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dataset/values/FieldDef.h"
#include "platform/dataset/values/Variant.h"
#include "platform/firebird/FirebirdSql.h"

namespace vora {

class ParameterBinder {
 public:
  ParameterBinder(dsql::Attachment& attachment, dsql::Transaction& transaction)
      : attachment_(attachment), transaction_(transaction) {}

  void Bind(dsql::Descriptor& parameters, const std::vector<Variant>& values);

 private:
  void BindOne(dsql::Descriptor& parameters, int i, const Variant& value);
  void BindBlob(dsql::Descriptor& parameters, int i, const std::string& bytes);
  void BindText(dsql::Descriptor& parameters, int i, const std::string& text);
  // Keeps the bytes of a value of fixed size for parameter i and hands them over as this type.
  void BindFixed(dsql::Descriptor& parameters, int i, int16_t type, int16_t scale, const void* bytes,
                 size_t size);
  // Keeps the value for parameter i as a record's slot of that kind keeps it, handed over as this type.
  void BindStored(dsql::Descriptor& parameters, int i, int16_t type, ColumnKind kind, const Variant& value);

  // One per kind of value.
  void BindValue(dsql::Descriptor& parameters, int i, std::monostate);
  void BindValue(dsql::Descriptor& parameters, int i, int64_t value);
  void BindValue(dsql::Descriptor& parameters, int i, const TScaled& value);
  void BindValue(dsql::Descriptor& parameters, int i, double value);
  void BindValue(dsql::Descriptor& parameters, int i, float value);
  void BindValue(dsql::Descriptor& parameters, int i, const std::string& value);
  void BindValue(dsql::Descriptor& parameters, int i, const TDate& value);
  void BindValue(dsql::Descriptor& parameters, int i, const TTime& value);
  void BindValue(dsql::Descriptor& parameters, int i, const TTimeStamp& value);
  void BindValue(dsql::Descriptor& parameters, int i, bool value);

  dsql::Attachment& attachment_;
  dsql::Transaction& transaction_;
  // The values' bytes, one slot per parameter, kept until the statement has run.
  std::vector<std::string> text_;
  std::vector<int64_t> numbers_;
};

}  // namespace vora
