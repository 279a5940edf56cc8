/*
 * Starts the gate as a child process and drives it from outside, through its windows: posted keys
 * and clicks, sent texts, and real mouse input for the close box. Waiting is polling with
 * WaitUntil, under limits that ScaledWait stretches for slow machines; the waits for a window also
 * stop once the process has ended. Posted input returns before the gate has handled it, so its
 * effect has to be awaited as focus, text, a message box or the exit. Message boxes met during the
 * waits are remembered in one flag of the process object.
 */
#include "tests/e2e/GateProcess.h"

#include <cwchar>
#include <stdexcept>
#include <utility>

namespace vora::e2e {
namespace {

struct TopLevelSearch {
  DWORD process_id;
  const wchar_t* class_name;
  bool visible_only;
  HWND found = nullptr;
};

// Returning FALSE ends the enumeration at the first match, so `found` is the first window that
// EnumWindows reports, or stays null when none fits.
BOOL CALLBACK MatchTopLevel(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<TopLevelSearch*>(data);
  DWORD process_id = 0;
  GetWindowThreadProcessId(window, &process_id);
  if (process_id != search.process_id || ClassOf(window) != search.class_name) return TRUE;
  if (search.visible_only && !IsWindowVisible(window)) return TRUE;
  search.found = window;
  return FALSE;
}

// The low word is the repeat count, bits 16 to 23 the scan code; the release adds bits 30 (was
// down) and 31 (going up). Tab, scan code 0x0F, gives 0x000F0001 down and 0xC00F0001 up. Posting
// leaves the thread's keyboard state as it was.
void PostKeyMessages(HWND target, UINT down, UINT up, UINT virtual_key, LPARAM extra_flags) {
  const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(virtual_key, MAPVK_VK_TO_VSC)) << 16;
  PostMessageW(target, down, virtual_key, 1 | scan | extra_flags);
  PostMessageW(target, up, virtual_key, 1 | scan | extra_flags | (LPARAM{1} << 30) | (LPARAM{1} << 31));
}

// How long the driver waits for the gate's thread to answer a sent message. The messages are sent
// without SMTO_ABORTIFHUNG: a thread that has been busy for five seconds (as a starting program in
// the virtual machine can be) counts as hung, and the message would be given up at once.
DWORD AnswerLimit() {
  return ScaledWait(2000);
}

// GetFocus only knows the calling thread's own input queue, so the gate's is asked for by thread.
// Null means no focus or a failed query.
HWND FocusOfThread(DWORD thread) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

}  // namespace

DWORD ScaledWait(DWORD timeout_ms) {
  // Read once, at the first call; later changes of the variable have no effect. A missing,
  // overlong or unreadable value, or one below 1, counts as 1, so limits only grow: "2.5" turns
  // 2000 into 5000.
  static const double scale = [] {
    wchar_t text[32] = {};
    const DWORD length = GetEnvironmentVariableW(L"VORA_E2E_WAIT_SCALE", text, 32);
    const double value = length > 0 && length < 32 ? std::wcstod(text, nullptr) : 1.0;
    return value >= 1.0 ? value : 1.0;
  }();
  return static_cast<DWORD>(timeout_ms * scale);
}

GateProcess::GateProcess(const std::wstring& exe, const std::wstring& current_folder,
                         const std::wstring& record_path, std::optional<WORD> show_command) {
  // Set before the start, because the child gets a copy of this process's environment at that
  // moment.
  SetEnvironmentVariableW(L"VORA_INSTALA_RECORD", record_path.c_str());
  // Quoted so that a path with spaces stays one argument, and held in a writable string because
  // CreateProcessW may change its command line buffer.
  std::wstring command_line = L"\"" + exe + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (show_command.has_value()) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = *show_command;
  }
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(exe.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      current_folder.c_str(), &startup, &started)) {
    throw std::runtime_error("cannot start the gate");
  }
  process_.reset(started.hProcess);
  thread_.reset(started.hThread);
  process_id_ = started.dwProcessId;
}

