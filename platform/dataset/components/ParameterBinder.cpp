/*
 * Binds a statement's values in two steps: Bind checks the count and sizes the storage, then
 * BindOne picks a route for each value. Nulls go first, BLOB parameters next by the parameter's
 * described type, and the rest by the value's own type through std::visit. The descriptor is
 * handed addresses inside text_ and numbers_, so one binder serves one statement at a time: it
 * must execute before the next Bind reuses that storage.
 */
#include "platform/dataset/components/ParameterBinder.h"

#include <cstring>
#include <variant>

#include "platform/dataset/values/StoredValue.h"
#include "platform/firebird/DatabaseError.h"

namespace vora {

void ParameterBinder::Bind(dsql::Descriptor& parameters, const std::vector<Variant>& values) {
  if (parameters.count() != static_cast<int>(values.size()))
    throw EDatabaseError("Parameter count does not match the statement");
  // Both vectors get their full size before the first value is bound; growing them later could
  // move the elements and leave earlier parameters with stale addresses.
  text_.assign(values.size(), {});
  numbers_.assign(values.size(), {});
  for (size_t i = 0; i < values.size(); ++i) BindOne(parameters, static_cast<int>(i), values[i]);
}

void ParameterBinder::BindOne(dsql::Descriptor& parameters, int i, const Variant& value) {
  // Tested before the BLOB case, so a null for a BLOB parameter creates no BLOB.
  if (value.IsNull()) {
    parameters.SetNull(i);
  } else if (parameters.Describe(i).type == fb::SQL_BLOB) {
    BindBlob(parameters, i, value.AsString());
  } else {
    std::visit([&](const auto& v) { BindValue(parameters, i, v); }, value.storage());
  }
}

void ParameterBinder::BindBlob(dsql::Descriptor& parameters, int i, const std::string& bytes) {
  const fb::ISC_QUAD id = dsql::WriteBlob(attachment_, transaction_, bytes);
  const dsql::SqlDescription described = parameters.Describe(i);
  // The parameter's value is the id of the new BLOB, not its bytes; the 8-byte id fits the
  // parameter's number slot.
  std::memcpy(&numbers_[static_cast<size_t>(i)], &id, sizeof id);
  parameters.SetValue(
      i, {fb::SQL_BLOB, described.scale, described.subtype, sizeof id, &numbers_[static_cast<size_t>(i)]});
}

void ParameterBinder::BindText(dsql::Descriptor& parameters, int i, const std::string& text) {
  // The length is passed as int16_t, whose largest value is 32767; a longer text would wrap to a
  // wrong length.
  if (text.size() > 32767) throw EDatabaseError("Value too long for a parameter");
  std::string& kept = text_[static_cast<size_t>(i)] = text;
  // A text parameter keeps its described character set, the connection's: the server then
  // translates the text into the column's. Text for a parameter of another type has none.
  const dsql::SqlDescription described = parameters.Describe(i);
  const bool text_parameter = described.type == fb::SQL_TEXT || described.type == fb::SQL_VARYING;
  parameters.SetValue(i, {fb::SQL_TEXT, 0, text_parameter ? described.subtype : int16_t{0},
                          static_cast<int16_t>(kept.size()), kept.data()});
}

// The size must not exceed the 8 bytes of a slot. A float fills the first 4 and is read back from
// the same address, so the rest does not matter.
void ParameterBinder::BindFixed(dsql::Descriptor& parameters, int i, int16_t type, int16_t scale,
                                const void* bytes, size_t size) {
  int64_t& slot = numbers_[static_cast<size_t>(i)];
  std::memcpy(&slot, bytes, size);
  parameters.SetValue(i, {type, scale, 0, static_cast<int16_t>(size), &slot});
}

// BindOne has already handled nulls, but std::visit needs an overload for each alternative.
void ParameterBinder::BindValue(dsql::Descriptor& parameters, int i, std::monostate) {
  parameters.SetNull(i);
}

void ParameterBinder::BindValue(dsql::Descriptor& parameters, int i, int64_t value) {
  BindFixed(parameters, i, fb::SQL_INT64, 0, &value, sizeof value);
}

// The server applies the scale: unscaled 12345 with scale -2 arrives as 123.45, with no rounding
// through a double.
void ParameterBinder::BindValue(dsql::Descriptor& parameters, int i, const TScaled& value) {
  BindFixed(parameters, i, fb::SQL_INT64, static_cast<int16_t>(value.scale), &value.unscaled,
            sizeof value.unscaled);
}

void ParameterBinder::BindValue(dsql::Descriptor& parameters, int i, double value) {
  BindFixed(parameters, i, fb::SQL_DOUBLE, 0, &value, sizeof value);
}

void ParameterBinder::BindValue(dsql::Descriptor& parameters, int i, float value) {
  BindFixed(parameters, i, fb::SQL_FLOAT, 0, &value, sizeof value);
}

void ParameterBinder::BindValue(dsql::Descriptor& parameters, int i, const std::string& value) {
  BindText(parameters, i, value);
}

// The type and the kind must describe the same layout, since EncodeSlot writes the bytes by kind
// while the server reads them by type.
void ParameterBinder::BindStored(dsql::Descriptor& parameters, int i, int16_t type, ColumnKind kind,
                                 const Variant& value) {
  int64_t& slot = numbers_[static_cast<size_t>(i)];
  const FieldDef def = FieldOfKind(kind);
  EncodeSlot(def, value, reinterpret_cast<uint8_t*>(&slot));
  parameters.SetValue(i, {type, 0, 0, static_cast<int16_t>(SlotWidth(def.storage())), &slot});
}

void ParameterBinder::BindValue(dsql::Descriptor& parameters, int i, const TDate& value) {
  BindStored(parameters, i, fb::SQL_TYPE_DATE, ColumnKind::kDate, value);
}

void ParameterBinder::BindValue(dsql::Descriptor& parameters, int i, const TTime& value) {
  BindStored(parameters, i, fb::SQL_TYPE_TIME, ColumnKind::kTime, value);
}

void ParameterBinder::BindValue(dsql::Descriptor& parameters, int i, const TTimeStamp& value) {
  BindStored(parameters, i, fb::SQL_TIMESTAMP, ColumnKind::kTimeStamp, value);
}

void ParameterBinder::BindValue(dsql::Descriptor& parameters, int i, bool value) {
  // Only a BOOLEAN column gives a truth value, so only a server that has the type gets one.
  BindStored(parameters, i, fb::SQL_BOOLEAN, ColumnKind::kBoolean, value);
}

}  // namespace vora
