#include "app/GateMain.h"

#include "app/TForm1.h"
#include "data/UOrv0002.h"
#include "platform/ui/Application.h"

namespace vora {

int RunGate(HINSTANCE instance, LibrarySearchStep secure_library_search) {
  try {
    // Before anything loads a library by name. It allocates, so it runs inside the guard: out of
    // memory here the program ends with 0, as everywhere, and with nothing loaded or started.
    secure_library_search();
    Application application(instance);
    application.Guard([&] {
      Form1 = application.Create<TForm1>();
      // Created after the window, so the application destroys it first (closing its client dataset).
      dmlOrv0002 = application.Create<TdmlOrv0002>();
      application.Run();
    });
  } catch (...) {
    // Memory ran out before the application existed, or its own window could not be made (the
    // session's window quota used up, a desktop the process may not use): there is nothing to report
    // in, and nothing has started.
  }
  return 0;  // every way of ending gives 0
}

}  // namespace vora
