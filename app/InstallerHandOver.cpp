#include "app/InstallerHandOver.h"

#include "platform/ui/Form.h"
#include "platform/win32/ShellStart.h"

namespace vora {

std::optional<std::wstring> InstallerPath(ExecutablePathSource source) {
  const std::optional<std::wstring> folder = ProgramFolder(source);
  if (!folder) return std::nullopt;
  return *folder + kInstallerFileName;
}

void HandOverToInstaller(Application& application) {
  // One hand-over only: the shell may run a message loop while it starts the installer (the
  // elevation prompt), and a disabled window takes no further click or key.
  if (const Form* window = application.MainForm()) EnableWindow(window->Handle(), FALSE);
  if (const std::optional<std::wstring> installer = InstallerPath()) StartProgramShown(*installer);
  application.Terminate();
}

}  // namespace vora
