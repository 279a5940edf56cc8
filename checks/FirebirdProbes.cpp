/*
 * Attaches to a Firebird service manager to test a login or to read the server's version text.
 * Each probe fills a component of its own through Configure, activates it and releases it again.
 * The version rule runs on top of the version query and turns every exception into false.
 */
#include "checks/FirebirdProbes.h"

#include "checks/Preenchido.h"
#include "platform/firebird/TIBServerProperties.h"
#include "platform/text/BlankText.h"

namespace vora {
namespace {

void Configure(TIBServerProperties& service, const std::string& server, const std::string& user,
               const std::string& password) {
  service.ServerName = server;
  service.LoginPrompt = false;
  service.Params.push_back("user_name=" + user);
  service.Params.push_back("password=" + password);
}

}  // namespace

bool ValidaUsuarioFirebird(const std::string& server, const std::string& user, const std::string& password) {
  TIBServerProperties service;
  bool answer = true;
  try {
    Configure(service, server, user, password);
    service.SetActive(true);
  } catch (...) {
    answer = false;
  }
  // Stands outside the try, so an error of the detach reaches the caller instead of becoming
  // false.
  service.Release();
  return answer;
}

void VersaoServidorFirebird(const std::string& server, const std::string& user, const std::string& password,
                            std::string& version) {
  TIBServerProperties service;
  // Emptied first, so a failed call leaves no older version behind.
  version.clear();
  Configure(service, server, user, password);
  service.SetActive(true);
  try {
    service.FetchVersionInfo();
  } catch (...) {
    // The attachment is ended after a failed query or answer too; an error of that detach wins.
    service.Release();
    throw;
  }
  version = service.VersionInfo().ServerVersion;
  service.Release();
}

bool ValidaVersaoFirebird(const std::string& user, const std::string& password) noexcept {
  bool answer = true;
  try {
    std::string version;
    VersaoServidorFirebird(kLoopbackHostName, TrimBlanks(user), TrimBlanks(password), version);
    if (Preenchido(version) && version.find(kRequiredServerVersion) == std::string::npos) answer = false;
  } catch (...) {
    answer = false;
  }
  return answer;
}

}  // namespace vora
