#pragma once
// The error of the dataset components: a failed database operation or a misuse of a dataset.
#include <stdexcept>
#include <string>

namespace vora {

class EDatabaseError : public std::runtime_error {
 public:
  explicit EDatabaseError(const std::string& message) : std::runtime_error(message) {}
};

// A change that could not be applied; nothing of that ApplyUpdates was committed.
class EUpdateError : public EDatabaseError {
 public:
  explicit EUpdateError(const std::string& message) : EDatabaseError(message) {}
};

}  // namespace vora
