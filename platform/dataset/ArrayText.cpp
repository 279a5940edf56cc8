/*
 * Turns the raw bytes of an array value into text with nested braces. ArrayText checks the slice
 * length, AppendDimension then recurses one level per dimension, and ElementText formats an
 * element by the descriptor's type code. A single element counter, passed by reference through the
 * recursion, gives the position in the slice.
 */
#include "platform/dataset/ArrayText.h"

#include <cstdint>
#include <cstring>

#include "platform/dataset/Calendar.h"
#include "platform/dataset/Variant.h"
#include "platform/firebird/DatabaseError.h"

namespace vora {

namespace {

template <typename T>
T Load(const char* p) {
  // Copying the bytes avoids reading through a cast pointer, which would be undefined where the
  // element is not aligned for T.
  T value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

std::string ElementText(const fb::ISC_ARRAY_DESC& d, size_t size, const char* p) {
  const int scale = static_cast<signed char>(d.array_desc_scale);
  auto exact = [&](int64_t unscaled) {
    // Exact numbers are stored as integers with a decimal scale, so 1234 at scale -2 stands for
    // 12.34.
    return scale < 0 ? Variant(TScaled{unscaled, scale}).AsString() : std::to_string(unscaled);
  };
  switch (d.array_desc_dtype) {
    case fb::blr_text:
      return std::string(p, d.array_desc_length);
    case fb::blr_varying:  // a slice holds VARCHAR elements NUL-terminated
    case fb::blr_cstring:
      return std::string(p, strnlen(p, size));
    case fb::blr_short:
      return exact(Load<int16_t>(p));
    case fb::blr_long:
      return exact(Load<int32_t>(p));
    case fb::blr_int64:
      return exact(Load<int64_t>(p));
    case fb::blr_float:
      return Variant(static_cast<double>(Load<float>(p))).AsString();
    case fb::blr_double:
    case fb::blr_d_float:
      return Variant(Load<double>(p)).AsString();
    case fb::blr_sql_date:
      return Variant(DecodeDate(Load<int32_t>(p))).AsString();
    case fb::blr_sql_time:
      return Variant(DecodeTime(Load<uint32_t>(p))).AsString();
    case fb::blr_timestamp:
      // The date takes the first four bytes and the time the next four.
      return Variant(TTimeStamp{DecodeDate(Load<int32_t>(p)), DecodeTime(Load<uint32_t>(p + 4))}).AsString();
    case fb::blr_bool:
      return Variant(*p != 0).AsString();
    default:
      throw EDatabaseError("Array elements of type " + std::to_string(d.array_desc_dtype) +
                           " cannot be shown");
  }
}

// The last dimension varies fastest: a 2 by 3 array gives {{a, b, c}, {d, e, f}}. With 4-byte
// elements, e is element 4 and is read at byte 16.
void AppendDimension(const dsql::ArrayColumn& column, std::span<const char> slice, int dimension,
                     size_t& element, std::string& out) {
  const fb::ISC_ARRAY_DESC& d = column.description();
  // Both bounds are inclusive, so 1 to 3 means three elements.
  const int count =
      d.array_desc_bounds[dimension].array_bound_upper - d.array_desc_bounds[dimension].array_bound_lower + 1;
  out += '{';
  for (int i = 0; i < count; ++i) {
    if (i > 0) out += ", ";
    if (dimension + 1 < d.array_desc_dimensions) {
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
  // A short slice is refused before an element is read; a longer one is accepted and its tail
  // ignored.
  if (slice.size() < column.element_size() * static_cast<size_t>(column.element_count()))
    throw EDatabaseError("Unexpected length of an array slice");
  std::string text;
  size_t element = 0;
  AppendDimension(column, slice, 0, element, text);
  return text;
}

}  // namespace vora
