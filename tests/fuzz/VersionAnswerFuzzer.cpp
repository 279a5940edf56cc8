// libFuzzer target over the reader of the service manager's version answer. The input is the answer,
// in a heap block of exactly its size, so AddressSanitizer reports any read past it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/firebird/DatabaseError.h"
#include "platform/firebird/ServiceVersionAnswer.h"
#include "tests/fuzz/VaxInteger.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const char> answer(reinterpret_cast<const char*>(data), size);
  try {
    const vora::TVersionInfo info = vora::ParseVersionAnswer(answer, &vora::fuzz::VaxInteger);
    // Each text was read from inside the answer, behind its item byte and length.
    if (info.ServerVersion.size() + 3 > size || info.ServerImplementation.size() + 3 > size) __builtin_trap();
  } catch (const vora::InfoAnswerError&) {
  }
  return 0;
}
