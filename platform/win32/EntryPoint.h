#pragma once
// Functions looked up at run time rather than imported: a program that imports a function its
// system lacks is refused by the system's loader before it runs, so what not every supported system
// has (newer than Windows XP) is found this way, where it is needed.
#include <windows.h>

#include <type_traits>

namespace vora {

// The function `name` exported by `module`, as a pointer to its type F (a function type such as
// UINT WINAPI(HWND)), or nullptr when the module or the function is missing.
template <typename F>
F* EntryPoint(HMODULE module, const char* name) {
  static_assert(std::is_function_v<F>, "F is the function's type");
  if (module == nullptr) return nullptr;
  return reinterpret_cast<F*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace vora

// A function the system headers declare, named once: its declared type and its exported name.
#define VORA_ENTRY_POINT(module, function) ::vora::EntryPoint<decltype(::function)>(module, #function)
