#pragma once
// The server-properties service component: settings, attach/detach through Active, and the version
// fetch, over the client library's service calls.
#include <string>
#include <vector>

#include "platform/firebird/FirebirdServiceCalls.h"
#include "platform/firebird/ParameterBlock.h"
#include "platform/firebird/TVersionInfo.h"

namespace vora {

enum class TProtocol { Local };  // the local connection to this machine's server

class TIBServerProperties {
 public:
  // Loads the process's client library when it is not loaded yet and binds its entry points;
  // throws ClientLibraryMissing when either fails.
  TIBServerProperties();
  TIBServerProperties(const TIBServerProperties&) = delete;
  TIBServerProperties& operator=(const TIBServerProperties&) = delete;

  // Recorded with the settings; a local connection does not name the server.
  std::string ServerName;
  TProtocol Protocol = TProtocol::Local;
  // There is no login dialog here: the component attaches only with the prompt off.
  bool LoginPrompt = true;
  // "name=value" lines; the value is everything after the first "=". Known names: user_name, password.
  std::vector<std::string> Params;

  bool Active() const { return static_cast<bool>(handle_); }
  // true attaches (nothing when attached), false detaches (nothing when not attached). A failed
  // attach or detach leaves the component not attached and throws.
  void SetActive(bool active);

  // Queries the version items into a zero-filled 32000-byte answer and reads it; needs an attachment.
  void FetchVersionInfo();
  const TVersionInfo& VersionInfo() const { return version_info_; }

  // Detaches when attached; the error of that detach passes to the caller.
  void Release() { SetActive(false); }

 private:
  // The attach's service parameter block built from Params; throws SettingsError.
  ParameterBlock ServiceParameterBlock() const;
  void Attach();

  FirebirdServiceCalls calls_;
  // Detaches when still attached as the component goes; an error of that detach is dropped there,
  // so call Release() where it must reach the caller.
  ServiceHandle handle_{calls_};
  TVersionInfo version_info_;
};

}  // namespace vora
