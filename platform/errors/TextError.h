#pragma once
// The base of the program's own errors: an exception that carries its text. std::runtime_error
// would do the same, but in this runtime it keeps the text in the old reference-counted string,
// whose code nothing else here needs (bench/run shows where the executables' bytes go).
#include <exception>
#include <string>
#include <utility>

namespace vora {

class TextError : public std::exception {
 public:
  explicit TextError(std::string text) : text_(std::move(text)) {}
  TextError(const TextError&) = default;
  TextError& operator=(const TextError&) = default;
  // Defined beside the runtime's throw helpers, which every program that uses this type thus links
  // (platform/errors/RuntimeThrowHelpers.cpp).
  ~TextError() override;
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  std::string text_;
};

}  // namespace vora
