#pragma once
// One run of the gate, started as a user would start it, and what can be seen of it from outside:
// its windows, their controls, the focus, message boxes; and the keys and clicks a user gives it.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/UniqueHandle.h"

namespace vora::e2e {

// The limit of a wait for the gate to do something at its own pace (start, end, show or fill in a
// window, take keys, answer a message), in milliseconds, scaled for where the scenarios run: in the
// x86 virtual machine programs start and draw several times slower than here. VORA_E2E_WAIT_SCALE
// (a number, default 1) multiplies these limits; the pauses after which a scenario checks that
// something did not happen or still holds are not scaled.
DWORD ScaledWait(DWORD timeout_ms);

// Polls `done` until it answers true or `timeout_ms` passes.
template <typename Predicate>
bool WaitUntil(Predicate done, DWORD timeout_ms = 15000) {
  const ULONGLONG end = GetTickCount64() + timeout_ms;
  for (;;) {
    if (done()) return true;
    if (GetTickCount64() >= end) return false;
    Sleep(10);
  }
}

struct MessageBoxView {
  HWND window = nullptr;
  std::wstring caption;
  std::wstring text;
  std::vector<std::wstring> buttons;
  HWND ok_button = nullptr;
  HWND icon = nullptr;  // the visible icon control, if any
  RECT rect{};
};

class GateProcess {
 public:
  // Starts `exe` in `current_folder`; the stand-in installer it may start writes to `record_path`.
  // `show_command`: the show command a launcher passes (STARTUPINFO), as a shortcut set to start
  // minimised does; none by default.
  GateProcess(const std::wstring& exe, const std::wstring& current_folder, const std::wstring& record_path,
              std::optional<WORD> show_command = std::nullopt);
  // A gate still running at the end of a scenario is ended.
  ~GateProcess();
  GateProcess(const GateProcess&) = delete;
  GateProcess& operator=(const GateProcess&) = delete;

  // Waits for the process to end; its exit code, or nothing on timeout. While waiting, notes any
  // message box it shows. This and the waits below are limited by ScaledWait.
  std::optional<DWORD> WaitForExit(DWORD timeout_ms = 15000);
  bool SawMessageBox() const { return saw_message_box_; }

  // The visible pre-check window, once shown.
  HWND WaitForMainWindow(DWORD timeout_ms = 15000);
  // A message box of the gate, once shown.
  std::optional<MessageBoxView> WaitForMessageBox(DWORD timeout_ms = 15000);
  // The control with the focus in the gate's user-interface thread.
  HWND Focus() const;
  HWND ActiveWindow() const;
  // Waits until the focus is on `expected`; the control holding it at the end.
  HWND WaitForFocus(HWND expected, DWORD timeout_ms = 5000) const;

  bool Running() const;
  HANDLE Process() const { return process_.get(); }
  DWORD ProcessId() const { return process_id_; }
  // A top-level window of the gate of that class, hidden ones too unless `visible_only`.
  HWND FindTopLevel(const wchar_t* class_name, bool visible_only) const;

 private:
  void NoteMessageBoxes();

  KernelHandle process_;
  KernelHandle thread_;
  DWORD process_id_ = 0;
  bool saw_message_box_ = false;
};

// What a user does: keys to the control with the focus, clicks.
void PressKey(HWND target, UINT virtual_key);
void PressShiftTab(HWND target, DWORD gate_thread);
void PressAltF4(HWND target);
void ClickButton(HWND button);
// Types `text` into an edit box as key presses of its characters, in place of what is selected.
void TypeText(HWND edit, std::wstring_view text);
// Selects all of an edit box's text, so that what is typed next replaces it.
void SelectAll(HWND edit);
// Puts `text` into an edit box in place of its content, as a paste does (for characters no key gives).
void PasteText(HWND edit, const std::wstring& text);
// A real mouse click on the window's close box.
bool ClickCloseBox(HWND window);

// Reading controls.
std::wstring TextOf(HWND window);
std::wstring ClassOf(HWND window);
RECT RectInParent(HWND window);
RECT ClientRect(HWND window);
DWORD ThreadOf(HWND window);
MessageBoxView ReadMessageBox(HWND box);

// Saves the window's pixels as a 24-bit BMP file.
bool SaveWindowPicture(HWND window, const std::wstring& path);
// The colour of one screen pixel.
COLORREF ScreenPixel(POINT point);

}  // namespace vora::e2e
