// A stand-in for the Firebird client library, for the answers no real server gives (an old version
// text, odd answer bytes, a failing detach) and for counting the calls. Tests find it through the
// normal library search under the real file name, set its answers and read its record through the
// fbdouble_* entry points. Build variants leave out isc_vax_integer (VORA_DOUBLE_WITHOUT_VAX_INTEGER),
// fb_interpret (VORA_DOUBLE_WITHOUT_FB_INTERPRET), or the three service calls and fb_interpret, as a
// library of an older generation (VORA_DOUBLE_WITHOUT_SERVICE_CALLS).
//
// A process the test cannot call into (the gate under the end-to-end driver) configures the double
// through its environment instead, read when the double starts and on every reset:
//   VORA_CLIENT_DOUBLE_SERVER_VERSION  answer version queries with this server version text
//   VORA_CLIENT_DOUBLE_DETACH_ERROR    fail every detach with this status code
//   VORA_CLIENT_DOUBLE_RECORD          a file rewritten after every call with the record: lines
//                                      "calls=attach;detach;...", "open=<attachments still open>",
//                                      "spbs=<each attach's parameter block in hex>;..."
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/firebird/FirebirdApi.h"

#if defined(VORA_DOUBLE_WITHOUT_SERVICE_CALLS) && !defined(VORA_DOUBLE_WITHOUT_FB_INTERPRET)
#define VORA_DOUBLE_WITHOUT_FB_INTERPRET
#endif

#ifdef _WIN32
#define DOUBLE_EXPORT extern "C" __declspec(dllexport)
#else
#define DOUBLE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

using vora::fb::Handle;
using vora::fb::ISC_LONG;
using vora::fb::ISC_STATUS;

namespace {

// Handles are numbers on 64-bit targets and pointers on 32-bit ones; the double counts them.
template <typename H = Handle>
H HandleNumber(std::uintptr_t n) {
  if constexpr (std::is_pointer_v<H>)
    return reinterpret_cast<H>(n);
  else
    return static_cast<H>(n);
}

struct DoubleState {
  ISC_STATUS attach_error = 0;
  ISC_STATUS query_error = 0;
  ISC_STATUS detach_error = 0;
  std::string answer;  // copied to the start of the caller's buffer
  std::string calls;   // "attach;query;detach;"
  std::string last_spb;
  std::vector<std::string> spbs;  // every attach's, in order
  std::string last_service_name;
  std::string last_send;
  std::string last_request;
  unsigned last_buffer_length = 0;
  bool buffer_was_zeroed = false;
  std::uintptr_t next_handle = 1;
  std::set<Handle> open;
};

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string TextItem(unsigned char item, const std::string& text) {
  std::string bytes(1, static_cast<char>(item));
  bytes += static_cast<char>(text.size() & 0xFF);
  bytes += static_cast<char>((text.size() >> 8) & 0xFF);
  return bytes + text;
}

// A version answer as the service manager writes it: service version 2, the server version text,
// the implementation text, the end mark.
std::string VersionAnswer(const std::string& server_version) {
  std::string bytes(1, static_cast<char>(vora::fb::isc_info_svc_version));
  bytes += std::string("\x02\x00\x00\x00", 4);
  bytes += TextItem(vora::fb::isc_info_svc_server_version, server_version);
  bytes += TextItem(vora::fb::isc_info_svc_implementation, "Firebird/Windows/Intel/i386");
  return bytes + static_cast<char>(vora::fb::isc_info_end);
}

DoubleState FromEnvironment() {
  DoubleState state;
  if (const char* version = std::getenv("VORA_CLIENT_DOUBLE_SERVER_VERSION"))
    state.answer = VersionAnswer(version);
  state.detach_error = std::atol(Environment("VORA_CLIENT_DOUBLE_DETACH_ERROR").c_str());
  return state;
}

DoubleState& State() {
  static DoubleState state = FromEnvironment();
  return state;
}

[[maybe_unused]] void WriteRecord() {
  const std::string path = Environment("VORA_CLIENT_DOUBLE_RECORD");
  if (path.empty()) return;
  const DoubleState& state = State();
  std::string spbs_hex;
  for (const std::string& spb : state.spbs) {
    for (const char c : spb) {
      char digits[3];
      std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(c));
      spbs_hex += digits;
    }
    spbs_hex += ';';
  }
  const std::string record =
      "calls=" + state.calls + "\nopen=" + std::to_string(state.open.size()) + "\nspbs=" + spbs_hex + "\n";
  if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(record.data(), 1, record.size(), file);
    std::fclose(file);
  }
}

// Writes the record when a call returns, whatever it answers.
struct RecordOnReturn {
  RecordOnReturn() = default;
  RecordOnReturn(const RecordOnReturn&) = delete;
  RecordOnReturn& operator=(const RecordOnReturn&) = delete;
  ~RecordOnReturn() { WriteRecord(); }
};

[[maybe_unused]] ISC_STATUS Fail(ISC_STATUS* status, ISC_STATUS code) {
  status[0] = 1;  // isc_arg_gds
  status[1] = code;
  status[2] = 0;  // isc_arg_end
  return code;
}

[[maybe_unused]] ISC_STATUS Succeed(ISC_STATUS* status) {
  status[0] = 1;
  status[1] = 0;
  status[2] = 0;
  return 0;
}

unsigned CopyOut(const std::string& text, char* out, unsigned capacity) {
  const auto n = static_cast<unsigned>(std::min<std::size_t>(text.size(), capacity));
  if (n > 0) std::memcpy(out, text.data(), n);
  return static_cast<unsigned>(text.size());
}

}  // namespace

// --- The client API ---

