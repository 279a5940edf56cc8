// The gate's entry point (the main block is RunGate, app/GateMain.h).
#include <windows.h>

#include "app/GateMain.h"
#include "platform/win32/LibrarySearch.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  return vora::RunGate(instance, [] { vora::LoadSystemLibrariesFromSystemFolderOnly(); });
}