GateProcess::~GateProcess() {
  if (Running()) {
    // Termination only begins here; the wait lets the process really end and release its files
    // before the destructor returns.
    TerminateProcess(process_.get(), 99);
    WaitForSingleObject(process_.get(), 5000);
  }
}

bool GateProcess::Running() const {
  return WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> GateProcess::WaitForExit(DWORD timeout_ms) {
  const bool ended = WaitUntil(
      [this] {
        NoteMessageBoxes();
        return !Running();
      },
      ScaledWait(timeout_ms));
  if (!ended) return std::nullopt;
  // Asked only after the end: for a running process the code would be STILL_ACTIVE.
  DWORD code = 0;
  GetExitCodeProcess(process_.get(), &code);
  return code;
}

void GateProcess::NoteMessageBoxes() {
  // "#32770" is the system's dialog class, which message boxes use. Hidden ones count too, so a
  // box is noted even before it is shown; one that comes and goes between two polls is missed.
  if (FindTopLevel(L"#32770", false) != nullptr) saw_message_box_ = true;
}

HWND GateProcess::FindTopLevel(const wchar_t* class_name, bool visible_only) const {
  TopLevelSearch search{process_id_, class_name, visible_only};
  EnumWindows(&MatchTopLevel, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND GateProcess::WaitForMainWindow(DWORD timeout_ms) {
  HWND window = nullptr;
  WaitUntil(
      [&] {
        NoteMessageBoxes();
        window = FindTopLevel(L"VoraForm", true);
        // An ended gate stops the wait at once. Null therefore means either that or the time
        // limit.
        return window != nullptr || !Running();
      },
      ScaledWait(timeout_ms));
  return window;
}

std::optional<MessageBoxView> GateProcess::WaitForMessageBox(DWORD timeout_ms) {
  HWND box = nullptr;
  WaitUntil(
      [&] {
        box = FindTopLevel(L"#32770", true);
        return box != nullptr || !Running();
      },
      ScaledWait(timeout_ms));
  if (box == nullptr) return std::nullopt;
  saw_message_box_ = true;
  // Its caption and text can read empty for a while after it is seen (it is still being set up, or
  // its thread does not answer within a reading's time limit): wait until both read back, which in
  // a slow virtual machine takes longer.
  WaitUntil(
      [&] {
        const HWND text = GetDlgItem(box, 0xFFFF);
        return text != nullptr && !TextOf(text).empty() && !TextOf(box).empty();
      },
      ScaledWait(2000));
  // Read even when the second wait ran out, so the caption or text can still be empty here.
  return ReadMessageBox(box);
}

HWND GateProcess::Focus() const {
  return FocusOfThread(GetThreadId(thread_.get()));
}

HWND GateProcess::ActiveWindow() const {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(GetThreadId(thread_.get()), &info) ? info.hwndActive : nullptr;
}

// Returns the focus last seen instead of a yes or no, so a failed comparison can show which window
// had it. An ended gate does not shorten this wait.
HWND GateProcess::WaitForFocus(HWND expected, DWORD timeout_ms) const {
  HWND focus = nullptr;
  WaitUntil(
      [&] {
        focus = Focus();
        return focus == expected;
      },
      ScaledWait(timeout_ms));
  return focus;
}

void PressKey(HWND target, UINT virtual_key) {
  PostKeyMessages(target, WM_KEYDOWN, WM_KEYUP, virtual_key, 0);
}

void PressShiftTab(HWND target, DWORD gate_thread) {
  // The dialog code asks the thread's keyboard state whether Shift is down: share the gate's input
  // state for the moment of the key press and hold Shift in it.
  const DWORD own_thread = GetCurrentThreadId();
  AttachThreadInput(own_thread, gate_thread, TRUE);
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  const BYTE shift = keys[VK_SHIFT];
  // The high bit of a key's byte means that it is down.
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  PressKey(target, VK_TAB);
  // The posted Tab is handled later, on the gate's thread. Letting go of Shift before the focus
  // has left `target` could turn it into a plain Tab.
  WaitUntil([&] { return FocusOfThread(gate_thread) != target; }, ScaledWait(3000));
  keys[VK_SHIFT] = shift;
  // Restored while still attached: after detaching, this call would reach only the driver's own
  // keyboard state.
  SetKeyboardState(keys);
  AttachThreadInput(own_thread, gate_thread, FALSE);
}

// Bit 29 says that Alt is held, which makes F4 the close command in the default window procedure.
void PressAltF4(HWND target) {
  PostKeyMessages(target, WM_SYSKEYDOWN, WM_SYSKEYUP, VK_F4, LPARAM{1} << 29);
}

// Posted, since a sent click would return only after the button's handler, which may be showing a
// modal box.
void ClickButton(HWND button) {
  PostMessageW(button, BM_CLICK, 0, 0);
}

// Only characters are posted, without key-down messages, so code that reacts to key presses is not
// exercised.
void TypeText(HWND edit, std::wstring_view text) {
  for (const wchar_t c : text) PostMessageW(edit, WM_CHAR, c, 1);
}

// Posted like the characters of TypeText, so a following TypeText replaces the selection in the
// right order.
void SelectAll(HWND edit) {
  PostMessageW(edit, EM_SETSEL, 0, -1);
}

// Replaces the whole content without the clipboard. An edit that alters or shortens the text never
// matches, and the call then returns at its limit without reporting it.
void PasteText(HWND edit, const std::wstring& text) {
  // Sent again until the box holds the text: a message sent while the gate's thread is still busy
  // can be given up before the thread takes it.
  WaitUntil(
      [&] {
        DWORD_PTR result = 0;
        SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_NORMAL,
                            AnswerLimit(), &result);
        return TextOf(edit) == text;
      },
      ScaledWait(5000));
}

bool ClickCloseBox(HWND window) {
  RECT frame{};
  GetWindowRect(window, &frame);
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  // The close box is the last caption button, in the caption band above the client area.
  const int caption_mid = (frame.top + origin.y) / 2;
  DWORD_PTR hit = HTNOWHERE;
  POINT target{};
  // Asks the window itself what lies at each point, from the right edge leftwards: with
  // `frame.right` 500, x runs from 498 down to 441 at most. `target` keeps the first point that
  // answers HTCLOSE.
  for (int x = frame.right - 2; x > frame.right - 60 && hit != HTCLOSE; --x) {
    target = {x, caption_mid};
    SendMessageTimeoutW(window, WM_NCHITTEST, 0, MAKELPARAM(target.x, target.y), SMTO_NORMAL, AnswerLimit(),
                        &hit);
  }
  if (hit != HTCLOSE) return false;
  // Aim at the middle of the box.
  int right = target.x;
  // Goes on leftwards until the answer changes, so `right` ends as the leftmost point of the box.
  // From 495 down to 478, the middle is 486.
  for (int x = target.x - 1; x > target.x - 40; --x) {
    SendMessageTimeoutW(window, WM_NCHITTEST, 0, MAKELPARAM(x, target.y), SMTO_NORMAL, AnswerLimit(), &hit);
    if (hit != HTCLOSE) break;
    right = x;
  }
  target.x = (target.x + right) / 2;
  // Injected mouse input goes to whatever window is at that screen point, and the system may
  // refuse the foreground, so the change is confirmed before clicking.
  SetForegroundWindow(window);
  if (!WaitUntil([&] { return GetForegroundWindow() == window; }, ScaledWait(3000))) return false;
  // Move there, press and release, as separate events with the position in each, as a hand does.
  const int screen_width = GetSystemMetrics(SM_CXSCREEN);
  const int screen_height = GetSystemMetrics(SM_CYSCREEN);
  for (const DWORD button : {DWORD{0}, DWORD{MOUSEEVENTF_LEFTDOWN}, DWORD{MOUSEEVENTF_LEFTUP}}) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Absolute positions run from 0 to 65535 across the primary screen: x 486 on a 1024 pixel
    // width becomes 31134.
    input.mi.dx = MulDiv(target.x, 65535, screen_width - 1);
    input.mi.dy = MulDiv(target.y, 65535, screen_height - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | button;
    if (SendInput(1, &input, sizeof input) != 1) return false;
    Sleep(100);
  }
  // True means that the events were injected, not that the window has closed.
  return true;
}

std::wstring TextOf(HWND window) {
  DWORD_PTR length = 0;
  SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, AnswerLimit(), &length);
  // One more character for the terminator, which `copied` leaves out: "OK" needs 3 and is cut back
  // to 2. A thread that does not answer in time reads as empty text.
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL,
                      AnswerLimit(), &copied);
  text.resize(copied);
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  const int length = GetClassNameW(window, name, 256);
  return std::wstring(name, static_cast<std::size_t>(length));
}

