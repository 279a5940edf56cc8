#pragma once
// Test support: the registry values of the Windows version rule, set for a test and put back after.
#include <windows.h>

namespace vora {

// The values of the Windows version rule (ProductName, CurrentVersion, BuildLab) in the view the gate
// reads (the 32-bit one; a new prefix may hold them in the 64-bit view only). What was there is put
// back when done.
class WindowsVersionValues {
 public:
  WindowsVersionValues();
  ~WindowsVersionValues();
  WindowsVersionValues(const WindowsVersionValues&) = delete;
  WindowsVersionValues& operator=(const WindowsVersionValues&) = delete;

  // Text values; a null one is removed.
  void Set(const char* product_name, const char* current_version, const char* build_lab);

 private:
  struct Saved {
    const char* name;
    bool present = false;
    DWORD type = 0;
    BYTE data[512] = {};
    DWORD size = 0;
  };
  void Put(const char* name, const char* text);

  HKEY key_ = nullptr;
  Saved saved_[3] = {{"ProductName"}, {"CurrentVersion"}, {"BuildLab"}};
};

}  // namespace vora
