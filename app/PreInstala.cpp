// The gate's main block: initialise the application, create the pre-check window (the main window),
// run the event loop; the application then destroys what it created, last first.
#include <windows.h>

#include "app/TForm1.h"
#include "platform/Application.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  vora::Application application(instance);
  application.Guard([&] {
    vora::Form1 = application.Create<vora::TForm1>();
    // The query module belongs here: created after the window, it is destroyed before it.
    application.Run();
  });
  return 0;  // every way of ending gives 0
}