RECT RectInParent(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  // The rectangle is converted as two points. Without a parent it stays in screen coordinates.
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

RECT ClientRect(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  return rect;
}

DWORD ThreadOf(HWND window) {
  return GetWindowThreadProcessId(window, nullptr);
}

MessageBoxView ReadMessageBox(HWND box) {
  MessageBoxView view;
  view.window = box;
  view.caption = TextOf(box);
  if (HWND text = GetDlgItem(box, 0xFFFF)) view.text = TextOf(text);
  GetWindowRect(box, &view.rect);
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    const std::wstring class_name = ClassOf(child);
    if (CompareStringOrdinal(class_name.c_str(), -1, L"Button", -1, TRUE) == CSTR_EQUAL) {
      view.buttons.push_back(TextOf(child));
      if (view.buttons.back() == L"OK") view.ok_button = child;
    } else if (CompareStringOrdinal(class_name.c_str(), -1, L"Static", -1, TRUE) == CSTR_EQUAL &&
               (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
      DWORD_PTR icon = 0;
      SendMessageTimeoutW(child, STM_GETICON, 0, 0, SMTO_NORMAL, AnswerLimit(), &icon);
      // Keeps the child window, not the icon handle, and only when the control really holds an
      // icon.
      if (icon != 0) view.icon = child;
    }
  }
  return view;
}

bool SaveWindowPicture(HWND window, const std::wstring& path) {
  RECT rect{};
  GetWindowRect(window, &rect);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up rows, as a BMP file holds them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const BitmapHandle picture(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!picture) return false;
  {
    const WindowDcHandle screen(nullptr);
    const MemoryDcHandle memory(CreateCompatibleDC(screen.get()));
    const Selection selected(memory.get(), picture.get());
    // Copied from the screen, so anything covering the window is in the picture too.
    BitBlt(memory.get(), 0, 0, width, height, screen.get(), rect.left, rect.top, SRCCOPY);
    // GDI may batch drawing; the flush completes the copy before `bits` is read directly.
    GdiFlush();
  }
  // BMP rows are padded to multiples of four bytes: a width of 101 takes 303 bytes, stored as 304.
  const DWORD image_size = static_cast<DWORD>(((width * 3 + 3) & ~3) * height);
  BITMAPFILEHEADER header{};
  header.bfType = 0x4D42;  // "BM"
  header.bfOffBits = sizeof header + sizeof info.bmiHeader;
  header.bfSize = header.bfOffBits + image_size;
  const FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  if (!file) return false;
  DWORD written = 0;
  // The first failed write ends the chain and gives false, leaving a partial file behind.
  return WriteFile(file.get(), &header, sizeof header, &written, nullptr) &&
         WriteFile(file.get(), &info.bmiHeader, sizeof info.bmiHeader, &written, nullptr) &&
         WriteFile(file.get(), bits, image_size, &written, nullptr);
}

// Takes screen coordinates; a point that cannot be read gives CLR_INVALID.
COLORREF ScreenPixel(POINT point) {
  const WindowDcHandle screen(nullptr);
  return GetPixel(screen.get(), point.x, point.y);
}

}  // namespace vora::e2e
