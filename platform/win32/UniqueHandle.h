#pragma once
// One owner for one Win32 handle: released exactly once, on every path.
#include <windows.h>

#include <utility>

namespace vora {

template <typename Handle, auto Release>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) : handle_(handle) {}
  ~UniqueHandle() { reset(); }
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) reset(std::exchange(other.handle_, nullptr));
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  void reset(Handle handle = nullptr) {
    if (handle_ != nullptr) Release(handle_);
    handle_ = handle;
  }
  // Releases the handle held and gives the place to fill, for calls that hand a handle out through a
  // parameter: RegOpenKeyExA(..., key.put()).
  Handle* put() {
    reset();
    return &handle_;
  }
  // Gives the handle up without releasing it.
  [[nodiscard]] Handle release() { return std::exchange(handle_, nullptr); }

 private:
  Handle handle_ = nullptr;
};

namespace handle_release {
inline void Window(HWND window) {
  DestroyWindow(window);
}
inline void Gdi(HGDIOBJ object) {
  DeleteObject(object);
}
// A device context borrowed from a window (GetDC, GetWindowDC); the window is the one it came from.
inline void WindowDc(HDC dc) {
  ReleaseDC(WindowFromDC(dc), dc);
}
// A device context of our own (CreateCompatibleDC).
inline void MemoryDc(HDC dc) {
  DeleteDC(dc);
}
inline void Kernel(HANDLE handle) {
  CloseHandle(handle);
}
inline void Module(HMODULE module) {
  FreeLibrary(module);
}
inline void Key(HKEY key) {
  RegCloseKey(key);
}
}  // namespace handle_release

using WindowHandle = UniqueHandle<HWND, handle_release::Window>;
using FontHandle = UniqueHandle<HFONT, handle_release::Gdi>;
using BrushHandle = UniqueHandle<HBRUSH, handle_release::Gdi>;
using PenHandle = UniqueHandle<HPEN, handle_release::Gdi>;
using BitmapHandle = UniqueHandle<HBITMAP, handle_release::Gdi>;
using WindowDcHandle = UniqueHandle<HDC, handle_release::WindowDc>;
using MemoryDcHandle = UniqueHandle<HDC, handle_release::MemoryDc>;
using KernelHandle = UniqueHandle<HANDLE, handle_release::Kernel>;
using ModuleHandle = UniqueHandle<HMODULE, handle_release::Module>;
using KeyHandle = UniqueHandle<HKEY, handle_release::Key>;

// One WM_PAINT: BeginPaint on entry, EndPaint on every way out.
class PaintScope {
 public:
  explicit PaintScope(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
  ~PaintScope() { EndPaint(window_, &paint_); }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

// An object selected into a device context for the length of a scope; the former one comes back.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~Selection() { SelectObject(dc_, previous_); }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// A GDI object of our own, selected into a device context for the length of a scope: put back out of
// the context first, then deleted by its owner.
template <typename Owner>
class SelectedObject {
 public:
  SelectedObject(HDC dc, Owner object) : object_(std::move(object)), selection_(dc, object_.get()) {}

 private:
  Owner object_;  // declared first: outlives the selection
  Selection selection_;
};

}  // namespace vora
