#pragma once
// What an edit box holds, as the bytes of the ANSI code page (the form in which the probes and the
// client library take typed text).
#include <windows.h>

#include <string>

namespace vora {

std::string EditBoxText(HWND edit);

}  // namespace vora
