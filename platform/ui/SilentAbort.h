#pragma once
// The silent abort: leaves a step after its message has been shown. No layer reports it.
#include <exception>

namespace vora {

class SilentAbort : public std::exception {
 public:
  const char* what() const noexcept override { return "Operation aborted"; }
};

}  // namespace vora
