/*
 * Attaches to the Firebird service manager and asks it for its version. SetActive leads to Attach,
 * which turns the Params lines into a parameter block and lets handle_ take the result;
 * FetchVersionInfo then queries through that same handle, so it must come after a successful
 * attach.
 */
#include "platform/firebird/TIBServerProperties.h"

#include "platform/firebird/DatabaseError.h"
#include "platform/firebird/ParameterBlock.h"
#include "platform/firebird/ServiceVersionAnswer.h"
#include "platform/text/SameName.h"

namespace vora {
namespace {

constexpr char kServiceName[] = "service_mgr";
// Has to fit an unsigned short, the type in which the query takes the buffer length.
constexpr unsigned short kAnswerBufferSize = 32000;

char ParameterItem(const std::string& name) {
  if (SameName(name, "user_name")) return fb::isc_spb_user_name;
  if (SameName(name, "password")) return fb::isc_spb_password;
  throw SettingsError("Unknown service parameter \"" + name + "\"");
}

}  // namespace

TIBServerProperties::TIBServerProperties() : calls_(FirebirdServiceCalls::Bind(ProcessClientLibrary())) {}

ParameterBlock TIBServerProperties::ServiceParameterBlock() const {
  ParameterBlock spb{fb::isc_spb_version, fb::isc_spb_current_version};
  for (const std::string& line : Params) {
    const auto equals = line.find('=');
    if (equals == std::string::npos) throw SettingsError("Service parameter without a value");
    // The name is not trimmed: "user_name =x" is refused, because the space stays part of the
    // name.
    const char item = ParameterItem(line.substr(0, equals));
    spb.Add(item, std::string_view(line).substr(equals + 1));
  }
  return spb;
}

void TIBServerProperties::SetActive(bool active) {
  if (active && !Active()) Attach();
  if (!active && Active()) handle_.Close();
}

void TIBServerProperties::Attach() {
  if (LoginPrompt) throw SettingsError("No login dialog is available: turn the login prompt off");
  // The block is built before the service is called, so a bad line in Params throws with no attach
  // tried.
  const ParameterBlock spb = ServiceParameterBlock();
  const auto spb_length = spb.size<unsigned short>();
  if (!calls_.HasServiceCalls()) throw FirebirdError("The client library offers no service calls");
  fb::StatusVector status{};
  // The length leaves out the terminating zero: 12 bytes of array, 11 characters of name.
  calls_.attach(status, static_cast<unsigned short>(sizeof kServiceName - 1), kServiceName, handle_.put(),
                spb_length, spb.data());
  handle_.CheckMade(status);
}

void TIBServerProperties::FetchVersionInfo() {
  if (!Active()) throw SettingsError("The service component is not attached");
  std::vector<char> answer(kAnswerBufferSize, '\0');
  fb::StatusVector status{};
  calls_.query(status, handle_.address(), nullptr, 0, nullptr,
               static_cast<unsigned short>(sizeof kVersionRequestItems), kVersionRequestItems,
               kAnswerBufferSize, answer.data());
  // Checked before parsing, so a failed query throws and version_info_ keeps its earlier contents.
  calls_.Check(status);
  version_info_ = ParseVersionAnswer(answer, calls_.vax_integer);
}

}  // namespace vora
