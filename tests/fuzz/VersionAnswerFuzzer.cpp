// libFuzzer target over the reader of the service manager's version answer. The input is the answer,
// in a heap block of exactly its size, so AddressSanitizer reports any read past it. The numbers are
// read by an instrumented copy of the client library's isc_vax_integer (little-endian, last byte
// sign-extended), since the library itself is not instrumented.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/firebird/DatabaseError.h"
#include "platform/firebird/ServiceVersionAnswer.h"

namespace {

vora::fb::ISC_LONG VaxInteger(const char* bytes, short length) {
  if (bytes == nullptr || length <= 0 || length > 4) return 0;
  std::uint32_t value = 0;
  for (short i = 0; i < length; ++i)
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  if (length < 4 && (static_cast<unsigned char>(bytes[length - 1]) & 0x80) != 0) value |= ~0u << (8 * length);
  return static_cast<vora::fb::ISC_LONG>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const char> answer(reinterpret_cast<const char*>(data), size);
  try {
    const vora::TVersionInfo info = vora::ParseVersionAnswer(answer, &VaxInteger);
    // Each text was read from inside the answer, behind its item byte and length.
    if (info.ServerVersion.size() + 3 > size || info.ServerImplementation.size() + 3 > size) __builtin_trap();
  } catch (const vora::InfoAnswerError&) {
  }
  return 0;
}
