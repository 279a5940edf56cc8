#pragma once
// Probes of the local Firebird server's service manager. Each call creates, attaches, detaches and
// releases its own service component; only the loaded client library outlives a call.
#include <string>

namespace vora {

// The host name the version rule passes as server (a local connection does not use it).
inline constexpr char kLoopbackHostName[] = "localhost";

// The server version the gate requires, searched case-sensitively anywhere in the version text.
inline constexpr char kRequiredServerVersion[] = "V2.0.3.";

// True when the service manager accepts the user name and password; false when the attach fails
// for any reason (a value longer than 255 bytes included, without attaching). Throws only when the
// component cannot be created (ClientLibraryMissing) or the final detach fails.
bool ValidaUsuarioFirebird(const std::string& server, const std::string& user, const std::string& password);

// Sets version to the server version text, unchanged. Every failure throws.
void VersaoServidorFirebird(const std::string& server, const std::string& user, const std::string& password,
                            std::string& version);

// The version rule on the trimmed user name and password: true when the version text is blank or
// contains "V2.0.3."; false on any failure. Never throws.
bool ValidaVersaoFirebird(const std::string& user, const std::string& password) noexcept;

}  // namespace vora
