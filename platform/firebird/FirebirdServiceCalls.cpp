#include "platform/firebird/FirebirdServiceCalls.h"

#include <array>

#include "platform/firebird/FirebirdError.h"

namespace vora {

FirebirdServiceCalls FirebirdServiceCalls::Bind(const ClientLibrary& library) {
  FirebirdServiceCalls calls;
  calls.vax_integer = library.Bind<fb::VaxIntegerFn>("isc_vax_integer");
  calls.interpret = reinterpret_cast<fb::InterpretFn*>(library.Symbol("fb_interpret"));
  if (calls.interpret == nullptr)
    calls.legacy_interpret = library.Bind<fb::LegacyInterpretFn>("isc_interprete");
  const bool any_service_call = library.Symbol("isc_service_attach") != nullptr ||
                                library.Symbol("isc_service_query") != nullptr ||
                                library.Symbol("isc_service_detach") != nullptr;
  if (any_service_call) {
    calls.attach = library.Bind<fb::ServiceAttachFn>("isc_service_attach");
    calls.query = library.Bind<fb::ServiceQueryFn>("isc_service_query");
    calls.detach = library.Bind<fb::ServiceDetachFn>("isc_service_detach");
  }
  return calls;
}

void FirebirdServiceCalls::Check(const fb::StatusVector& status) const {
  if (status[0] == 1 && status[1] != 0) throw FirebirdError(Messages(status), status[1]);
}

std::string FirebirdServiceCalls::Messages(const fb::StatusVector& status) const {
  std::string messages;
  std::array<char, 1024> line{};
  const auto add_line = [&] {
    line.back() = '\0';
    if (!messages.empty()) messages += '\n';
    messages += line.data();
  };
  if (interpret != nullptr) {
    const fb::ISC_STATUS* cursor = status.data();
    while (interpret(line.data(), static_cast<unsigned>(line.size()), &cursor) > 0) add_line();
  } else {
    fb::StatusVector copy = status;  // the older interpreter takes a vector it may write to
    fb::ISC_STATUS* cursor = copy.data();
    while (legacy_interpret(line.data(), &cursor) > 0) add_line();
  }
  if (messages.empty()) messages = "Firebird error " + std::to_string(status[1]);
  return messages;
}

}  // namespace vora
