// libFuzzer target over the reading of a query's text that tells plain columns from the rest. The
// input is the text, in a heap block of exactly its size, so AddressSanitizer reports any read past
// it; its first byte chooses how many result columns the server described and which table and
// relation alias each has.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dataset/query_text/SelectList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const char* const kAliases[] = {"", "D", "C", "X"};
  static const char* const kTables[] = {"T1", "T2"};
  std::vector<vora::ColumnOrigin> origins(data[0] & 7u);
  for (std::size_t i = 0; i < origins.size(); ++i)
    origins[i] = {kTables[(data[0] >> (6 - i % 2)) & 1u], kAliases[(data[0] >> (3 + i % 3)) & 3u]};
  const std::vector<char> text(data + 1, data + size);
  const std::vector<std::string> reasons =
      vora::UnwritableColumns(std::string_view(text.data(), text.size()), origins);
  if (reasons.size() != origins.size()) __builtin_trap();  // one reason for each column, always
  return 0;
}
