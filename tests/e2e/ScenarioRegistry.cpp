#include "tests/e2e/ScenarioRegistry.h"

#include <stdexcept>
#include <string>

#include "platform/UniqueHandle.h"

namespace vora::e2e {
namespace {

constexpr char kInstancesKey[] = "SOFTWARE\\Firebird Project\\Firebird Server\\Instances";

KeyHandle CreateInstances() {
  HKEY key = nullptr;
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

WindowsVersionValues::WindowsVersionValues() {
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", 0, nullptr, 0,
                      KEY_ALL_ACCESS | KEY_WOW64_32KEY, nullptr, &key_, nullptr) != ERROR_SUCCESS) {
    throw std::runtime_error("cannot open the Windows CurrentVersion key");
  }
  for (Saved& saved : saved_) {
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
  if (RegSetValueExA(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                     static_cast<DWORD>(data.size() + 1)) != ERROR_SUCCESS) {
    throw std::runtime_error("cannot write a Windows version value");
  }
}

ScreenDpiSetting::ScreenDpiSetting(DWORD dpi) {
  DWORD size = sizeof previous_;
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
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kDesktopKey, L"LogPixels");
  }
}

}  // namespace vora::e2e
