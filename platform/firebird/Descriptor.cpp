/*
 * Keeps an XSQLDA in a block of raw bytes and turns its entries into values and back. Resize lays
 * out an empty area, the client writes its description there, and AllocateBuffers then points each
 * entry at its own value and indicator and copies the entries as described. Reading works on the
 * live entries, while Describe and SetNull go back to that copy, so AllocateBuffers has to come
 * first.
 */
#include "platform/firebird/Descriptor.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace vora::dsql {

namespace {

std::int16_t BaseType(const fb::XSQLVAR& v) {
  // Clears the nullable bit: 449 becomes 448, which is SQL_VARYING.
  return static_cast<std::int16_t>(v.sqltype & ~1);
}

std::string_view Name(const char* text, std::int16_t length) {
  return {text, static_cast<size_t>(std::clamp<std::int16_t>(length, 0, 32))};
}

}  // namespace

void Descriptor::Resize(int count) {
  // XSQLDA already contains one XSQLVAR, so five entries need room for four more. A count of 0
  // still gets one entry.
  const size_t bytes = sizeof(fb::XSQLDA) + static_cast<size_t>(std::max(count, 1) - 1) * sizeof(fb::XSQLVAR);
  storage_ = std::make_unique<std::byte[]>(bytes);
  fb::XSQLDA* da = new (storage_.get()) fb::XSQLDA{};
  da->version = fb::SQLDA_VERSION1;
  da->sqln = static_cast<int16_t>(std::max(count, 1));
  da->sqld = 0;
}

void Descriptor::AllocateBuffers() {
  // One block: each value at an 8-byte aligned offset, then the indicators.
  const int n = count();
  std::vector<size_t> offsets(static_cast<size_t>(n));
  size_t size = 0;
  for (int i = 0; i < n; ++i) {
    const fb::XSQLVAR& v = var(i);
    // sqllen is a signed 16-bit field; without the unsigned step a length of 40000 would turn into
    // a huge size_t.
    size_t length = static_cast<size_t>(static_cast<unsigned short>(v.sqllen));
    if (BaseType(v) == fb::SQL_VARYING) length += 2;
    offsets[static_cast<size_t>(i)] = size;
    // Rounds up to a multiple of 8: a VARCHAR of 11 bytes needs 13 with its length prefix and
    // takes 16.
    size += (length + 7) & ~size_t{7};
  }
  const size_t indicators = size;
  size += sizeof(int16_t) * static_cast<size_t>(n);
  buffers_.assign(size + 8, std::byte{0});
  for (int i = 0; i < n; ++i) {
    fb::XSQLVAR& v = var(i);
    v.sqldata = reinterpret_cast<char*>(buffers_.data() + offsets[static_cast<size_t>(i)]);
    v.sqlind = reinterpret_cast<int16_t*>(buffers_.data() + indicators) + i;
  }
  // Copied once the pointers are set, so the copy also remembers each entry's own buffer and
  // indicator.
  described_.assign(get()->sqlvar, get()->sqlvar + n);
}

SqlDescription Descriptor::Describe(int i) const {
  const fb::XSQLVAR& v = described_[static_cast<size_t>(i)];
  return {BaseType(v),
          (v.sqltype & 1) != 0,
          v.sqlscale,
          v.sqlsubtype,
          static_cast<unsigned short>(v.sqllen),
          Name(v.sqlname, v.sqlname_length),
          Name(v.relname, v.relname_length),
          Name(v.aliasname, v.aliasname_length)};
}

bool Descriptor::IsNull(int i) const {
  const fb::XSQLVAR& v = var(i);
  return (v.sqltype & 1) != 0 && *v.sqlind < 0;
}

std::string_view Descriptor::Text(int i) const {
  const fb::XSQLVAR& v = var(i);
  if (BaseType(v) != fb::SQL_VARYING) return {v.sqldata, static_cast<unsigned short>(v.sqllen)};
  std::uint16_t length;
  std::memcpy(&length, v.sqldata, 2);
  return {v.sqldata + 2, length};
}

fb::ISC_QUAD Descriptor::Id(int i) const {
  fb::ISC_QUAD id;
  std::memcpy(&id, var(i).sqldata, sizeof id);
  return id;
}

void Descriptor::SetValue(int i, const SqlValue& value) {
  fb::XSQLVAR& v = var(i);
  v.sqltype = static_cast<int16_t>(value.type | 1);
  v.sqlscale = value.scale;
  v.sqlsubtype = value.subtype;
  v.sqllen = value.length;
  // The client reads parameter data only; the pointer is not const in its structure.
  v.sqldata = static_cast<char*>(const_cast<void*>(value.data));
  *v.sqlind = 0;
}

void Descriptor::SetNull(int i) {
  fb::XSQLVAR& v = var(i);
  // An earlier SetValue may have left the caller's type and data pointer in the entry; the copy
  // brings back both before the indicator is set.
  v = described_[static_cast<size_t>(i)];
  v.sqltype = static_cast<int16_t>(v.sqltype | 1);
  *v.sqlind = -1;
}

}  // namespace vora::dsql
