// Time from process start to a visible window, and to that window drawn and waiting for input: the
// gate against a minimal Win32 window program built the same way, started alternately in the same
// run. Prints both and their ratios.
//
//   startup_bench [rounds [label=path ...]]
//
// Each label=path (a Unix path) is one more program timed in the same rounds, with its ratio to the
// gate: an earlier build of the gate, for instance.
//
// The gate is given a registered default Firebird instance (so its window stays open); the
// registration is removed again at the end.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/UniqueHandle.h"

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
        // A window of no size (the application's own, which carries the title on the taskbar) is
        // not what the user sees.
        RECT rect{};
        GetWindowRect(window, &rect);
        if (IsRectEmpty(&rect)) return TRUE;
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

struct StartTimes {
  double shown = -1;  // ms from CreateProcess to the first visible top-level window; negative on failure
  double ready = -1;  // ms until the program has drawn that window and waits for input
};

StartTimes TimeStart(const std::wstring& exe) {
  std::wstring command_line = L"\"" + exe + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  LARGE_INTEGER begin;
  QueryPerformanceCounter(&begin);
  if (!CreateProcessW(exe.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &started)) {
    return {};
  }
  const vora::KernelHandle process(started.hProcess);
  const vora::KernelHandle thread(started.hThread);
  HWND window = nullptr;
  LARGE_INTEGER shown = begin;
  while (window == nullptr && WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT) {
    window = VisibleWindowOf(started.dwProcessId);
    QueryPerformanceCounter(&shown);
    if (Seconds(begin, shown) > 30) break;
    if (window == nullptr) Sleep(1);
  }
  StartTimes times;
  if (window != nullptr) {
    WaitForInputIdle(process.get(), 10000);
    LARGE_INTEGER ready;
    QueryPerformanceCounter(&ready);
    times = {Seconds(begin, shown) * 1000.0, Seconds(begin, ready) * 1000.0};
    PostMessageW(window, WM_CLOSE, 0, 0);
  }
  if (WaitForSingleObject(process.get(), 10000) != WAIT_OBJECT_0) TerminateProcess(process.get(), 1);
  // Let the window system finish tearing this one down, so that it does not slow the next start.
  Sleep(150);
  return times;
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

// One program timed: its name in the table, its executable (a Windows path) and its times.
struct Program {
  const char* name;
  std::wstring exe;
  std::vector<double> shown;
  std::vector<double> ready;
};

// The two floors, the gate, then each label=path of the command line; none, having said why, when an
// argument is not label=path.
std::optional<std::vector<Program>> ProgramsToTime(int argc, char** argv) {
  std::vector<Program> programs{
      {"minimal Win32 window", WinePath(VORA_MINIMAL_WINDOW_EXE), {}, {}},
      {"the same, gate's manifest", WinePath(VORA_MINIMAL_WINDOW_MANIFEST_EXE), {}, {}},
      {"PreInstala.exe", WinePath(VORA_GATE_EXE), {}, {}},
  };
  for (int argument = 2; argument < argc; ++argument) {
    char* separator = std::strchr(argv[argument], '=');
    if (separator == nullptr) {
      std::fprintf(stderr, "startup_bench: %s is not label=path\n", argv[argument]);
      return std::nullopt;
    }
    *separator = '\0';
    programs.push_back({argv[argument], WinePath(separator + 1), {}, {}});
  }
  return programs;
}

// Starts every program once a round, in turn; false, having said which, when one shows no window.
bool TimeInRounds(std::vector<Program>& programs, int rounds) {
  for (Program& program : programs) TimeStart(program.exe);  // warm the file cache and system processes
  for (int round = 0; round < rounds; ++round) {
    for (Program& program : programs) {
      const StartTimes times = TimeStart(program.exe);
      if (times.shown < 0) {
        std::fprintf(stderr, "startup_bench: %s did not show its window\n", program.name);
        return false;
      }
      program.shown.push_back(times.shown);
      program.ready.push_back(times.ready);
    }
  }
  return true;
}

// One table: each program's median and best, and the gate's ratio to each of the others.
void Report(const std::vector<Program>& programs, const char* title, std::vector<double> Program::*times,
            const char* target) {
  std::printf("%s\n", title);
  for (const Program& program : programs) {
    const std::vector<double>& values = program.*times;
    std::printf("  %-28s median %7.1f ms   min %7.1f ms\n", program.name, Median(values),
                *std::min_element(values.begin(), values.end()));
  }
  const double gate = Median(programs[2].*times);
  std::printf("  ratio gate / minimal window: %.2f%s\n", gate / Median(programs[0].*times), target);
  std::printf("  ratio gate / minimal window with the same manifest: %.2f\n",
              gate / Median(programs[1].*times));
  for (std::size_t other = 3; other < programs.size(); ++other)
    std::printf("  ratio gate / %s: %.2f\n", programs[other].name, gate / Median(programs[other].*times));
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
  std::optional<std::vector<Program>> programs = ProgramsToTime(argc, argv);
  if (!programs) return 2;
  const RegisteredInstance instance;
  if (!TimeInRounds(*programs, rounds)) return 1;
  std::printf("%d alternating rounds (x64 under Wine)\n", rounds);
  Report(*programs, "start to window shown", &Program::shown, " (target at most 1.20)");
  Report(*programs, "start to window drawn and waiting for input", &Program::ready, "");
  return 0;
}
