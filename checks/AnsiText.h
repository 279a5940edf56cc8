#pragma once
// Text search in the ANSI code page: under a double-byte code page a match may not begin on the
// second byte of a character.
#include <string_view>

namespace vora {

using LeadBytePredicate = bool (*)(unsigned char);

// Lead bytes of the system's ANSI code page (none outside Windows).
bool IsSystemLeadByte(unsigned char byte);

// Case-sensitive substring test on the text up to its first NUL; an empty text contains nothing.
bool AnsiContains(std::string_view text, std::string_view marker,
                  LeadBytePredicate is_lead_byte = IsSystemLeadByte);

}  // namespace vora
