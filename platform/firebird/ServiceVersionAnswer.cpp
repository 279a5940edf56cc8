#include "platform/firebird/ServiceVersionAnswer.h"

#include <cstdint>
#include <string>

#include "platform/firebird/FirebirdError.h"

namespace vora {
namespace {

class AnswerCursor {
 public:
  AnswerCursor(std::span<const char> answer, fb::VaxIntegerFn* vax_integer)
      : answer_(answer), vax_integer_(vax_integer) {}

  unsigned char Item() {
    Need(1, "item");
    return static_cast<unsigned char>(answer_[position_++]);
  }

  std::int32_t Integer() {
    Need(4, "number");
    const std::int32_t value = vax_integer_(answer_.data() + position_, 4);
    position_ += 4;
    return value;
  }

  std::string Text() {
    Need(2, "text length");
    // The length is unsigned; vax_integer sign-extends its last byte.
    const auto length = static_cast<std::uint16_t>(vax_integer_(answer_.data() + position_, 2));
    position_ += 2;
    Need(length, "text");
    std::string text(answer_.data() + position_, length);
    position_ += length;
    return text;
  }

 private:
  void Need(std::size_t bytes, const char* what) const {
    if (answer_.size() - position_ < bytes)
      throw ServiceAnswerError(std::string("The service answer ends inside a ") + what);
  }

  std::span<const char> answer_;
  fb::VaxIntegerFn* vax_integer_;
  std::size_t position_ = 0;
};

}  // namespace

TVersionInfo ParseVersionAnswer(std::span<const char> answer, fb::VaxIntegerFn* vax_integer) {
  TVersionInfo info;
  AnswerCursor cursor(answer, vax_integer);
  for (int cluster = 0; cluster < 3; ++cluster) {
    switch (const unsigned char item = cursor.Item()) {
      case fb::kInfoSvcVersion:
        info.ServiceVersion = cursor.Integer();
        break;
      case fb::kInfoSvcServerVersion:
        info.ServerVersion = cursor.Text();
        break;
      case fb::kInfoSvcImplementation:
        info.ServerImplementation = cursor.Text();
        break;
      default:
        throw ServiceAnswerError("Unexpected item " + std::to_string(item) + " in the service answer");
    }
  }
  return info;
}

}  // namespace vora
