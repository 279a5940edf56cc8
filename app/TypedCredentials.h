#pragma once
// The user name and password as the Next check passes them to the Firebird probes.
#include <windows.h>

#include <optional>
#include <string>

namespace vora {

struct Credentials {
  std::string usuario;
  std::string senha;
};

// Both boxes read afresh (the password first), in the ANSI code page, with characters of code 0-32
// removed from both ends. Nothing when either holds a character the code page cannot hold exactly:
// such a login cannot succeed as typed, and a look-alike must never be sent in its place.
std::optional<Credentials> TypedCredentials(HWND edt_usuario, HWND edt_senha);

}  // namespace vora
