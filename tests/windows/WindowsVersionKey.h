#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "checks/ValidaVersaoWindows.h"

namespace vora {

// The rule reads the CurrentVersion key of the view a 32-bit program sees; a new prefix may hold
// its values in the 64-bit view only, so the test writes them and puts back what was there.
class WindowsVersionKey : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kWindowsVersionKey, 0, nullptr, 0,
                              KEY_ALL_ACCESS | KEY_WOW64_32KEY, nullptr, &key_, nullptr),
              ERROR_SUCCESS);
    for (Saved& s : saved_) {
      DWORD size = sizeof s.data;
      s.present = RegQueryValueExA(key_, s.name, nullptr, &s.type, s.data, &size) == ERROR_SUCCESS;
      s.size = size;
    }
  }
  void TearDown() override {
    for (const Saved& s : saved_) {
      if (s.present) {
        RegSetValueExA(key_, s.name, 0, s.type, s.data, s.size);
      } else {
        RegDeleteValueA(key_, s.name);
      }
    }
    RegCloseKey(key_);
  }
  // Sets a text value, or removes it when `text` is null.
  void Put(const char* name, const char* text) {
    if (text == nullptr) {
      RegDeleteValueA(key_, name);
    } else {
      RegSetValueExA(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                     static_cast<DWORD>(strlen(text) + 1));
    }
  }

 private:
  struct Saved {
    const char* name;
    bool present = false;
    DWORD type = 0;
    BYTE data[512] = {};
    DWORD size = 0;
  };
  HKEY key_ = nullptr;
  Saved saved_[3] = {{"ProductName"}, {"CurrentVersion"}, {"BuildLab"}};
};

}  // namespace vora
