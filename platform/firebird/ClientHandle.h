#pragma once
// One owner for one handle of the client library (an attachment, a transaction, a statement, a
// BLOB, a service attachment), as UniqueHandle is for Windows handles and in its words: get() the
// handle, put() the place a making call fills in, release() to give it up, reset() to end it. It is
// ended exactly once, on every path, by the call that ends its kind. `Calls` holds the bound entry
// points, `End` ends the handle with them, and Calls::Check turns a status with an error into an
// exception.
#include <utility>

#include "platform/firebird/FirebirdApi.h"
#include "platform/firebird/StatusReader.h"

namespace vora {

template <typename Calls, void (*End)(const Calls& calls, fb::StatusVector& status, fb::Handle* handle)>
class ClientHandle {
 public:
  // A call of the client library that acts on a handle in its place, the way End does.
  using HandleCall = void (*)(const Calls& calls, fb::StatusVector& status, fb::Handle* handle);

  explicit ClientHandle(const Calls& calls) : calls_(&calls) {}
  ~ClientHandle() { reset(); }
  ClientHandle(ClientHandle&& other) noexcept
      : calls_(other.calls_), handle_(std::exchange(other.handle_, fb::Handle{})) {}
  ClientHandle& operator=(ClientHandle&&) = delete;
  ClientHandle(const ClientHandle&) = delete;
  ClientHandle& operator=(const ClientHandle&) = delete;

  const Calls& calls() const { return *calls_; }
  fb::Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != fb::Handle{}; }
  // The handle's place: the client library's calls act on a handle there (and those that end it
  // clear it).
  fb::Handle* address() { return &handle_; }
  // Ends the handle held, then gives its place to the call that makes a new one; CheckMade follows.
  fb::Handle* put() {
    reset();
    return &handle_;
  }
  // Gives the handle up without ending it.
  [[nodiscard]] fb::Handle release() { return std::exchange(handle_, fb::Handle{}); }
  // Ends the handle held, if any; an error of that call is dropped (Close reports it).
  void reset() {
    fb::StatusVector status{};
    EndHeld(status);
  }

  // The only check after the call that makes the handle: a failed call leaves no handle to end (and
  // may have left a value that is none), and its error is thrown.
  void CheckMade(const fb::StatusVector& status) {
    if (StatusReader::Failed(status)) static_cast<void>(release());
    calls_->Check(status);
  }
  // Ends the handle now, when there is one, and throws that call's error; the handle is given up
  // all the same.
  void Close() {
    fb::StatusVector status{};
    EndHeld(status);
    calls_->Check(status);
  }
  // Ends the handle by another call than its kind's (a drop, a commit, a BLOB's close) and throws
  // that call's error. A handle the call did not end stays, to be ended by its kind's call when its
  // owner goes (a database that was not dropped is detached, a transaction that did not commit is
  // rolled back, a BLOB that did not close is cancelled).
  void EndWith(HandleCall call) {
    fb::StatusVector status{};
    call(*calls_, status, &handle_);
    calls_->Check(status);
    static_cast<void>(release());
  }

 private:
  // Ends the handle held, if any, by its kind's call, which answers in `status`; the handle is
  // given up whatever it says.
  void EndHeld(fb::StatusVector& status) {
    if (handle_ != fb::Handle{}) End(*calls_, status, &handle_);
    handle_ = fb::Handle{};
  }

  const Calls* calls_;
  fb::Handle handle_{};
};

}  // namespace vora
