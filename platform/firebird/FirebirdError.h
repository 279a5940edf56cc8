#pragma once
// Errors of the service component.
#include <stdexcept>
#include <string>

#include "platform/firebird/FirebirdApi.h"

namespace vora {

// A client-library call answered with an error status; the text is the library's own messages for
// that status vector, one per line.
class FirebirdError : public std::runtime_error {
 public:
  FirebirdError(const std::string& messages, fb::ISC_STATUS code)
      : std::runtime_error(messages), code_(code) {}
  // The first error code of the status vector (0 where the error did not come from the library).
  fb::ISC_STATUS Code() const { return code_; }

 private:
  fb::ISC_STATUS code_;
};

// A setting of the component that cannot be sent (a parameter line it does not know, a value longer
// than the 255 bytes a parameter block item can carry), or a call the component is not ready for.
class ServiceSettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An answer of the service manager that cannot be read.
class ServiceAnswerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vora
