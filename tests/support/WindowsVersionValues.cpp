/*
 * Snapshots three registry values as raw type and bytes, lets a test replace or remove them, and
 * writes the snapshot back on destruction. One key handle, opened by the constructor, serves every
 * later step, so it is closed only after the restore.
 */
#include "tests/support/WindowsVersionValues.h"

#include <stdexcept>
#include <string>

namespace vora {

WindowsVersionValues::WindowsVersionValues() {
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", 0, nullptr, 0,
                      KEY_ALL_ACCESS | KEY_WOW64_32KEY, nullptr, &key_, nullptr) != ERROR_SUCCESS) {
    throw std::runtime_error("cannot open the Windows CurrentVersion key");
  }
  for (Saved& saved : saved_) {
    // The query overwrites size with the stored length, so it starts again at the full 512 bytes
    // for each value.
    DWORD size = sizeof saved.data;
    saved.present =
        RegQueryValueExA(key_, saved.name, nullptr, &saved.type, saved.data, &size) == ERROR_SUCCESS;
    saved.size = size;
  }
}

WindowsVersionValues::~WindowsVersionValues() {
  for (const Saved& saved : saved_) {
    if (saved.present) {
      RegSetValueExA(key_, saved.name, 0, saved.type, saved.data, saved.size);
    } else {
      RegDeleteValueA(key_, saved.name);
    }
  }
  RegCloseKey(key_);
}

void WindowsVersionValues::Set(const char* product_name, const char* current_version, const char* build_lab) {
  Put("ProductName", product_name);
  Put("CurrentVersion", current_version);
  Put("BuildLab", build_lab);
}

void WindowsVersionValues::Put(const char* name, const char* text) {
  if (text == nullptr) {
    RegDeleteValueA(key_, name);
    return;
  }
  const std::string data(text);
  // The size counts the terminating NUL: "6.1" is written as 4 bytes.
  if (RegSetValueExA(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                     static_cast<DWORD>(data.size() + 1)) != ERROR_SUCCESS) {
    throw std::runtime_error("cannot write a Windows version value");
  }
}

}  // namespace vora
