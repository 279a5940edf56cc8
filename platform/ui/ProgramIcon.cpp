/*
 * Loads the program's icon at the system's large and small sizes and gives it to a window class
 * still being filled in, or to an existing window by message; both ways go through one loader.
 */
#include "platform/ui/ProgramIcon.h"

namespace vora {
namespace {

// Shared icons belong to the system for the life of the module: nothing destroys them.
HICON LoadProgramIcon(HINSTANCE instance, int width_metric, int height_metric) {
  return static_cast<HICON>(LoadImageW(instance, kProgramIconName, IMAGE_ICON, GetSystemMetrics(width_metric),
                                       GetSystemMetrics(height_metric), LR_SHARED));
}

}  // namespace

void UseProgramIcon(WNDCLASSEXW& window_class) {
  // hInstance must already be set: the icon is looked up in that module, and a failed load stores
  // null.
  window_class.hIcon = LoadProgramIcon(window_class.hInstance, SM_CXICON, SM_CYICON);
  window_class.hIconSm = LoadProgramIcon(window_class.hInstance, SM_CXSMICON, SM_CYSMICON);
}

void SetProgramIcon(HWND window) {
  const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
  SendMessageW(window, WM_SETICON, ICON_BIG,
               reinterpret_cast<LPARAM>(LoadProgramIcon(instance, SM_CXICON, SM_CYICON)));
  SendMessageW(window, WM_SETICON, ICON_SMALL,
               reinterpret_cast<LPARAM>(LoadProgramIcon(instance, SM_CXSMICON, SM_CYSMICON)));
}

}  // namespace vora
