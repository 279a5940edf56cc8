// Client libraries that are not complete, as client-library doubles: one lacking an entry point bound
// when the component is created, one with only the older status interpreter, one of an older
// generation with no service calls at all.
#include <gtest/gtest.h>

#include <string>

#include "checks/FirebirdProbes.h"
#include "platform/firebird/ClientLibrary.h"
#include "platform/firebird/DatabaseError.h"
#include "tests/support/ClientDouble.h"

namespace vora {
namespace {

#ifdef VORA_DOUBLE_WITHOUT_VAX_INTEGER
TEST(MissingEntryPointWithClientDouble, CreationRaisesSoTheLoginRaisesAndTheRuleAnswersFalse) {
  const test::ClientDouble double_;
  ASSERT_TRUE(double_.Loaded());
  EXPECT_THROW(ValidaUsuarioFirebird(kLoopbackHostName, "sysdba", "masterkey"), ClientLibraryMissing);
  std::string version;
  EXPECT_THROW(VersaoServidorFirebird(kLoopbackHostName, "sysdba", "masterkey", version),
               ClientLibraryMissing);
  EXPECT_FALSE(ValidaVersaoFirebird("sysdba", "masterkey"));
  EXPECT_EQ(double_.Calls(), "");
}
#endif

#if defined(VORA_DOUBLE_WITHOUT_FB_INTERPRET) && !defined(VORA_DOUBLE_WITHOUT_SERVICE_CALLS)
TEST(OlderInterpreterWithClientDouble, ErrorsCarryTheMessagesOfIscInterprete) {
  const test::ClientDouble double_;
  ASSERT_TRUE(double_.Loaded());
  double_.SetAttachError(335544472L);
  EXPECT_FALSE(ValidaUsuarioFirebird(kLoopbackHostName, "sysdba", "wrong"));
  std::string version;
  try {
    VersaoServidorFirebird(kLoopbackHostName, "sysdba", "wrong", version);
    ADD_FAILURE() << "the version fetch did not raise";
  } catch (const FirebirdError& error) {
    EXPECT_STREQ(error.what(), "client double error 335544472 (older interpreter)");
  }
}
#endif

#ifdef VORA_DOUBLE_WITHOUT_SERVICE_CALLS
TEST(NoServiceCallsWithClientDouble, AttachFailsSoTheLoginAnswersFalseAndTheFetchRaises) {
  const test::ClientDouble double_;
  ASSERT_TRUE(double_.Loaded());
  EXPECT_FALSE(ValidaUsuarioFirebird(kLoopbackHostName, "sysdba", "masterkey"));
  std::string version;
  EXPECT_THROW(VersaoServidorFirebird(kLoopbackHostName, "sysdba", "masterkey", version), FirebirdError);
  EXPECT_FALSE(ValidaVersaoFirebird("sysdba", "masterkey"));
  EXPECT_EQ(double_.Calls(), "");
}
#endif

}  // namespace
}  // namespace vora
