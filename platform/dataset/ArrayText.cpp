#include "platform/dataset/ArrayText.h"

#include <cstdint>
#include <cstring>

#include "platform/dataset/Variant.h"
#include "platform/firebird/DatabaseError.h"

namespace vora {

namespace {

template <typename T>
T Load(const char* p) {
  T value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

std::string ElementText(const dsql::ISC_ARRAY_DESC& d, size_t size, const char* p) {
  auto exact = [&](int64_t unscaled) {
    return d.scale < 0 ? Variant(TScaled{unscaled, d.scale}).AsString() : std::to_string(unscaled);
  };
  switch (d.dtype) {
    case dsql::blr_text:
      return std::string(p, d.length);
    case dsql::blr_varying:  // a slice holds VARCHAR elements NUL-terminated
    case dsql::blr_cstring:
      return std::string(p, strnlen(p, size));
    case dsql::blr_short:
      return exact(Load<int16_t>(p));
    case dsql::blr_long:
      return exact(Load<int32_t>(p));
    case dsql::blr_int64:
      return exact(Load<int64_t>(p));
    case dsql::blr_float:
      return Variant(static_cast<double>(Load<float>(p))).AsString();
    case dsql::blr_double:
    case dsql::blr_d_float:
      return Variant(Load<double>(p)).AsString();
    case dsql::blr_sql_date:
      return Variant(DecodeDate(Load<int32_t>(p))).AsString();
    case dsql::blr_sql_time:
      return Variant(DecodeTime(Load<uint32_t>(p))).AsString();
    case dsql::blr_timestamp:
      return Variant(TTimeStamp{DecodeDate(Load<int32_t>(p)), DecodeTime(Load<uint32_t>(p + 4))}).AsString();
    case dsql::blr_bool:
      return Variant(*p != 0).AsString();
    default:
      throw EDatabaseError("Array elements of type " + std::to_string(d.dtype) + " cannot be shown");
  }
}

void AppendDimension(const dsql::ArrayColumn& column, std::span<const char> slice, int dimension,
                     size_t& element, std::string& out) {
  const dsql::ISC_ARRAY_DESC& d = column.description();
  const int count = d.bounds[dimension].upper - d.bounds[dimension].lower + 1;
  out += '{';
  for (int i = 0; i < count; ++i) {
    if (i > 0) out += ", ";
    if (dimension + 1 < d.dimensions) {
      AppendDimension(column, slice, dimension + 1, element, out);
    } else {
      out += ElementText(d, column.element_size(), slice.data() + element * column.element_size());
      ++element;
    }
  }
  out += '}';
}

}  // namespace

std::string ArrayText(const dsql::ArrayColumn& column, std::span<const char> slice) {
  if (slice.size() < column.element_size() * static_cast<size_t>(column.element_count()))
    throw EDatabaseError("Unexpected length of an array slice");
  std::string text;
  size_t element = 0;
  AppendDimension(column, slice, 0, element, text);
  return text;
}

}  // namespace vora
