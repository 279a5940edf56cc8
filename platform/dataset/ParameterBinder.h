#pragma once
// Gives a prepared statement's parameters their values. Each value goes with the type it has and
// the server converts it to the parameter's type; a text keeps the parameter's character set (the
// connection's), so the server translates it into the column's. BLOB parameters get a new BLOB
// holding the value's bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dataset/Variant.h"
#include "platform/firebird/FirebirdSql.h"

namespace vora {

class ParameterBinder {
 public:
  ParameterBinder(dsql::Attachment& attachment, dsql::Transaction& transaction)
      : attachment_(attachment), transaction_(transaction) {}

  void Bind(dsql::Descriptor& parameters, const std::vector<Variant>& values);

 private:
  void BindOne(fb::XSQLVAR& var, size_t i, const Variant& value);

  dsql::Attachment& attachment_;
  dsql::Transaction& transaction_;
  std::vector<std::string> text_;
  std::vector<int64_t> numbers_;
  std::vector<int16_t> indicators_;
};

}  // namespace vora
