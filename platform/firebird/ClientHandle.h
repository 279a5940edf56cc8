#pragma once
// One owner for one handle of the client library (an attachment, a transaction, a statement, a
// BLOB, a service attachment), as UniqueHandle is for Windows handles: ended exactly once, on every
// path, by the call that ends its kind. `Calls` holds the bound entry points, `End` ends the handle
// with them, and Calls::Check turns a status with an error into an exception.
#include <utility>

#include "platform/firebird/FirebirdApi.h"
#include "platform/firebird/StatusReader.h"

namespace vora {

template <typename Calls, void (*End)(const Calls& calls, fb::StatusVector& status, fb::Handle* handle)>
class ClientHandle {
 public:
  explicit ClientHandle(const Calls& calls) : calls_(&calls) {}
  // An error of ending the handle here is dropped: call Close() where it must reach the caller.
  ~ClientHandle() {
    if (handle_ == fb::Handle{}) return;
    fb::StatusVector status{};
    End(*calls_, status, &handle_);
  }
  ClientHandle(ClientHandle&& other) noexcept
      : calls_(other.calls_), handle_(std::exchange(other.handle_, fb::Handle{})) {}
  ClientHandle& operator=(ClientHandle&&) = delete;
  ClientHandle(const ClientHandle&) = delete;
  ClientHandle& operator=(const ClientHandle&) = delete;

  const Calls& calls() const { return *calls_; }
  // The handle's place, for the calls that fill it in or act on it.
  fb::Handle* get() { return &handle_; }
  explicit operator bool() const { return handle_ != fb::Handle{}; }

  // Ends the handle now, when there is one; an error of that call is thrown, and the handle is
  // given up all the same.
  void Close() {
    if (handle_ == fb::Handle{}) return;
    fb::StatusVector status{};
    End(*calls_, status, &handle_);
    handle_ = fb::Handle{};
    calls_->Check(status);
  }
  // After the call that makes the handle: a failed call leaves no handle to end (and may have left a
  // value that is none), and its error is thrown.
  void CheckMade(const fb::StatusVector& status) {
    if (StatusReader::Failed(status)) Forget();
    calls_->Check(status);
  }
  // Gives the handle up without ending it: another call has ended it, or a failed call left a value
  // that is no handle.
  void Forget() { handle_ = fb::Handle{}; }

 private:
  const Calls* calls_;
  fb::Handle handle_{};
};

}  // namespace vora
