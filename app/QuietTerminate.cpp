// Every event handler of the gate runs under a guard, so nothing should reach std::terminate. If
// something ever does, end at once: a Windows GUI program has no console for the runtime's verbose
// report, and leaving that report out keeps its name demangler out of the executable.
#include <cstdlib>

namespace __gnu_cxx {
[[noreturn]] void __verbose_terminate_handler() {
  std::abort();
}
}  // namespace __gnu_cxx
