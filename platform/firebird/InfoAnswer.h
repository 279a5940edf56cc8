#pragma once
// The one reader of the client library's information answers (service queries, statement info):
// item bytes, little-endian numbers and unsigned 2-byte lengths, each decoded by the library's
// isc_vax_integer. It never reads outside the answer it was given: a number or text that would run
// past the end raises InfoAnswerError.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/firebird/FirebirdApi.h"

namespace vora {

class InfoAnswer {
 public:
  InfoAnswer(std::span<const char> answer, fb::isc_vax_integer_t* vax_integer)
      : answer_(answer), vax_integer_(vax_integer) {}

  bool AtEnd() const { return position_ == answer_.size(); }
  // The next item byte.
  unsigned char Item();
  // A little-endian signed number of 0 to 8 bytes (the last byte carries the sign; none is 0).
  std::int64_t Integer(std::size_t length);
  // A 2-byte little-endian length: unsigned, 0 to 65535.
  std::uint16_t Length();
  // The next `length` bytes.
  std::string_view Bytes(std::size_t length);
  // A 2-byte length, then that many bytes.
  std::string_view Text() { return Bytes(Length()); }
  // A 2-byte length, then a reader over that many bytes (the clusters nested in an item).
  InfoAnswer Nested();

 private:
  void Need(std::size_t bytes, const char* what) const;

  std::span<const char> answer_;
  fb::isc_vax_integer_t* vax_integer_;
  std::size_t position_ = 0;
};

}  // namespace vora
