#pragma once
// One owner for one Win32 handle: released exactly once, on every path.
#include <windows.h>

#include <utility>

namespace vora {

// The value that stands for "no handle": null for most kinds; INVALID_HANDLE_VALUE for what
// CreateFileW and its kin give back.
namespace handle_none {
template <typename Handle>
Handle Null() {
  return nullptr;
}
inline HANDLE File() {
  return INVALID_HANDLE_VALUE;
}
}  // namespace handle_none

template <typename Handle, auto Release, auto None = &handle_none::Null<Handle>>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) : handle_(handle) {}
  ~UniqueHandle() { reset(); }
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, None())) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) reset(std::exchange(other.handle_, None()));
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != None(); }
  void reset(Handle handle = None()) {
    if (handle_ != None()) Release(handle_);
    handle_ = handle;
  }
  // Releases the handle held and gives the place to fill, for calls that hand a handle out through a
  // parameter: RegOpenKeyExA(..., key.put()).
  Handle* put() {
    reset();
    return &handle_;
  }
  // Gives the handle up without releasing it.
  [[nodiscard]] Handle release() { return std::exchange(handle_, None()); }

 private:
  Handle handle_ = None();
};

namespace handle_release {
inline void Window(HWND window) {
  DestroyWindow(window);
}
inline void Gdi(HGDIOBJ object) {
  DeleteObject(object);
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
using MemoryDcHandle = UniqueHandle<HDC, handle_release::MemoryDc>;
// A process, a thread, an event: null when there is none.
using KernelHandle = UniqueHandle<HANDLE, handle_release::Kernel>;
// An open file (CreateFileW): INVALID_HANDLE_VALUE when there is none.
using FileHandle = UniqueHandle<HANDLE, handle_release::Kernel, handle_none::File>;
using ModuleHandle = UniqueHandle<HMODULE, handle_release::Module>;
using KeyHandle = UniqueHandle<HKEY, handle_release::Key>;

// A device context borrowed from a window, given back to that window: of its client area (GetDC; a
// null window gives the screen's) or of the whole window, frame included (GetWindowDC).
class WindowDcHandle {
 public:
  enum class Area { kClient, kWholeWindow };
  explicit WindowDcHandle(HWND window, Area area = Area::kClient)
      : window_(window), dc_(area == Area::kClient ? GetDC(window) : GetWindowDC(window)) {}
  ~WindowDcHandle() {
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
  }
  WindowDcHandle(const WindowDcHandle&) = delete;
  WindowDcHandle& operator=(const WindowDcHandle&) = delete;

  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HWND window_;
  HDC dc_;
};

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
