#pragma once
// An instrumented copy of the client library's isc_vax_integer for the fuzz targets, since the
// library itself is not instrumented: little-endian, at most four bytes, the last one sign-extended.
#include <cstdint>

#include "platform/firebird/FirebirdApi.h"

namespace vora::fuzz {

inline fb::ISC_LONG VaxInteger(const char* bytes, short length) {
  if (bytes == nullptr || length <= 0 || length > 4) return 0;
  std::uint32_t value = 0;
  for (short i = 0; i < length; ++i)
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  if (length < 4 && (static_cast<unsigned char>(bytes[length - 1]) & 0x80) != 0) value |= ~0u << (8 * length);
  return static_cast<fb::ISC_LONG>(value);
}

}  // namespace vora::fuzz
