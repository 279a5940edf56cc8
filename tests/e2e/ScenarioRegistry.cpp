/*
 * Puts the Firebird registration and the screen DPI a scenario needs into the registry and takes
 * them out again afterwards. The setters share one helper that opens or creates the Instances key
 * in the 32-bit view, and a failed write throws. Clearing covers both views and ignores failures,
 * as there may be nothing to delete.
 */
#include "tests/e2e/ScenarioRegistry.h"

#include <stdexcept>
#include <string>

#include "platform/win32/UniqueHandle.h"

namespace vora::e2e {
namespace {

constexpr char kInstancesKey[] = "SOFTWARE\\Firebird Project\\Firebird Server\\Instances";

KeyHandle CreateInstances() {
  HKEY key = nullptr;
  // Opens the key when it already exists and keeps its values, so the setters may follow one
  // another in any order.
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kInstancesKey, 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_32KEY,
                      nullptr, &key, nullptr) != ERROR_SUCCESS) {
    throw std::runtime_error("cannot create the Firebird Instances key");
  }
  return KeyHandle(key);
}

constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";

}  // namespace

void ScenarioRegistry::Clear() {
  for (const REGSAM view : {KEY_WOW64_32KEY, KEY_WOW64_64KEY}) {
    HKEY software = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE", 0, KEY_ALL_ACCESS | view, &software) != ERROR_SUCCESS)
      continue;
    const KeyHandle owner(software);
    RegDeleteTreeW(software, L"Firebird Project");
  }
}

void ScenarioRegistry::CreateInstancesKey() {
  CreateInstances();
}

void ScenarioRegistry::SetDefaultInstance(std::string_view text) {
  const KeyHandle key = CreateInstances();
  // The view need not end in a null; the copy does, and the + 1 below stores it, so
  // "DefaultInstance" takes 16 bytes.
  const std::string data(text);
  if (RegSetValueExA(key.get(), "DefaultInstance", 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                     static_cast<DWORD>(data.size() + 1)) != ERROR_SUCCESS) {
    throw std::runtime_error("cannot write DefaultInstance");
  }
}

void ScenarioRegistry::SetDefaultInstanceNumber(DWORD number) {
  const KeyHandle key = CreateInstances();
  if (RegSetValueExA(key.get(), "DefaultInstance", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                     sizeof number) != ERROR_SUCCESS) {
    throw std::runtime_error("cannot write DefaultInstance");
  }
}

ScreenDpiSetting::ScreenDpiSetting(DWORD dpi) {
  DWORD size = sizeof previous_;
  // A missing value, or one that is not a DWORD, counts as none and is deleted at the end.
  had_value_ = RegGetValueW(HKEY_CURRENT_USER, kDesktopKey, L"LogPixels", RRF_RT_REG_DWORD, nullptr,
                            &previous_, &size) == ERROR_SUCCESS;
  if (RegSetKeyValueW(HKEY_CURRENT_USER, kDesktopKey, L"LogPixels", REG_DWORD, &dpi, sizeof dpi) !=
      ERROR_SUCCESS) {
    throw std::runtime_error("cannot set LogPixels");
  }
}

ScreenDpiSetting::~ScreenDpiSetting() {
  if (had_value_) {
    RegSetKeyValueW(HKEY_CURRENT_USER, kDesktopKey, L"LogPixels", REG_DWORD, &previous_, sizeof previous_);
  } else {
    // There was no value before, so writing 0 would not bring that state back.
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kDesktopKey, L"LogPixels");
  }
}

}  // namespace vora::e2e
