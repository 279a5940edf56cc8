#pragma once
// What the scenarios of the Next check share: a gate that waits for credentials (a default Firebird
// instance registered), the stand-in installer beside it, a client library of the scenario's choice
// beside it, the Windows version values, and the checks of the plain message box.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/GateProcess.h"
#include "tests/e2e/ScenarioFolder.h"
#include "tests/e2e/ScenarioRegistry.h"
#include "tests/support/WindowsVersionValues.h"

namespace vora::e2e {

// The caption of every message box: the title taken from "PreInstala.exe".
inline constexpr wchar_t kTitle[] = L"Preinstala";
inline constexpr wchar_t kBlankFieldsMessage[] = L"Existem campos não preenchidos. Verifique.";
inline constexpr wchar_t kInvalidUserMessage[] = L"Usuário inválido!";
inline constexpr wchar_t kServerVersionMessage[] =
    L"Versão atual do firebird difere da versão 2.0.3, exigida pelo VOra. O processo será finalizado.";
inline constexpr wchar_t kWindowsVersionMessage[] =
    L"A versão do windows instalada não é compativel com o VORA! A versão minima é Windows 7 SP1!";

// The version text the client-library double gives for a server of the required version.
inline constexpr char kServerVersion203[] = "WI-V2.0.3.12981 Firebird 2.0";

// Sets a variable in the driver's environment, which the gates it starts inherit; puts back the
// former value when done.
class ScopedEnvironment {
 public:
  ScopedEnvironment(std::wstring name, const std::wstring& value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::wstring name_;
  bool had_value_ = false;
  std::wstring previous_;
};

// The client library beside the gate: none, the bridge to the real server, the double, or a copy of
// the double cut short after its headers (a damaged file that no system can load).
enum class ClientLibraryBeside { kNone, kBridgeToRealServer, kDouble, kDamagedDouble };

// The pre-check window's controls, found from outside.
struct GateWindow {
  HWND window = nullptr;
  HWND next = nullptr;
  HWND cancel = nullptr;
  HWND user = nullptr;
  HWND password = nullptr;
};

std::wstring CurrentScenarioName();

class NextCheckScenario : public ::testing::Test {
 protected:
  NextCheckScenario();
  ~NextCheckScenario() override;

  // The gate with the chosen client library beside it, started from a different current folder.
  // With the double, its record goes to the scenario folder.
  GateProcess StartGate(ClientLibraryBeside library);
  // The same gate and library placed, not started; the gate's full path.
  std::wstring PlaceGateWith(ClientLibraryBeside library);
  // Sets a variable for the gates started from now on in this scenario.
  void SetGateEnvironment(const std::wstring& name, const std::wstring& value);
  // The double answers version queries with this text.
  void SetDoubleServerVersion(const char* version);

  // The window once shown, with the focus on "Avançar  >".
  static GateWindow WaitForWindow(GateProcess& gate);
  // Replaces the text of an edit box by typing `text`, and waits until the box holds it.
  static void Retype(HWND edit, const std::wstring& text);

  // Waits for the gate's message box, checks that it is the plain one (`text`, the title as caption,
  // a single "OK" button, no icon), presses `key` (Enter or Escape) and waits until it has closed.
  static void ExpectPlainMessageClosedBy(GateProcess& gate, const std::wstring& text, UINT key);
  // After a message that leaves the window open: the gate still runs and shows no other box.
  static void ExpectWindowStays(GateProcess& gate, const GateWindow& window);
  // The gate ends with exit code 0 without showing another message box.
  static void ExpectEndsWithoutFurtherMessage(GateProcess& gate);

  void ExpectInstallerNotRun() const;
  void ExpectInstallerRan() const;

  ScenarioRegistry registry_;
  WindowsVersionValues windows_;
  ScenarioFolder folder_{CurrentScenarioName()};

 private:
  std::vector<std::unique_ptr<ScopedEnvironment>> environment_;
};

// How a scenario fills the boxes: typed key by key, or pasted (for characters no key gives).
enum class Entry { kTyped, kPasted };

// Windows 7 SP1, and the client-library double beside the gate answering as a 2.0.3 server: the Next
// check gets past its server steps unless the scenario changes these first. The double records every
// call and every attach's parameter block.
class NextCheckOnWindows7WithDouble : public NextCheckScenario {
 protected:
  NextCheckOnWindows7WithDouble();

  // Starts the gate, waits for its window, puts `password` (and `user`, when given) into the boxes
  // and clicks "Avançar  >". Use inside ASSERT_NO_FATAL_FAILURE.
  void StartEnterAndClickNext(const std::wstring& password, const wchar_t* user = nullptr,
                              Entry entry = Entry::kTyped);

  GateProcess& Gate() { return *gate_; }
  const GateWindow& Window() const { return window_; }

 private:
  std::optional<GateProcess> gate_;  // ended, if still running, before the scenario folder goes
  GateWindow window_;
};

}  // namespace vora::e2e
