#pragma once
// Character sets of a connection: the Firebird name of the program's ANSI code page, which a
// connection declares (lc_ctype) so that the server hands texts over in the program's own bytes,
// and the widest character of each Firebird character set, to give text sizes in characters.
#include <cstddef>
#include <string>
#include <string_view>

namespace vora::dsql {

// The Firebird character set of a Windows code page: 1252 → "WIN1252", 65001 → "UTF8"; "NONE"
// for a code page Firebird has no character set for.
std::string CharacterSetOfCodePage(unsigned code_page);

// The character set of the program's texts. On Windows that of the system's ANSI code page; in the
// native builds "WIN1252", the code page the program's Portuguese texts are written in.
std::string AnsiCharacterSet();

// The most bytes one character takes in the Firebird character set with this number (the low
// byte of a text column's sub-type); 1 for the single-byte ones and for numbers it does not know.
int MaxBytesPerCharacter(int character_set_id);

// The number of bytes that the first `characters` characters of a text in that character set take
// (the whole text when it has fewer). A CHAR column of a multi-byte set comes padded with blanks
// to its widest size in bytes; this finds where its characters end.
size_t BytesOfCharacters(std::string_view text, int character_set_id, size_t characters);

}  // namespace vora::dsql
