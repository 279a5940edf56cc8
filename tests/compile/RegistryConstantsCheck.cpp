// Proves the registry's value types and access rights of platform/registry/RegistryAccessor.h
// against the system's own headers (winreg.h and winnt.h), in the Windows builds. Nothing here runs:
// the file compiles, or the build stops at the number that differs.
#include <windows.h>

#include "platform/registry/RegistryAccessor.h"

namespace reg = vora::reg;

static_assert(reg::kNone == REG_NONE);
static_assert(reg::kSz == REG_SZ);
static_assert(reg::kExpandSz == REG_EXPAND_SZ);
static_assert(reg::kBinary == REG_BINARY);
static_assert(reg::kDword == REG_DWORD);
static_assert(reg::kMultiSz == REG_MULTI_SZ);
static_assert(reg::kQword == REG_QWORD);

static_assert(reg::kQueryValue == KEY_QUERY_VALUE);
static_assert(reg::kEnumerateSubKeys == KEY_ENUMERATE_SUB_KEYS);
static_assert(reg::kReadControl == READ_CONTROL);
static_assert(reg::kRead == KEY_READ);
static_assert(reg::kAllAccess == KEY_ALL_ACCESS);
static_assert(reg::kWow64_64Key == KEY_WOW64_64KEY);
static_assert(reg::kWow64_32Key == KEY_WOW64_32KEY);