#ifndef VORA_DOUBLE_WITHOUT_SERVICE_CALLS
DOUBLE_EXPORT ISC_STATUS VORA_FB_CALL isc_service_attach(ISC_STATUS* status, unsigned short name_length,
                                                         const char* service_name, Handle* handle,
                                                         unsigned short spb_length, const char* spb) {
  const RecordOnReturn record;
  DoubleState& state = State();
  state.calls += "attach;";
  state.last_service_name.assign(service_name, name_length);
  state.last_spb.assign(spb, spb_length);
  state.spbs.push_back(state.last_spb);
  if (*handle != 0) return Fail(status, 335544330L);  // isc_bad_svc_handle: must be zero on entry
  if (state.attach_error != 0) return Fail(status, state.attach_error);
  *handle = HandleNumber(state.next_handle++);
  state.open.insert(*handle);
  return Succeed(status);
}

DOUBLE_EXPORT ISC_STATUS VORA_FB_CALL isc_service_query(ISC_STATUS* status, Handle* handle, ISC_LONG*,
                                                        unsigned short send_length, const char* send_items,
                                                        unsigned short request_length,
                                                        const char* request_items,
                                                        unsigned short buffer_length, char* buffer) {
  const RecordOnReturn record;
  DoubleState& state = State();
  state.calls += "query;";
  state.last_send.assign(send_items != nullptr ? send_items : "", send_length);
  state.last_request.assign(request_items, request_length);
  state.last_buffer_length = buffer_length;
  state.buffer_was_zeroed = std::all_of(buffer, buffer + buffer_length, [](char c) { return c == 0; });
  if (state.open.count(*handle) == 0) return Fail(status, 335544330L);
  if (state.query_error != 0) return Fail(status, state.query_error);
  std::memcpy(buffer, state.answer.data(), std::min<std::size_t>(state.answer.size(), buffer_length));
  return Succeed(status);
}

DOUBLE_EXPORT ISC_STATUS VORA_FB_CALL isc_service_detach(ISC_STATUS* status, Handle* handle) {
  const RecordOnReturn record;
  DoubleState& state = State();
  state.calls += "detach;";
  if (state.open.erase(*handle) == 0) return Fail(status, 335544330L);
  if (state.detach_error != 0) return Fail(status, state.detach_error);
  *handle = 0;
  return Succeed(status);
}
#endif

#ifndef VORA_DOUBLE_WITHOUT_VAX_INTEGER
DOUBLE_EXPORT ISC_LONG VORA_FB_CALL isc_vax_integer(const char* bytes, short length) {
  // As the real library: little-endian, the last byte sign-extended.
  if (bytes == nullptr || length <= 0 || length > 4) return 0;
  std::uint32_t value = 0;
  for (short i = 0; i < length; ++i)
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  if (length < 4 && (static_cast<unsigned char>(bytes[length - 1]) & 0x80) != 0) value |= ~0u << (8 * length);
  return static_cast<ISC_LONG>(value);
}
#endif

#ifndef VORA_DOUBLE_WITHOUT_FB_INTERPRET
DOUBLE_EXPORT ISC_LONG VORA_FB_CALL fb_interpret(char* buffer, unsigned int buffer_length,
                                                 const ISC_STATUS** status) {
  const ISC_STATUS* vector = *status;
  if (vector[0] != 1 || vector[1] == 0) return 0;
  const int n = std::snprintf(buffer, buffer_length, "client double error %ld", static_cast<long>(vector[1]));
  *status = vector + 2;
  return n;
}
#endif

DOUBLE_EXPORT ISC_LONG VORA_FB_CALL isc_interprete(char* buffer, ISC_STATUS** status) {
  ISC_STATUS* vector = *status;
  if (vector[0] != 1 || vector[1] == 0) return 0;
  const int n = std::snprintf(buffer, 1024, "client double error %ld (older interpreter)",
                              static_cast<long>(vector[1]));
  *status = vector + 2;
  return n;
}

// --- Control and record, for the tests ---

DOUBLE_EXPORT void fbdouble_reset() {
  State() = FromEnvironment();
}
DOUBLE_EXPORT void fbdouble_set_attach_error(ISC_STATUS code) {
  State().attach_error = code;
}
DOUBLE_EXPORT void fbdouble_set_query_error(ISC_STATUS code) {
  State().query_error = code;
}
DOUBLE_EXPORT void fbdouble_set_detach_error(ISC_STATUS code) {
  State().detach_error = code;
}
DOUBLE_EXPORT void fbdouble_set_answer(const char* bytes, unsigned length) {
  State().answer.assign(bytes, length);
}
DOUBLE_EXPORT unsigned fbdouble_calls(char* out, unsigned capacity) {
  return CopyOut(State().calls, out, capacity);
}
DOUBLE_EXPORT unsigned fbdouble_last_spb(char* out, unsigned capacity) {
  return CopyOut(State().last_spb, out, capacity);
}
DOUBLE_EXPORT unsigned fbdouble_last_service_name(char* out, unsigned capacity) {
  return CopyOut(State().last_service_name, out, capacity);
}
DOUBLE_EXPORT unsigned fbdouble_last_send(char* out, unsigned capacity) {
  return CopyOut(State().last_send, out, capacity);
}
DOUBLE_EXPORT unsigned fbdouble_last_request(char* out, unsigned capacity) {
  return CopyOut(State().last_request, out, capacity);
}
DOUBLE_EXPORT unsigned fbdouble_last_buffer_length() {
  return State().last_buffer_length;
}
DOUBLE_EXPORT int fbdouble_buffer_was_zeroed() {
  return State().buffer_was_zeroed ? 1 : 0;
}
DOUBLE_EXPORT unsigned fbdouble_open_attachments() {
  return static_cast<unsigned>(State().open.size());
}
