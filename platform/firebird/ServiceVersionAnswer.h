#pragma once
// Reading the answer to the version request (items 54, 55, 56).
#include <span>

#include "platform/firebird/FirebirdApi.h"
#include "platform/firebird/TVersionInfo.h"

namespace vora {

// The three request items, in the order they are sent.
inline constexpr char kVersionRequestItems[] = {fb::isc_info_svc_version, fb::isc_info_svc_server_version,
                                                fb::isc_info_svc_implementation};

// Reads exactly three clusters from the start of the answer, numbers through the client library's
// vax_integer. Throws InfoAnswerError on an item byte other than 54, 55, 56 (the end and
// truncation marks included) and on a cluster whose bytes would run past the answer; nothing
// outside the answer is ever read.
TVersionInfo ParseVersionAnswer(std::span<const char> answer, fb::isc_vax_integer_t* vax_integer);

}  // namespace vora
