/*
 * Fills a table of client entry points in which the three service calls are either bound together
 * or left null together.
 */
#include "platform/firebird/FirebirdServiceCalls.h"

namespace vora {

FirebirdServiceCalls FirebirdServiceCalls::Bind(const ClientLibrary& library) {
  FirebirdServiceCalls calls;
  calls.vax_integer = library.Bind<fb::isc_vax_integer_t>("isc_vax_integer");
  calls.status_reader = StatusReader::Bind(library);
  // One symbol found is enough to require all three, so a partial library fails here and not at a
  // later call through a null pointer.
  const bool any_service_call = library.Symbol("isc_service_attach") != nullptr ||
                                library.Symbol("isc_service_query") != nullptr ||
                                library.Symbol("isc_service_detach") != nullptr;
  if (any_service_call) {
    calls.attach = library.Bind<fb::isc_service_attach_t>("isc_service_attach");
    calls.query = library.Bind<fb::isc_service_query_t>("isc_service_query");
    calls.detach = library.Bind<fb::isc_service_detach_t>("isc_service_detach");
  }
  return calls;
}

}  // namespace vora
