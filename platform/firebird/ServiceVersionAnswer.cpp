/*
 * Decodes the service's version answer into a TVersionInfo, one cluster per pass, letting
 * InfoAnswer check the bounds.
 */
#include "platform/firebird/ServiceVersionAnswer.h"

#include <string>

#include "platform/firebird/DatabaseError.h"
#include "platform/firebird/InfoAnswer.h"

namespace vora {

TVersionInfo ParseVersionAnswer(std::span<const char> answer, fb::isc_vax_integer_t* vax_integer) {
  TVersionInfo info;
  InfoAnswer reader(answer, vax_integer);
  // The clusters are accepted in any order, and bytes after the third are left unread.
  for (int cluster = 0; cluster < 3; ++cluster) {
    switch (const unsigned char item = reader.Item()) {
      case fb::isc_info_svc_version:
        // The number is four bytes with no length before it, unlike the two texts.
        info.ServiceVersion = static_cast<std::int32_t>(reader.Integer(4));
        break;
      case fb::isc_info_svc_server_version:
        info.ServerVersion = reader.Text();
        break;
      case fb::isc_info_svc_implementation:
        info.ServerImplementation = reader.Text();
        break;
      default:
        throw InfoAnswerError("Unexpected item " + std::to_string(item) + " in the service answer");
    }
  }
  return info;
}

}  // namespace vora
