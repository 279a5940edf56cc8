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

}  // namespace vora::dsql
