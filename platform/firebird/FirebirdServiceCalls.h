#pragma once
// The client library's service entry points, bound by name.
#include <string>

#include "platform/firebird/ClientLibrary.h"
#include "platform/firebird/FirebirdApi.h"

namespace vora {

struct FirebirdServiceCalls {
  // Binds the entry points of the library. isc_vax_integer and a status interpreter (fb_interpret, or
  // isc_interprete in older libraries) must be there; the three service calls are absent together
  // from a library of an older generation, which is no error here (see HasServiceCalls), but a
  // library with only some of them throws ClientLibraryMissing.
  static FirebirdServiceCalls Bind(const ClientLibrary& library);

  bool HasServiceCalls() const { return attach != nullptr; }

  // Throws FirebirdError with the library's messages when the status vector holds an error.
  void Check(const fb::StatusVector& status) const;

  // The library's messages for a status vector, one per line.
  std::string Messages(const fb::StatusVector& status) const;

  fb::ServiceAttachFn* attach = nullptr;
  fb::ServiceQueryFn* query = nullptr;
  fb::ServiceDetachFn* detach = nullptr;
  fb::VaxIntegerFn* vax_integer = nullptr;
  fb::InterpretFn* interpret = nullptr;               // nullptr in older libraries
  fb::LegacyInterpretFn* legacy_interpret = nullptr;  // used only where interpret is missing
};

}  // namespace vora
