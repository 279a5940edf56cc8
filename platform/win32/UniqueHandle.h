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
using BitmapHandle = UniqueHandle<HBITMAP, handle_release::Gdi>;
using KernelHandle = UniqueHandle<HANDLE, handle_release::Kernel>;
using ModuleHandle = UniqueHandle<HMODULE, handle_release::Module>;
using KeyHandle = UniqueHandle<HKEY, handle_release::Key>;

// A device context borrowed from a window for the length of a scope.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDc() {
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// The device context of a whole window, frame included, for the length of a scope.
class WholeWindowDc {
 public:
  explicit WholeWindowDc(HWND window) : window_(window), dc_(GetWindowDC(window)) {}
  ~WholeWindowDc() {
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
  }
  WholeWindowDc(const WholeWindowDc&) = delete;
  WholeWindowDc& operator=(const WholeWindowDc&) = delete;
  HDC get() const { return dc_; }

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

// A memory device context with one object selected into it for the length of a scope.
class MemoryDc {
 public:
  explicit MemoryDc(HDC compatible_with) : dc_(CreateCompatibleDC(compatible_with)) {}
  ~MemoryDc() {
    if (previous_ != nullptr) SelectObject(dc_, previous_);
    if (dc_ != nullptr) DeleteDC(dc_);
  }
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;
  HDC get() const { return dc_; }
  void Select(HGDIOBJ object) {
    HGDIOBJ old = SelectObject(dc_, object);
    if (previous_ == nullptr) previous_ = old;
  }

 private:
  HDC dc_;
  HGDIOBJ previous_ = nullptr;
};

}  // namespace vora
