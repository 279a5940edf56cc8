#pragma once
// The program's icon: the icon group named MAINICON among the executable's resources, as the
// platform's programs carry it. The caption, the taskbar button and Alt+Tab show it.
#include <windows.h>

namespace vora {

inline constexpr wchar_t kProgramIconName[] = L"MAINICON";

// Gives `window_class` the program's icon at the system's large and small icon sizes; a program
// without one keeps the system's default.
void UseProgramIcon(WNDCLASSEXW& window_class);

// Gives `window` itself the program's icon (WM_SETICON), which the taskbar, Alt+Tab and WM_GETICON
// ask a window for before its class: for the window that stands for the program there.
void SetProgramIcon(HWND window);

}  // namespace vora
