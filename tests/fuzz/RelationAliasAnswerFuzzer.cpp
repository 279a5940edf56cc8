// libFuzzer target over the reader of the server's relation-alias answer. The input is the answer,
// in a heap block of exactly its size, so AddressSanitizer reports any read past it; its first byte
// chooses how many columns the statement has.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/firebird/DatabaseError.h"
#include "platform/firebird/RelationAliasAnswer.h"
#include "tests/fuzz/VaxInteger.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::vector<std::string> aliases(data[0]);
  const std::span<const char> answer(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    const int next = vora::ReadRelationAliases(answer, &vora::fuzz::VaxInteger, 1, aliases);
    // A page that goes on names a column the statement has, after the first one asked for.
    if (next != 0 && (next < 2 || next > static_cast<int>(aliases.size()))) __builtin_trap();
    for (const std::string& alias : aliases)
      if (alias.size() + 3 > answer.size()) __builtin_trap();  // read from inside the answer
  } catch (const vora::InfoAnswerError&) {
  }
  return 0;
}
