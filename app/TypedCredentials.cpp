/*
 * Joins two edit boxes' texts into one login, converting each before trimming it.
 */
#include "app/TypedCredentials.h"

#include "app/EditBoxText.h"
#include "platform/text/BlankText.h"

namespace vora {

std::optional<Credentials> TypedCredentials(HWND edt_usuario, HWND edt_senha) {
  const AnsiText senha = EditBoxText(edt_senha);
  const AnsiText usuario = EditBoxText(edt_usuario);
  // An empty box counts as exact, so it passes and yields an empty string.
  if (!senha.exact || !usuario.exact) return std::nullopt;
  return Credentials{TrimBlanks(usuario.bytes), TrimBlanks(senha.bytes)};
}

}  // namespace vora
