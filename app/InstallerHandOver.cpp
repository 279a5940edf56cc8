#include "app/InstallerHandOver.h"

#include "platform/win32/ShellStart.h"

namespace vora {

std::optional<std::wstring> InstallerPath(ExecutablePathSource source) {
  const std::optional<std::wstring> folder = ProgramFolder(source);
  if (!folder) return std::nullopt;
  return *folder + kInstallerFileName;
}

void HandOverToInstaller(Application& application) {
  if (const std::optional<std::wstring> installer = InstallerPath()) StartProgramShown(*installer);
  application.Terminate();
}

}  // namespace vora
