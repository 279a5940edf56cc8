#pragma once
// Starting another program through the shell.
#include <string>

namespace vora {

// Starts the program file at `full_path`, shown normally, with no arguments and no error UI of the
// system's own (the shell shows an elevation prompt where the program asks for one). Whether it
// started is not examined. Where no file lies at that path (nothing, or a folder) nothing is started.
void StartProgramShown(const std::wstring& full_path);

}  // namespace vora
