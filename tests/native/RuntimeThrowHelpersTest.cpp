// The runtime's throw helpers of the program's error library (platform/errors/RuntimeThrowHelpers.cpp),
// linked into every program that uses TextError, the gate and the tests alike: an impossible index or
// size in the runtime's containers still throws, with the runtime's text, as one of the program's
// own errors, in every build.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/errors/TextError.h"

namespace vora {
namespace {

struct ImpossibleCall {
  const char* name;
  std::function<void()> call;
  std::string text;
};

TEST(RuntimeThrowHelpers, ImpossibleIndexesAndSizesThrowTheProgramsErrorWithTheRuntimesText) {
  std::vector<int> one{7};
  std::string empty;
  const ImpossibleCall cases[] = {
      {"index past the end", [&] { static_cast<void>(one.at(3)); },
       "vector::_M_range_check: __n (which is 3) >= this->size() (which is 1)"},
      {"substring past the end", [&] { static_cast<void>(empty.substr(5)); },
       "basic_string::substr: __pos (which is 5) > this->size() (which is 0)"},
      {"string over its largest size", [&] { empty.reserve(empty.max_size() + 1); },
       "basic_string::_M_create"},
      {"vector over its largest size", [&] { one.resize(one.max_size() + 1); }, "vector::_M_default_append"},
  };
  for (const ImpossibleCall& impossible : cases) {
    SCOPED_TRACE(impossible.name);
    try {
      impossible.call();
      ADD_FAILURE() << "nothing thrown";
    } catch (const TextError& error) {
      EXPECT_EQ(impossible.text, error.what());
    } catch (const std::exception& error) {
      ADD_FAILURE() << "the runtime's own error: " << error.what();
    }
  }
}

}  // namespace
}  // namespace vora
