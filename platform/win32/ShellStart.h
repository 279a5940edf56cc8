#pragma once
// Starting another program through the shell.
#include <string>

namespace vora {

// Starts the program at `full_path`, shown normally, with no arguments and no error UI of the
// system's own (the shell shows an elevation prompt where the program asks for one). Whether it
// started is not examined.
void StartProgramShown(const std::wstring& full_path);

}  // namespace vora
