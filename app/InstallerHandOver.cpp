#include "app/InstallerHandOver.h"

#include "platform/ModulePath.h"
#include "platform/ShellStart.h"

namespace vora {

void HandOverToInstaller(Application& application) {
  StartProgramShown(ProgramFolder() + kInstallerFileName);
  application.Terminate();
}

}  // namespace vora
