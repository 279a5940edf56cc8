// The C++ runtime's throw helpers, which its containers and strings call when a size or an index is
// impossible. The runtime's own copies throw std::logic_error and its kin, whose text lives in the
// runtime's old reference-counted string: linking them brings that whole string class (and what it
// needs) into the executable, which nothing else here needs. These throw the same conditions with the
// same texts as the program's own error, TextError. Defining all of them keeps the runtime's file of
// helpers out of a static link (defining some would make the link fail, twice defined); where the
// runtime is a shared library, these take the place of its own.
//
// TextError's destructor is defined here too: every program that uses the program's errors links
// this file with it, the gate and every test program alike, so an impossible index throws the same
// type in the gate as in the tests, and a catch that passes its tests catches the same in the gate.
#include <cstdarg>
#include <cstddef>
#include <new>
#include <string>
#include <typeinfo>

#include "platform/errors/TextError.h"

namespace vora {
TextError::~TextError() = default;
}  // namespace vora

namespace std {

void __throw_bad_exception() {
  throw bad_exception();
}
void __throw_bad_alloc() {
  throw bad_alloc();
}
void __throw_bad_array_new_length() {
  throw bad_array_new_length();
}
void __throw_bad_cast() {
  throw bad_cast();
}
void __throw_bad_typeid() {
  throw bad_typeid();
}
void __throw_logic_error(const char* text) {
  throw vora::TextError(text);
}
void __throw_domain_error(const char* text) {
  throw vora::TextError(text);
}
void __throw_invalid_argument(const char* text) {
  throw vora::TextError(text);
}
void __throw_length_error(const char* text) {
  throw vora::TextError(text);
}
void __throw_out_of_range(const char* text) {
  throw vora::TextError(text);
}
void __throw_runtime_error(const char* text) {
  throw vora::TextError(text);
}
void __throw_range_error(const char* text) {
  throw vora::TextError(text);
}
void __throw_overflow_error(const char* text) {
  throw vora::TextError(text);
}
void __throw_underflow_error(const char* text) {
  throw vora::TextError(text);
}
// The runtime's formats hold only %s, %zu and %% (its own formatter knows no more); a format beyond
// those is kept as written. Formatted here rather than by the C library's printf, which would bring
// its whole implementation (floating point included) into the executable for this one text.
void __throw_out_of_range_fmt(const char* format, ...) {
  std::string text;
  va_list arguments;
  va_start(arguments, format);
  for (const char* at = format; *at != '\0'; ++at) {
    if (at[0] == '%' && at[1] == '%') {
      text += '%';
      ++at;
    } else if (at[0] == '%' && at[1] == 's') {
      text += va_arg(arguments, const char*);
      ++at;
    } else if (at[0] == '%' && at[1] == 'z' && at[2] == 'u') {
      text += std::to_string(va_arg(arguments, std::size_t));
      at += 2;
    } else {
      text += *at;
    }
  }
  va_end(arguments);
  throw vora::TextError(text);
}

}  // namespace std
