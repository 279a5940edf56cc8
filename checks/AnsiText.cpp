/*
 * Finds a marker in ANSI text by stepping from character to character; the lead-byte test is
 * passed in, so the walk itself does not depend on the system's code page.
 */
#include "checks/AnsiText.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace vora {

bool IsSystemLeadByte(unsigned char byte) {
#ifdef _WIN32
  return IsDBCSLeadByte(byte) != FALSE;
#else
  (void)byte;
  return false;
#endif
}

bool AnsiContains(std::string_view text, std::string_view marker, LeadBytePredicate is_lead_byte) {
  text = text.substr(0, text.find('\0'));
  if (text.empty() || marker.empty() || marker.size() > text.size()) return false;
  // Walk character by character so only character starts are tried.
  for (std::size_t i = 0; i + marker.size() <= text.size();) {
    if (text.compare(i, marker.size(), marker) == 0) return true;
    // A lead byte at the very end has no second byte and counts as one.
    i += (is_lead_byte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ? 2 : 1;
  }
  return false;
}

}  // namespace vora
