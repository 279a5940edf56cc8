#pragma once
// The one reading of a status vector for both halves of the client binding: whether a call failed,
// the client library's messages for it, its codes, and the check that raises FirebirdError.
#include <string>

#include "platform/firebird/ClientLibrary.h"
#include "platform/firebird/DatabaseError.h"
#include "platform/firebird/FirebirdApi.h"

namespace vora {

struct StatusReader {
  // Binds the message interpreter: fb_interpret, or isc_interprete in older libraries (one of them
  // must be there, else ClientLibraryMissing), and isc_sqlcode where the library has it.
  static StatusReader Bind(const ClientLibrary& library);

  static bool Failed(const fb::StatusVector& status) {
    return status[0] == fb::isc_arg_gds && status[1] != 0;
  }

  // Throws FirebirdError with the messages and codes when the status vector holds an error.
  void Check(const fb::StatusVector& status) const;

  // The library's messages for a status vector, one per line.
  std::string Messages(const fb::StatusVector& status) const;
  // Its error codes, in order, and its SQLCODE (0 where the library has no isc_sqlcode).
  StatusCodes Codes(const fb::StatusVector& status) const;

  fb::fb_interpret_t* interpret = nullptr;           // nullptr in older libraries
  fb::isc_interprete_t* legacy_interpret = nullptr;  // used only where interpret is missing
  fb::isc_sqlcode_t* sqlcode = nullptr;
};

}  // namespace vora
