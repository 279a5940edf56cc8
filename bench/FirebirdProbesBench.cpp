// Cost of the Firebird probes against the real local server, next to a raw loop of the same client
// calls made directly through the same library (the floor), and the process memory over 1,000 login
// tests; and the steps of one Next check beside its floor of two raw attaches and one raw version
// query. Needs the running server and FIREBIRD naming the client folder; prints a table, not a verdict.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "checks/FirebirdProbes.h"
#include "checks/Preenchido.h"
#include "checks/ValidaVersaoWindows.h"
#include "platform/firebird/ClientLibrary.h"
#include "platform/firebird/FirebirdServiceCalls.h"
#include "platform/firebird/ParameterBlock.h"
#include "platform/firebird/ServiceVersionAnswer.h"
#include "tests/support/registry/MemoryRegistry.h"
#include "platform/text/BlankText.h"
#include "tests/support/SysdbaPassword.h"

namespace vora {
namespace {

using Clock = std::chrono::steady_clock;

// The raw client calls each probe makes, with no component around them.
class RawCalls {
 public:
  explicit RawCalls(const std::string& password)
      : calls_(FirebirdServiceCalls::Bind(ProcessClientLibrary())) {
    spb_.Add(fb::isc_spb_user_name, "SYSDBA");
    spb_.Add(fb::isc_spb_password, password);
  }

  void Login() {
    fb::Handle handle = Attach();
    Detach(handle);
  }

  void Version() {
    fb::Handle handle = Attach();
    std::vector<char> answer(32000, '\0');
    fb::StatusVector status{};
    calls_.query(status, &handle, nullptr, 0, nullptr, 3, kVersionRequestItems, 32000, answer.data());
    calls_.status_reader.Check(status);
    Detach(handle);
  }

 private:
  fb::Handle Attach() {
    fb::StatusVector status{};
    fb::Handle handle = 0;
    calls_.attach(status, 11, "service_mgr", &handle, spb_.size<unsigned short>(), spb_.data());
    calls_.status_reader.Check(status);
    return handle;
  }
  void Detach(fb::Handle& handle) {
    fb::StatusVector status{};
    calls_.detach(status, &handle);
    calls_.status_reader.Check(status);
  }

