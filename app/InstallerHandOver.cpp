#include "app/InstallerHandOver.h"

#include "platform/ui/Form.h"
#include "platform/win32/ModulePath.h"
#include "platform/win32/ShellStart.h"

namespace vora {

void HandOverToInstaller(Application& application) {
  // One hand-over only: the shell may run a message loop while it starts the installer (the
  // elevation prompt), and a disabled window takes no further click or key.
  if (const Form* window = application.MainForm()) EnableWindow(window->Handle(), FALSE);
  StartProgramShown(ProgramFolder() + kInstallerFileName);
  application.Terminate();
}

}  // namespace vora
