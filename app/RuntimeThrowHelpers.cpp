// The C++ runtime's throw helpers, which its containers and strings call when a size or an index is
// impossible. The runtime's own copies throw std::logic_error and its kin, whose text lives in the
// runtime's old reference-counted string: linking them brings that whole string class (and what it
// needs) into the executable, about 45 KB of the 32-bit gate. These throw the same conditions with the
// same texts as errors that keep their text in an ordinary string. Defining all of them keeps the
// runtime's file of helpers out of the link (defining some would make the link fail, twice defined).
// Nothing in the gate catches these kinds by type: they reach the error report like any error.
#include <cstdarg>
#include <cstdio>
#include <new>
#include <typeinfo>

#include "platform/TextError.h"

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
void __throw_out_of_range_fmt(const char* format, ...) {
  char text[256];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  throw vora::TextError(text);
}

}  // namespace std
