#include "platform/dataset/values/ArrayText.h"

#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/dataset/values/ClientTypes.h"
#include "platform/dataset/values/StoredValue.h"
#include "platform/firebird/DatabaseError.h"

namespace vora {

namespace {

// The field an element of this type would be, for the kinds of element that are kept in a slot.
FieldDef ElementField(const fb::ISC_ARRAY_DESC& d) {
  const int scale = static_cast<signed char>(d.array_desc_scale);
  const std::optional<int16_t> type = SqlTypeOfElement(d.array_desc_dtype);
  const std::optional<ColumnKind> kind = type ? KindOfSqlType(*type, scale, 0) : std::nullopt;
  if (!kind)
    throw EDatabaseError("Array elements of type " + std::to_string(d.array_desc_dtype) + " cannot be shown");
  return FieldOfKind(*kind, scale);
}

// An element's text: a text as it stands (a VARCHAR element NUL-terminated), any other value
// decoded as a field of its type and shown as such a field shows it.
std::string ElementText(const fb::ISC_ARRAY_DESC& d, const FieldDef& element, size_t size, const char* p) {
  if (d.array_desc_dtype == fb::blr_text) return std::string(p, d.array_desc_length);
  if (element.storage() == SlotType::kBytes) return std::string(p, strnlen(p, size));
  return DecodeSlot(element, reinterpret_cast<const uint8_t*>(p)).AsString();
}

void AppendDimension(const dsql::ArrayColumn& column, const FieldDef& field, std::span<const char> slice,
                     int dimension, size_t& element, std::string& out) {
  const fb::ISC_ARRAY_DESC& d = column.description();
  const int count =
      d.array_desc_bounds[dimension].array_bound_upper - d.array_desc_bounds[dimension].array_bound_lower + 1;
  out += '{';
  for (int i = 0; i < count; ++i) {
    if (i > 0) out += ", ";
    if (dimension + 1 < d.array_desc_dimensions) {
      AppendDimension(column, field, slice, dimension + 1, element, out);
    } else {
      out += ElementText(d, field, column.element_size(), slice.data() + element * column.element_size());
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
  AppendDimension(column, ElementField(column.description()), slice, 0, element, text);
  return text;
}

}  // namespace vora
