#include "platform/firebird/TIBServerProperties.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "platform/firebird/FirebirdError.h"
#include "platform/firebird/ServiceVersionAnswer.h"

namespace vora {
namespace {

constexpr char kServiceName[] = "service_mgr";
constexpr unsigned short kAnswerBufferSize = 32000;
constexpr std::size_t kLongestParameterValue = 255;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

unsigned char ParameterItem(const std::string& name) {
  const std::string key = Lower(name);
  if (key == "user_name") return fb::kSpbUserName;
  if (key == "password") return fb::kSpbPassword;
  throw ServiceSettingsError("Unknown service parameter \"" + name + "\"");
}

}  // namespace

TIBServerProperties::TIBServerProperties() : calls_(FirebirdServiceCalls::Bind(ProcessClientLibrary())) {}

TIBServerProperties::~TIBServerProperties() {
  try {
    Detach();
  } catch (...) {
    // Release() is the path that reports a failing detach.
  }
}

std::string TIBServerProperties::ServiceParameterBlock() const {
  std::string spb{static_cast<char>(fb::kSpbVersion), static_cast<char>(fb::kSpbCurrentVersion)};
  for (const std::string& line : Params) {
    const auto equals = line.find('=');
    if (equals == std::string::npos) throw ServiceSettingsError("Service parameter without a value");
    const std::string value = line.substr(equals + 1);
    const unsigned char item = ParameterItem(line.substr(0, equals));
    if (value.size() > kLongestParameterValue)
      throw ServiceSettingsError("Service parameter value longer than 255 bytes");
    spb += static_cast<char>(item);
    spb += static_cast<char>(value.size());
    spb += value;
  }
  if (spb.size() > std::numeric_limits<unsigned short>::max())
    throw ServiceSettingsError("Service parameter block too long");
  return spb;
}

void TIBServerProperties::SetActive(bool active) {
  if (active && !Active()) Attach();
  if (!active && Active()) Detach();
}

void TIBServerProperties::Attach() {
  if (LoginPrompt) throw ServiceSettingsError("No login dialog is available: turn the login prompt off");
  const std::string spb = ServiceParameterBlock();
  if (!calls_.HasServiceCalls()) throw FirebirdError("The client library offers no service calls", 0);
  fb::StatusVector status{};
  calls_.attach(status.data(), static_cast<unsigned short>(sizeof kServiceName - 1), kServiceName, &handle_,
                static_cast<unsigned short>(spb.size()), spb.data());
  if (status[0] == 1 && status[1] != 0) {
    handle_ = 0;
    calls_.Check(status);
  }
}

void TIBServerProperties::Detach() {
  if (!Active()) return;
  fb::StatusVector status{};
  calls_.detach(status.data(), &handle_);
  handle_ = 0;
  calls_.Check(status);
}

void TIBServerProperties::FetchVersionInfo() {
  if (!Active()) throw ServiceSettingsError("The service component is not attached");
  std::vector<char> answer(kAnswerBufferSize, '\0');
  fb::StatusVector status{};
  calls_.query(status.data(), &handle_, nullptr, 0, nullptr,
               static_cast<unsigned short>(sizeof kVersionRequestItems), kVersionRequestItems,
               kAnswerBufferSize, answer.data());
  calls_.Check(status);
  version_info_ = ParseVersionAnswer(answer, calls_.vax_integer);
}

}  // namespace vora
