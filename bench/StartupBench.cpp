// Time from process start to a visible window: the gate against a minimal Win32 window program
// built the same way, started alternately in the same run. Prints both and their ratio.
//
//   startup_bench [rounds]
//
// The gate is given a registered default Firebird instance (so its window stays open); the
// registration is removed again at the end.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/UniqueHandle.h"

namespace {

std::wstring WinePath(const char* unix_path) {
  std::wstring path = L"Z:";
  for (const char* c = unix_path; *c != '\0'; ++c)
    path.push_back(*c == '/' ? L'\\' : static_cast<wchar_t>(*c));
  return path;
}

struct Search {
  DWORD process_id;
  HWND found;
};

HWND VisibleWindowOf(DWORD process_id) {
  Search search{process_id, nullptr};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != s.process_id || !IsWindowVisible(window) || GetParent(window) != nullptr) return TRUE;
        s.found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Milliseconds from CreateProcess to the first visible top-level window; negative on failure.
double TimeToWindow(const std::wstring& exe) {
  std::wstring command_line = L"\"" + exe + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  LARGE_INTEGER begin;
  QueryPerformanceCounter(&begin);
  if (!CreateProcessW(exe.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &started)) {
    return -1;
  }
  const vora::KernelHandle process(started.hProcess);
  const vora::KernelHandle thread(started.hThread);
  HWND window = nullptr;
  LARGE_INTEGER end = begin;
  while (window == nullptr && WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT) {
    window = VisibleWindowOf(started.dwProcessId);
    QueryPerformanceCounter(&end);
    if (Seconds(begin, end) > 30) break;
    if (window == nullptr) Sleep(1);
  }
  if (window != nullptr) PostMessageW(window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.get(), 10000) != WAIT_OBJECT_0) TerminateProcess(process.get(), 1);
  return window != nullptr ? Seconds(begin, end) * 1000.0 : -1;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

class RegisteredInstance {
 public:
  RegisteredInstance() {
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Firebird Project\\Firebird Server\\Instances", 0, nullptr,
                    0, KEY_ALL_ACCESS | KEY_WOW64_32KEY, nullptr, &key, nullptr);
    const vora::KeyHandle owner(key);
    static const char kPath[] = "C:\\Firebird";
    RegSetValueExA(key, "DefaultInstance", 0, REG_SZ, reinterpret_cast<const BYTE*>(kPath), sizeof kPath);
  }
  ~RegisteredInstance() {
    HKEY software = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE", 0, KEY_ALL_ACCESS | KEY_WOW64_32KEY, &software) == 0) {
      const vora::KeyHandle owner(software);
      RegDeleteTreeW(software, L"Firebird Project");
    }
  }
  RegisteredInstance(const RegisteredInstance&) = delete;
  RegisteredInstance& operator=(const RegisteredInstance&) = delete;
};

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
  struct Program {
    const char* name;
    std::wstring exe;
    std::vector<double> times;
  };
  Program programs[] = {
      {"minimal Win32 window", WinePath(VORA_MINIMAL_WINDOW_EXE), {}},
      {"the same, gate's manifest", WinePath(VORA_MINIMAL_WINDOW_MANIFEST_EXE), {}},
      {"PreInstala.exe", WinePath(VORA_GATE_EXE), {}},
  };
  const RegisteredInstance instance;

  for (Program& program : programs) TimeToWindow(program.exe);  // warm the file cache and system processes
  for (int round = 0; round < rounds; ++round) {
    for (Program& program : programs) {
      const double time = TimeToWindow(program.exe);
      if (time < 0) {
        std::fprintf(stderr, "startup_bench: %s did not show its window\n", program.name);
        return 1;
      }
      program.times.push_back(time);
    }
  }
  std::printf("start to window shown, %d alternating rounds (x64 under Wine)\n", rounds);
  for (const Program& program : programs) {
    std::printf("  %-28s median %7.1f ms   min %7.1f ms\n", program.name, Median(program.times),
                *std::min_element(program.times.begin(), program.times.end()));
  }
  const double floor = Median(programs[0].times);
  const double gate = Median(programs[2].times);
  std::printf("  ratio gate / minimal window: %.2f (target at most 1.20)\n", gate / floor);
  std::printf("  ratio gate / minimal window with the same manifest: %.2f\n",
              gate / Median(programs[1].times));
  return 0;
}
