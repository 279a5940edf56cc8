#pragma once
// The part of the Firebird client API the service component uses, declared here because the
// cross compilers have no ibase.h. Sizes match the client library on every target: the status
// entries are pointer-sized, handles are 32-bit, and 32-bit Windows uses the stdcall convention.
#include <array>
#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
#define VORA_FB_CALL __stdcall
#else
#define VORA_FB_CALL
#endif

namespace vora::fb {

using ISC_STATUS = std::intptr_t;
using ISC_LONG = std::int32_t;
using ServiceHandle = unsigned int;
using ReservedHandle = ISC_LONG;

inline constexpr int kStatusLength = 20;
using StatusVector = std::array<ISC_STATUS, kStatusLength>;

// Service parameter block items.
inline constexpr unsigned char kSpbVersion = 2;
inline constexpr unsigned char kSpbCurrentVersion = 2;
inline constexpr unsigned char kSpbUserName = 28;
inline constexpr unsigned char kSpbPassword = 29;

// Service information items.
inline constexpr unsigned char kInfoEnd = 1;
inline constexpr unsigned char kInfoTruncated = 2;
inline constexpr unsigned char kInfoSvcVersion = 54;
inline constexpr unsigned char kInfoSvcServerVersion = 55;
inline constexpr unsigned char kInfoSvcImplementation = 56;

// Entry points, bound by name at run time.
extern "C" {
typedef ISC_STATUS VORA_FB_CALL ServiceAttachFn(ISC_STATUS* status, unsigned short name_length,
                                                const char* service_name, ServiceHandle* handle,
                                                unsigned short spb_length, const char* spb);
typedef ISC_STATUS VORA_FB_CALL ServiceDetachFn(ISC_STATUS* status, ServiceHandle* handle);
typedef ISC_STATUS VORA_FB_CALL ServiceQueryFn(ISC_STATUS* status, ServiceHandle* handle,
                                               ReservedHandle* reserved, unsigned short send_length,
                                               const char* send_items, unsigned short request_length,
                                               const char* request_items, unsigned short buffer_length,
                                               char* buffer);
typedef ISC_LONG VORA_FB_CALL VaxIntegerFn(const char* bytes, short length);
typedef ISC_LONG VORA_FB_CALL InterpretFn(char* buffer, unsigned int buffer_length,
                                          const ISC_STATUS** status);
// The interpreter of libraries older than fb_interpret; it writes at most 1024 bytes.
typedef ISC_LONG VORA_FB_CALL LegacyInterpretFn(char* buffer, ISC_STATUS** status);
}

}  // namespace vora::fb
