#include "platform/firebird/CharacterSet.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace vora::dsql {

std::string CharacterSetOfCodePage(unsigned code_page) {
  if (code_page >= 1250 && code_page <= 1258) return "WIN" + std::to_string(code_page);
  switch (code_page) {
    case 874:
      return "TIS620";
    case 932:
      return "SJIS_0208";
    case 936:
      return "GB_2312";
    case 949:
      return "KSC_5601";
    case 950:
      return "BIG_5";
    case 28591:
      return "ISO8859_1";
    case 65001:
      return "UTF8";
    default:
      return "NONE";
  }
}

std::string AnsiCharacterSet() {
#ifdef _WIN32
  return CharacterSetOfCodePage(GetACP());
#else
  return "WIN1252";
#endif
}

int MaxBytesPerCharacter(int character_set_id) {
  switch (character_set_id) {
    case 3:  // UNICODE_FSS
      return 3;
    case 4:   // UTF8
    case 69:  // GB18030
      return 4;
    case 5:   // SJIS_0208
    case 6:   // EUCJ_0208
    case 44:  // KSC_5601
    case 56:  // BIG_5
    case 57:  // GB_2312
    case 67:  // GBK
    case 68:  // CP943C
      return 2;
    default:
      return 1;
  }
}

namespace {

// The bytes of the character that starts with `lead` (and `next`, which tells GB18030's four-byte
// characters from its two-byte ones), by the rules of each multi-byte set.
size_t CharacterBytes(int character_set_id, unsigned char lead, unsigned char next) {
  if (lead < 0x80) return 1;
  switch (character_set_id) {
    case 3:  // UNICODE_FSS
    case 4:  // UTF8
      return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    case 5:   // SJIS_0208: single-byte katakana between the two lead-byte ranges
    case 68:  // CP943C
      return (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
    case 69:  // GB18030
      return lead == 0x80 || lead == 0xFF ? 1 : next >= 0x30 && next <= 0x39 ? 4 : 2;
    default:  // EUCJ_0208, KSC_5601, BIG_5, GB_2312, GBK: a high lead byte starts two bytes
      return 2;
  }
}

}  // namespace

size_t BytesOfCharacters(std::string_view text, int character_set_id, size_t characters) {
  if (MaxBytesPerCharacter(character_set_id) == 1) return characters < text.size() ? characters : text.size();
  size_t at = 0;
  for (; characters > 0 && at < text.size(); --characters) {
    const auto next = static_cast<unsigned char>(at + 1 < text.size() ? text[at + 1] : 0);
    at += CharacterBytes(character_set_id, static_cast<unsigned char>(text[at]), next);
  }
  return at < text.size() ? at : text.size();
}

}  // namespace vora::dsql
