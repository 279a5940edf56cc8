#pragma once
// The system's own folders.
#include <string>

namespace vora {

// The system folder (System32) and the Windows folder, without a trailing backslash; empty when
// the system does not give them.
std::wstring SystemFolder();
std::wstring WindowsFolder();

}  // namespace vora
