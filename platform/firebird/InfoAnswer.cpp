#include "platform/firebird/InfoAnswer.h"

#include <string>

#include "platform/firebird/DatabaseError.h"

namespace vora {

void InfoAnswer::Need(std::size_t bytes, const char* what) const {
  if (answer_.size() - position_ < bytes)
    throw InfoAnswerError(std::string("The information answer ends inside a ") + what);
}

unsigned char InfoAnswer::Item() {
  Need(1, "item");
  return static_cast<unsigned char>(answer_[position_++]);
}

std::int64_t InfoAnswer::Integer(std::size_t length) {
  if (length > 8) throw InfoAnswerError("A number of " + std::to_string(length) + " bytes");
  if (length == 0) return 0;
  Need(length, "number");
  const char* bytes = answer_.data() + position_;
  position_ += length;
  // isc_vax_integer reads at most four bytes; a longer number is its low four bytes (unsigned) and
  // the rest above them.
  if (length <= 4) return vax_integer_(bytes, static_cast<short>(length));
  const auto low = static_cast<std::uint32_t>(vax_integer_(bytes, 4));
  const auto high = static_cast<std::uint64_t>(
      static_cast<std::int64_t>(vax_integer_(bytes + 4, static_cast<short>(length - 4))));
  return static_cast<std::int64_t>((high << 32) | low);
}

std::uint16_t InfoAnswer::Length() {
  // vax_integer sign-extends the last byte; a length is unsigned.
  return static_cast<std::uint16_t>(Integer(2));
}

std::string_view InfoAnswer::Bytes(std::size_t length) {
  Need(length, "text");
  const std::string_view bytes(answer_.data() + position_, length);
  position_ += length;
  return bytes;
}

InfoAnswer InfoAnswer::Nested() {
  const std::string_view bytes = Bytes(Length());
  return InfoAnswer(std::span<const char>(bytes.data(), bytes.size()), vax_integer_);
}

}  // namespace vora
