#pragma once
// Shows field values readably in test failures.
#include <ostream>

#include "platform/dataset/values/Variant.h"

namespace vora {
inline void PrintTo(const Variant& value, std::ostream* out) {
  *out << (value.IsNull() ? "null" : "\"" + value.AsString() + "\"") << " (kind " << value.storage().index()
       << ")";
}
}  // namespace vora
