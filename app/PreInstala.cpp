// The gate's main block: initialise the application, create the pre-check window (the main window),
// create the query module, run the event loop; the application then destroys what it created, last first.
#include <windows.h>

#include "app/TForm1.h"
#include "data/UOrv0002.h"
#include "platform/ui/Application.h"
#include "platform/win32/LibrarySearch.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // Before anything loads a library by name: system libraries from the system folder only.
  vora::LoadSystemLibrariesFromSystemFolderOnly();
  try {
    vora::Application application(instance);
    application.Guard([&] {
      vora::Form1 = application.Create<vora::TForm1>();
      // Created after the window, so the application destroys it first (closing its client dataset).
      vora::dmlOrv0002 = application.Create<vora::TdmlOrv0002>();
      application.Run();
    });
  } catch (...) {
    // The application's own window could not be made (the session's window quota used up, a desktop
    // the process may not use): there is nothing to report in, and nothing has started.
  }
  return 0;  // every way of ending gives 0
}
