/*
 * Turns a Firebird status vector into an exception: Check tests the vector, then Messages gathers
 * the texts and Codes the numbers for the FirebirdError it throws. Bind must have filled the
 * pointers first, because Messages calls legacy_interpret untested whenever interpret is null.
 */
#include "platform/firebird/StatusReader.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace vora {

StatusReader StatusReader::Bind(const ClientLibrary& library) {
  StatusReader reader;
  reader.interpret = reinterpret_cast<fb::fb_interpret_t*>(library.Symbol("fb_interpret"));
  if (reader.interpret == nullptr)
    reader.legacy_interpret = library.Bind<fb::isc_interprete_t>("isc_interprete");
  reader.sqlcode = reinterpret_cast<fb::isc_sqlcode_t*>(library.Symbol("isc_sqlcode"));
  return reader;
}

void StatusReader::Check(const fb::StatusVector& status) const {
  if (Failed(status)) throw FirebirdError(Messages(status), Codes(status));
}

std::string StatusReader::Messages(const fb::StatusVector& status) const {
  std::string messages;
  std::array<char, 1024> line{};
  const auto add_line = [&] {
    // The forced zero in the last byte keeps the C-string read below inside the buffer, even when
    // a message fills all of it.
    line.back() = '\0';
    if (!messages.empty()) messages += '\n';
    messages += line.data();
  };
  if (interpret != nullptr) {
    const fb::ISC_STATUS* cursor = status;
    while (interpret(line.data(), static_cast<unsigned>(line.size()), &cursor) > 0) add_line();
  } else {
    fb::StatusVector copy;  // the older interpreter takes a vector it may write to
    std::copy(std::begin(status), std::end(status), std::begin(copy));
    fb::ISC_STATUS* cursor = copy;
    while (legacy_interpret(line.data(), &cursor) > 0) add_line();
  }
  if (messages.empty()) messages = "Firebird error " + std::to_string(status[1]);
  return messages;
}

StatusCodes StatusReader::Codes(const fb::StatusVector& status) const {
  StatusCodes codes;
  // Clusters: a kind, then its argument (two for a counted string); errors before warnings.
  for (int i = 0; i + 1 < fb::ISC_STATUS_LENGTH && status[i] != fb::isc_arg_end;) {
    const fb::ISC_STATUS kind = status[i];
    if (kind == fb::isc_arg_warning) break;
    // Codes beyond the array's capacity are dropped, but the walk goes on to the end or the first
    // warning.
    if (kind == fb::isc_arg_gds && codes.count < codes.codes.size())
      codes.codes[codes.count++] = status[i + 1];
    // A counted string takes three entries (kind, length, address): one at i = 2 puts the next
    // kind at 5, where a step of 2 would read its address as a kind.
    i += kind == fb::isc_arg_cstring ? 3 : 2;
  }
  if (sqlcode != nullptr) codes.sql_code = sqlcode(status);
  return codes;
}

}  // namespace vora
