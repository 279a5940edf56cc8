#include "app/InstallerHandOver.h"

#include "platform/win32/ModulePath.h"
#include "platform/win32/ShellStart.h"

namespace vora {

void HandOverToInstaller(Application& application) {
  StartProgramShown(ProgramFolder() + kInstallerFileName);
  application.Terminate();
}

}  // namespace vora
