#pragma once
// How an array value shows: its elements as text in braces, one pair of braces per dimension,
// separated by ", " ("{1, 2, 3, 4}", "{{1, 2}, {3, 4}}"); numbers, dates and times as their
// fields show them, texts as they are.
#include <span>
#include <string>

#include "platform/firebird/FirebirdArray.h"

namespace vora {

std::string ArrayText(const dsql::ArrayColumn& column, std::span<const char> slice);

}  // namespace vora
