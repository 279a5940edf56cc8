#pragma once
// The Firebird registration a scenario starts from, written to Wine's registry in the view the gate
// reads first (the 32-bit one). Both views are cleared before and after.
#include <windows.h>

#include <string_view>

namespace vora::e2e {

class ScenarioRegistry {
 public:
  ScenarioRegistry() { Clear(); }
  ~ScenarioRegistry() { Clear(); }
  ScenarioRegistry(const ScenarioRegistry&) = delete;
  ScenarioRegistry& operator=(const ScenarioRegistry&) = delete;

  // The Instances key with no values.
  void CreateInstancesKey();
  // "DefaultInstance" as a text value (REG_SZ), given as bytes.
  void SetDefaultInstance(std::string_view text);
  // "DefaultInstance" as a number (REG_DWORD).
  void SetDefaultInstanceNumber(DWORD number);

 private:
  static void Clear();
};

// Sets the DPI that Wine gives processes started from now on; restores the former setting when done.
class ScreenDpiSetting {
 public:
  explicit ScreenDpiSetting(DWORD dpi);
  ~ScreenDpiSetting();
  ScreenDpiSetting(const ScreenDpiSetting&) = delete;
  ScreenDpiSetting& operator=(const ScreenDpiSetting&) = delete;

 private:
  bool had_value_ = false;
  DWORD previous_ = 0;
};

}  // namespace vora::e2e
