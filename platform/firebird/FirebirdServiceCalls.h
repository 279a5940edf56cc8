#pragma once
// The client library's service entry points, bound by name.
#include "platform/firebird/ClientHandle.h"
#include "platform/firebird/ClientLibrary.h"
#include "platform/firebird/FirebirdApi.h"
#include "platform/firebird/StatusReader.h"

namespace vora {

struct FirebirdServiceCalls {
  // Binds the entry points of the library. isc_vax_integer and a status interpreter (fb_interpret, or
  // isc_interprete in older libraries) must be there; the three service calls are absent together
  // from a library of an older generation, which is no error here (see HasServiceCalls), but a
  // library with only some of them throws ClientLibraryMissing.
  static FirebirdServiceCalls Bind(const ClientLibrary& library);

  bool HasServiceCalls() const { return attach != nullptr; }
  // Throws FirebirdError with the client library's text and codes of a status that reports an error.
  void Check(const fb::StatusVector& status) const { status_reader.Check(status); }

  fb::isc_service_attach_t* attach = nullptr;
  fb::isc_service_query_t* query = nullptr;
  fb::isc_service_detach_t* detach = nullptr;
  fb::isc_vax_integer_t* vax_integer = nullptr;
  StatusReader status_reader;
};

// A service attachment's owner detaches it.
inline void DetachService(const FirebirdServiceCalls& calls, fb::StatusVector& status, fb::Handle* handle) {
  calls.detach(status, handle);
}
using ServiceHandle = ClientHandle<FirebirdServiceCalls, &DetachService>;

}  // namespace vora
