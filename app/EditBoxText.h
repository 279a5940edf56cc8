#pragma once
// What an edit box holds, as the bytes of the ANSI code page (the form in which the probes and the
// client library take typed text).
#include <windows.h>

#include <string>

namespace vora {

struct AnsiText {
  std::string bytes;
  // False when a character has no exact form in the code page: `bytes` then holds the code page's
  // default character in its place, never a look-alike.
  bool exact = true;
};

// The box's text converted without best-fit mapping, so that two different texts never become the
// same bytes ("Ł" is not sent as "L").
AnsiText EditBoxText(HWND edit);

}  // namespace vora