  FirebirdServiceCalls calls_;
  ParameterBlock spb_{fb::isc_spb_version, fb::isc_spb_current_version};
};

struct Timing {
  std::vector<double> ms;
  double Median() const {
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
  }
  double Mean() const {
    double sum = 0;
    for (double v : ms) sum += v;
    return sum / static_cast<double>(ms.size());
  }
};

double TimeOne(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Alternates the two call by call so drift of the server or the machine falls on both alike.
void Compare(const char* name, int rounds, const std::function<void()>& probe,
             const std::function<void()>& raw) {
  Timing probe_times, raw_times;
  for (int round = 0; round < rounds; ++round) {
    for (int i = 0; i < 10; ++i) {
      probe_times.ms.push_back(TimeOne(probe));
      raw_times.ms.push_back(TimeOne(raw));
    }
  }
  // Each probe call against the raw call right after it: the steadiest of the three ratios here.
  Timing pair_ratios;
  for (std::size_t i = 0; i < probe_times.ms.size(); ++i)
    pair_ratios.ms.push_back(probe_times.ms[i] / raw_times.ms[i]);
  std::printf("%-22s %6zu %10.3f %10.3f %10.3f %10.3f %9.3f %9.3f %9.3f\n", name, probe_times.ms.size(),
              probe_times.Median(), raw_times.Median(), probe_times.Mean(), raw_times.Mean(),
              probe_times.Median() / raw_times.Median(), probe_times.Mean() / raw_times.Mean(),
              pair_ratios.Median());
}

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

// The two probes as timed: each throws where its answer is not the one this server must give.
void LoginTest(const std::string& password) {
  if (!ValidaUsuarioFirebird(kLoopbackHostName, "SYSDBA", password))
    throw std::runtime_error("login refused");
}
void VersionRule(const std::string& password) {
  // The server is 3.0, so the rule answers false; what is timed is the fetch it makes.
  if (ValidaVersaoFirebird("SYSDBA", password)) throw std::runtime_error("rule accepted a 3.0 server");
}

// The library load, the first connection and the server's caches.
void WarmUp(RawCalls& raw, const std::string& password) {
  for (int i = 0; i < 20; ++i) {
    LoginTest(password);
    raw.Login();
    VersionRule(password);
    raw.Version();
  }
}

// Rounds of ten calls each: VORA_BENCH_ROUNDS, else 30.
int Rounds() {
  return std::getenv("VORA_BENCH_ROUNDS") ? std::atoi(std::getenv("VORA_BENCH_ROUNDS")) : 30;
}

void PrintTableHeader() {
  std::printf("%-22s %6s %10s %10s %10s %10s %9s %9s %9s\n", "operation", "calls", "median ms", "floor med",
              "mean ms", "floor mean", "r.median", "r.mean", "r.pairs");
}

void CompareProbes(RawCalls& raw, const std::string& password, int rounds) {
  const auto login = [&] { LoginTest(password); };
  const auto rule = [&] { VersionRule(password); };
  Compare("ValidaUsuarioFirebird", rounds, login, [&] { raw.Login(); });
  Compare("ValidaVersaoFirebird", rounds, rule, [&] { raw.Version(); });
}

// The Windows version values of a Windows 7 SP1, which the Windows rule accepts.
void HoldWindows7Sp1(MemoryRegistry& registry) {
  for (const auto& [name, text] :
       {std::pair<const char*, const char*>{"ProductName", "Windows 7 Professional"},
        {"CurrentVersion", "6.1"},
        {"BuildLab", "7601.win7sp1_rtm.101119-1850"}}) {
    registry.SetText(MemoryRegistry::View::k32, kWindowsVersionKey, name, text);
  }
}

// One Next check that passes every step, without its window: the two boxes' texts tested, trimmed for
// the login test and again for the version rule, the Windows rule on a registry holding a Windows 7
// SP1. Against this 3.0 server the version rule answers false after the same fetch and search an
// accepted version costs. Its floor: the client calls the check cannot do without, a raw login and a
// raw version query, each with its own attach.
void CompareNextCheck(RawCalls& raw, const std::string& password, int rounds) {
  MemoryRegistry windows;
  HoldWindows7Sp1(windows);
  const std::string typed_user = "sysdba";
  const std::string typed_password = " " + password + " ";
  const auto next_check = [&] {
    if (!Preenchido(typed_user) || !Preenchido(typed_password)) throw std::runtime_error("blank field");
    if (!ValidaUsuarioFirebird(kLoopbackHostName, TrimBlanks(typed_user), TrimBlanks(typed_password)))
      throw std::runtime_error("login refused");
    ValidaVersaoFirebird(TrimBlanks(typed_user), TrimBlanks(typed_password));
    if (!ValidaVersaoWindows(windows)) throw std::runtime_error("Windows 7 SP1 refused");
  };
  Compare("Next check steps", rounds, next_check, [&] {
    raw.Login();
    raw.Version();
  });
}

// One batch of 1,000 calls, with the process memory before and after it.
void MemoryBatch(const char* what, int batch, const std::function<void()>& work) {
  const long before = ResidentKilobytes();
  const double total_ms = TimeOne([&] {
    for (int i = 0; i < 1000; ++i) work();
  });
  const long after = ResidentKilobytes();
  std::printf("memory over 1000 %-12s (batch %d): %ld kB before, %ld kB after, growth %ld kB (%.1f s)\n",
              what, batch, before, after, after - before, total_ms / 1000.0);
}

// Batches of 1,000 login tests, then of the raw calls alone: growth that goes on batch after batch
// would be a leak; growth the raw loop shows too belongs to the client library.
void MemoryOverBatches(RawCalls& raw, const std::string& password) {
  for (int batch = 1; batch <= 3; ++batch) MemoryBatch("login tests", batch, [&] { LoginTest(password); });
  for (int batch = 1; batch <= 2; ++batch) MemoryBatch("raw logins", batch, [&] { raw.Login(); });
}

int Run() {
  if (std::getenv("FIREBIRD") == nullptr) {
    std::fprintf(stderr, "FIREBIRD must name the client folder (Providers = Remote, Loopback)\n");
    return 2;
  }
  const std::string password = test::SysdbaPassword();
  RawCalls raw(password);
  WarmUp(raw, password);
  const int rounds = Rounds();
  PrintTableHeader();
  CompareProbes(raw, password, rounds);
  CompareNextCheck(raw, password, rounds);
  MemoryOverBatches(raw, password);
  return 0;
}

}  // namespace
}  // namespace vora

int main() {
  try {
    return vora::Run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "benchmark failed: %s\n", error.what());
    return 1;
  }
}
