// libFuzzer target over the readers of the statement information answers (statement type, row
// counts). The input is the answer, in a heap block of exactly its size, so AddressSanitizer reports
// any read past it; both readers read every input.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/firebird/DatabaseError.h"
#include "platform/firebird/StatementInfo.h"
#include "tests/fuzz/VaxInteger.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const char> answer(reinterpret_cast<const char*>(data), size);
  try {
    const std::int64_t type = vora::ParseStatementType(answer, &vora::fuzz::VaxInteger);
    // A type is read from behind the item byte and its length, or there is none.
    if (type != 0 && size < 4) __builtin_trap();
  } catch (const vora::InfoAnswerError&) {
  }
  try {
    const std::int64_t rows = vora::ParseRowCount(answer, &vora::fuzz::VaxInteger);
    // Counts are read from clusters inside the answer, behind its item byte and length.
    if (rows != 0 && size < 7) __builtin_trap();
  } catch (const vora::InfoAnswerError&) {
  }
  return 0;
}
