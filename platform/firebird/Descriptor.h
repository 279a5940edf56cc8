#pragma once
// The XSQLDA of a statement's columns or parameters, and the one reading and writing of its entries:
// the described type, the null indicator, the two-byte length in front of a VARCHAR. Code above the
// client binding goes through these and never reads an XSQLVAR itself.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/firebird/FirebirdApi.h"

namespace vora::dsql {

// What the client describes of one column or parameter. The names point into the descriptor and
// stay valid as long as it does.
struct SqlDescription {
  std::int16_t type = 0;  // an SQL_ code, without the "nullable" bit
  bool nullable = false;
  std::int16_t scale = 0;
  std::int16_t subtype = 0;   // a BLOB's sub-type; for a text, its character set in the low byte
  unsigned short length = 0;  // bytes of the value; for a text, in the connection's character set
  std::string_view name;      // the column's own name
  std::string_view relation;  // the table it comes from; empty for an expression
  std::string_view alias;     // the name the query gives it; empty where it gives none

  int character_set() const { return subtype & 0xFF; }
};

// A parameter value handed to the client as it is: its type (an SQL_ code), and its bytes, which the
// caller keeps in place until the statement has run. The server converts it to the described type.
struct SqlValue {
  std::int16_t type = 0;
  std::int16_t scale = 0;
  std::int16_t subtype = 0;  // for a text, its character set
  std::int16_t length = 0;
  const void* data = nullptr;
};

class Descriptor {
 public:
  Descriptor() { Resize(1); }
  void Resize(int count);
  fb::XSQLDA* get() { return reinterpret_cast<fb::XSQLDA*>(storage_.get()); }
  const fb::XSQLDA* get() const { return reinterpret_cast<const fb::XSQLDA*>(storage_.get()); }
  int count() const { return get()->sqld; }
  // The client's own entry, for code that fills its buffers directly.
  fb::XSQLVAR& var(int i) { return get()->sqlvar[i]; }
  const fb::XSQLVAR& var(int i) const { return get()->sqlvar[i]; }
  // Gives every entry a buffer sized for its described type, and an indicator, and keeps the
  // description.
  void AllocateBuffers();

  // Entry i as the client described it (a value given to a parameter does not change this).
  SqlDescription Describe(int i) const;

  // The value of entry i after a fetch. Text is the bytes of a CHAR (all of them, padding
  // included) or VARCHAR value; Data is the value's bytes as the client left them (numbers, dates,
  // times, BLOB and array ids).
  bool IsNull(int i) const;
  std::string_view Text(int i) const;
  const char* Data(int i) const { return var(i).sqldata; }
  fb::ISC_QUAD Id(int i) const;

  // Gives parameter i a value, or NULL (in its described type, over its own buffer).
  void SetValue(int i, const SqlValue& value);
  void SetNull(int i);

 private:
  std::unique_ptr<std::byte[]> storage_;
  std::vector<std::byte> buffers_;
  std::vector<fb::XSQLVAR> described_;
};

}  // namespace vora::dsql
