#pragma once
// The errors of the Firebird client layer, one family: the service component and the dataset
// components alike raise EDatabaseError or one of its kinds. An error the client library reported
// keeps the codes of its status vector beside the text, so a caller can tell a lock conflict
// (isc_lock_conflict) from a duplicate key (isc_unique_key_violation) without reading the text.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "platform/errors/TextError.h"
#include "platform/firebird/FirebirdApi.h"

namespace vora {

// The codes of a status vector: its error codes in order (the warnings that may follow are not
// kept) and the SQLCODE the client library derives from them.
struct StatusCodes {
  // Each error code takes at least two of the vector's 20 entries.
  static constexpr std::size_t kMostCodes = fb::ISC_STATUS_LENGTH / 2;
  std::array<fb::ISC_STATUS, kMostCodes> codes{};
  std::size_t count = 0;
  fb::ISC_LONG sql_code = 0;
};

// A failed database operation or a misuse of a component. Errors that did not come from the client
// library have no codes: ErrorCode() and SqlCode() are 0.
class EDatabaseError : public TextError {
 public:
  explicit EDatabaseError(const std::string& message) : TextError(message) {}
  EDatabaseError(const std::string& message, const StatusCodes& codes) : TextError(message), codes_(codes) {}

  // The first error code of the status vector (the one the text starts with), or 0.
  fb::ISC_STATUS ErrorCode() const { return codes_.count > 0 ? codes_.codes[0] : 0; }
  // Whether the status vector held this error code anywhere (a lock conflict, for instance, comes
  // as isc_lock_conflict followed by isc_concurrent_transaction).
  bool HasErrorCode(fb::ISC_STATUS code) const {
    const auto end = codes_.codes.begin() + static_cast<std::ptrdiff_t>(codes_.count);
    return std::find(codes_.codes.begin(), end, code) != end;
  }
  // The SQLCODE of the status vector (isc_sqlcode), e.g. -803 for a duplicate key, or 0.
  fb::ISC_LONG SqlCode() const { return codes_.sql_code; }

 private:
  StatusCodes codes_;
};

// A client-library call answered with an error status; the text is the library's own messages for
// that status vector, one per line.
class FirebirdError : public EDatabaseError {
 public:
  using EDatabaseError::EDatabaseError;
};

// A setting that cannot be sent to the client library (a service parameter line the component does
// not know, a parameter value longer than the 255 bytes an item can carry), or a call a component
// is not ready for.
class SettingsError : public EDatabaseError {
 public:
  using EDatabaseError::EDatabaseError;
};

// An information answer of the client library (service version, statement type, row counts) that
// cannot be read: an item where none is allowed, or a length that runs past the answer.
class InfoAnswerError : public EDatabaseError {
 public:
  using EDatabaseError::EDatabaseError;
};

// A change that could not be applied; nothing of that ApplyUpdates was committed.
class EUpdateError : public EDatabaseError {
 public:
  using EDatabaseError::EDatabaseError;
};

}  // namespace vora
