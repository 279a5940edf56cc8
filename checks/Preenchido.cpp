/*
 * Answers the filled-text test by negating the shared blank test.
 */
#include "checks/Preenchido.h"

#include "platform/text/BlankText.h"

namespace vora {

bool Preenchido(std::string_view text) {
  return !IsBlankText(text);
}

}  // namespace vora
