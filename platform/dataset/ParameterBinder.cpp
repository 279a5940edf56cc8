/*
 * Fills a statement's parameter descriptors from a list of variants, matched by position. Bind
 * checks the count and sizes the buffers, then BindOne points each descriptor at its own buffer
 * and describes the value by the type the variant holds. The descriptors keep raw pointers into
 * this object's vectors, so the binder must stay alive, with no further Bind, until the statement
 * has run.
 */
#include "platform/dataset/ParameterBinder.h"

#include <cstring>
#include <variant>

#include "platform/dataset/Calendar.h"
#include "platform/firebird/DatabaseError.h"

namespace vora {

void ParameterBinder::Bind(dsql::Descriptor& parameters, const std::vector<Variant>& values) {
  if (parameters.count() != static_cast<int>(values.size()))
    throw EDatabaseError("Parameter count does not match the statement");
  // The vectors get their full length before BindOne takes addresses in them; growing one
  // afterwards would leave earlier descriptors pointing at freed memory.
  text_.assign(values.size(), {});
  numbers_.assign(values.size(), {});
  indicators_.assign(values.size(), 0);
  for (size_t i = 0; i < values.size(); ++i) BindOne(parameters.var(static_cast<int>(i)), i, values[i]);
}

void ParameterBinder::BindOne(fb::XSQLVAR& var, size_t i, const Variant& value) {
  var.sqlind = &indicators_[i];
  var.sqldata = reinterpret_cast<char*>(&numbers_[i]);
  // The low bit of sqltype is the nullable flag, not part of the type: it is masked off for
  // comparing and set again below, so that the indicator counts.
  const int16_t described = static_cast<int16_t>(var.sqltype & ~1);
  const bool text_parameter = described == fb::SQL_TEXT || described == fb::SQL_VARYING;
  var.sqltype = static_cast<int16_t>(var.sqltype | 1);
  if (value.IsNull()) {
    indicators_[i] = -1;
    return;
  }
  // The descriptor keeps its BLOB type and carries just the 8-byte id of the BLOB written here,
  // which fits the number buffer.
  if (described == fb::SQL_BLOB) {
    const fb::ISC_QUAD id = dsql::WriteBlob(attachment_, transaction_, value.AsString());
    std::memcpy(&numbers_[i], &id, sizeof id);
    return;
  }
  auto set_type = [&](int16_t type, int16_t length, int16_t scale) {
    var.sqltype = static_cast<int16_t>(type | 1);
    var.sqllen = length;
    var.sqlscale = scale;
    var.sqlsubtype = 0;
  };
  auto store = [&](const void* bytes, size_t size) { std::memcpy(&numbers_[i], bytes, size); };
  struct Visitor {
    ParameterBinder& self;
    size_t i;
    fb::XSQLVAR& var;
    bool text_parameter;
    decltype(set_type)& set;
    decltype(store)& keep;
    void operator()(std::monostate) const {}
    void operator()(int64_t v) const {
      keep(&v, 8);
      set(fb::SQL_INT64, 8, 0);
    }
    void operator()(const TScaled& v) const {
      keep(&v.unscaled, 8);
      set(fb::SQL_INT64, 8, static_cast<int16_t>(v.scale));
    }
    void operator()(double v) const {
      keep(&v, 8);
      set(fb::SQL_DOUBLE, 8, 0);
    }
    void operator()(const std::string& v) const {
      // sqllen is a signed 16-bit field, so 32767 bytes is the longest text it can describe.
      if (v.size() > 32767) throw EDatabaseError("Value too long for a parameter");
      self.text_[i] = v;
      // A text parameter keeps its described character set, the connection's:
      // the server then translates the text into the column's. Text for a
      // parameter of another type has none.
      const int16_t character_set = text_parameter ? var.sqlsubtype : int16_t{0};
      set(fb::SQL_TEXT, static_cast<int16_t>(v.size()), 0);
      // The set call has just cleared the subtype, so the character set is read before it and put
      // back after it.
      var.sqlsubtype = character_set;
      var.sqldata = self.text_[i].data();
    }
    void operator()(const TDate& v) const {
      const int32_t d = EncodeDate(v);
      keep(&d, 4);
      set(fb::SQL_TYPE_DATE, 4, 0);
    }
    void operator()(const TTime& v) const {
      const uint32_t t = EncodeTime(v);
      keep(&t, 4);
      set(fb::SQL_TYPE_TIME, 4, 0);
    }
    void operator()(const TTimeStamp& v) const {
      const int32_t parts[2] = {EncodeDate(v.date), static_cast<int32_t>(EncodeTime(v.time))};
      keep(parts, 8);
      set(fb::SQL_TIMESTAMP, 8, 0);
    }
    void operator()(bool v) const {
      // Only a BOOLEAN column gives a truth value, so only a server that has
      // the type gets one.
      const char b = v ? 1 : 0;
      keep(&b, 1);
      set(fb::SQL_BOOLEAN, 1, 0);
    }
  };
  std::visit(Visitor{*this, i, var, text_parameter, set_type, store}, value.storage());
}

}  // namespace vora
