#pragma once
// The gate's main block: libraries from the system folder only, then the application, the pre-check
// window (the main window) and the query module, and the event loop; the application then destroys
// what it created, last first. Every way of ending gives 0, also an error before the application has
// its guard (memory running out in the first step, the application's window refused): the program
// then ends having started nothing.
#include <windows.h>

namespace vora {

// The step that makes every later load of a library by name safe (LibrarySearch.h); given apart so
// that a test can make it fail as a machine out of memory does.
using LibrarySearchStep = void (*)();

int RunGate(HINSTANCE instance, LibrarySearchStep secure_library_search);

}  // namespace vora
