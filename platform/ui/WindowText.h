#pragma once
// The text of a window of this thread: a caption, a label, what an edit box holds.
#include <windows.h>

#include <string>

namespace vora {

std::wstring WindowText(HWND window);

}  // namespace vora
