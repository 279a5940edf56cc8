/*
 * Wraps the double's C entry points in typed methods. The setters fix how later service calls
 * answer, and the readers report what those calls received. Both work on one state held inside the
 * library, so separate ClientDouble objects share it and a test needs Reset to drop what an
 * earlier one left. The cluster functions at the end build answer bytes to pass to SetAnswer.
 */
#pragma once
// Test-side handle on the client-library double: its control and record entry points, bound from
// the library the process loaded (which proves it is the double and not a real client library).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/firebird/ClientLibrary.h"
#include "platform/firebird/FirebirdApi.h"

namespace vora::test {

class ClientDouble {
 private:
  // F must match the exported function's signature: an extern "C" name carries no types that could
  // reveal a mismatch.
  template <typename F, typename... Args>
  auto Call(const char* name, Args... args) const {
    return library_.Bind<F>(name)(args...);
  }
  std::string Text(const char* name) const {
    // With capacity 0 the double copies nothing and returns the full length, which sizes the
    // string for the second call. Zero bytes inside a parameter block survive, as no terminator is
    // involved.
    const unsigned size = Call<unsigned(char*, unsigned)>(name, nullptr, 0u);
    std::string text(size, '\0');
    Call<unsigned(char*, unsigned)>(name, text.data(), size);
    return text;
  }

 public:
  ClientDouble() : library_(ProcessClientLibrary()) {}

  // True when the loaded client library is the double.
  bool Loaded() const { return library_.Symbol("fbdouble_reset") != nullptr; }

  // The double rereads its environment here, so a version answer or detach error set there comes
  // back.
  void Reset() const { Call<void()>("fbdouble_reset"); }
  void SetAttachError(fb::ISC_STATUS code) const {
    Call<void(fb::ISC_STATUS)>("fbdouble_set_attach_error", code);
  }
  void SetQueryError(fb::ISC_STATUS code) const {
    Call<void(fb::ISC_STATUS)>("fbdouble_set_query_error", code);
  }
  void SetDetachError(fb::ISC_STATUS code) const {
    Call<void(fb::ISC_STATUS)>("fbdouble_set_detach_error", code);
  }
  void SetAnswer(std::string_view bytes) const {
    Call<void(const char*, unsigned)>("fbdouble_set_answer", bytes.data(),
                                      static_cast<unsigned>(bytes.size()));
  }

  std::string Calls() const { return Text("fbdouble_calls"); }  // e.g. "attach;query;detach;"
  std::string LastSpb() const { return Text("fbdouble_last_spb"); }
  std::string LastServiceName() const { return Text("fbdouble_last_service_name"); }
  std::string LastSend() const { return Text("fbdouble_last_send"); }
  std::string LastRequest() const { return Text("fbdouble_last_request"); }
  unsigned LastBufferLength() const { return Call<unsigned()>("fbdouble_last_buffer_length"); }
  bool BufferWasZeroed() const { return Call<int()>("fbdouble_buffer_was_zeroed") != 0; }
  unsigned OpenAttachments() const { return Call<unsigned()>("fbdouble_open_attachments"); }

 private:
  const ClientLibrary& library_;
};

// Answer clusters as the service manager writes them.
inline std::string NumberCluster(unsigned char item, std::int32_t value) {
  std::string bytes(1, static_cast<char>(item));
  // Low byte first, so 2 becomes 02 00 00 00; the unsigned cast makes -1 four FF bytes.
  for (int i = 0; i < 4; ++i)
    bytes += static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
  return bytes;
}

inline std::string TextCluster(unsigned char item, std::string_view text) {
  std::string bytes(1, static_cast<char>(item));
  // A two-byte length, low byte first: 300 bytes of text give 2C 01. Texts must stay within 65535
  // bytes.
  bytes += static_cast<char>(text.size() & 0xFF);
  bytes += static_cast<char>((text.size() >> 8) & 0xFF);
  bytes += text;
  return bytes;
}

inline std::string VersionAnswer(std::string_view server_version) {
  return NumberCluster(fb::isc_info_svc_version, 2) +
         TextCluster(fb::isc_info_svc_server_version, server_version) +
         TextCluster(fb::isc_info_svc_implementation, "Firebird/Windows/Intel/i386") +
         std::string(1, fb::isc_info_end);
}

}  // namespace vora::test
