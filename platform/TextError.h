#pragma once
// The base of the program's own errors: an exception that carries its text. std::runtime_error
// would do the same, but in this runtime it keeps the text in the old reference-counted string,
// whose code (30 KB of the 32-bit executable) nothing else here needs.
#include <exception>
#include <string>
#include <utility>

namespace vora {

class TextError : public std::exception {
 public:
  explicit TextError(std::string text) : text_(std::move(text)) {}
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  std::string text_;
};

}  // namespace vora
