// The probes and the service component over the client-library double, for what the real server
// cannot produce: other version texts, odd answers, failing calls, and the exact bytes sent. The
// double is found through the normal library search (LD_LIBRARY_PATH here, beside the .exe on Windows).
#include <gtest/gtest.h>

#include <string>

#include "checks/FirebirdProbes.h"
#include "platform/firebird/DatabaseError.h"
#include "platform/firebird/TIBServerProperties.h"
#include "tests/support/ClientDouble.h"

namespace vora {
namespace {

using test::ClientDouble;
using test::NumberCluster;
using test::TextCluster;
using test::VersionAnswer;

constexpr fb::ISC_STATUS kLoginRefused = fb::isc_login;
constexpr fb::ISC_STATUS kNetworkError = 335544721L;  // isc_network_error

// The probes load the client library themselves and double_ controls that same library, so what a
// test sets here decides what the probes receive, and its log shows which calls they made and in
// what order.
class FirebirdProbesWithClientDouble : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(double_.Loaded()) << "the loaded client library is not the double";
    double_.Reset();
    double_.SetAnswer(VersionAnswer("WI-V2.0.3.12981 Firebird 2.0"));
  }
  std::string Version(const std::string& user = "sysdba", const std::string& password = "masterkey") {
    // Starts non-empty so that a fetch which reports success without writing its output is
    // noticed, above all where an empty version text is expected.
    std::string version = "stale";
    VersaoServidorFirebird(kLoopbackHostName, user, password, version);
    return version;
  }
  ClientDouble double_;
};

TEST_F(FirebirdProbesWithClientDouble, LoginSendsTheExactParameterBlockToServiceMgrAndDetaches) {
  EXPECT_TRUE(ValidaUsuarioFirebird(kLoopbackHostName, "sysdba", "secret12"));
  const std::string spb = double_.LastSpb();
  // Two leading bytes, a tag and a length byte for each value, and the six letters of the user
  // name make 12; the password adds 8.
  EXPECT_EQ(spb.size(), 12u + 8u);
  EXPECT_EQ(spb, std::string("\x02\x02\x1c\x06sysdba\x1d\x08secret12"));
  EXPECT_EQ(double_.LastServiceName(), "service_mgr");
  EXPECT_EQ(double_.Calls(), "attach;detach;");
  EXPECT_EQ(double_.OpenAttachments(), 0u);
}

TEST_F(FirebirdProbesWithClientDouble, ParameterValueIsEverythingAfterTheFirstEqualsSign) {
  EXPECT_TRUE(ValidaUsuarioFirebird("", "Us=er", " a=b  C= "));
  EXPECT_EQ(double_.LastSpb(), std::string("\x02\x02\x1c\x05Us=er\x1d\x09 a=b  C= "));
}

TEST_F(FirebirdProbesWithClientDouble, ServerArgumentIsNotPartOfTheServiceName) {
  EXPECT_TRUE(ValidaUsuarioFirebird("db.example.com", "sysdba", "x"));
  EXPECT_EQ(double_.LastServiceName(), "service_mgr");
}

TEST_F(FirebirdProbesWithClientDouble, VersionRequestAsksForItems54To56IntoAZeroFilled32000ByteBuffer) {
  EXPECT_EQ(Version(), "WI-V2.0.3.12981 Firebird 2.0");
  EXPECT_EQ(double_.LastSend(), "");
  EXPECT_EQ(double_.LastRequest(), std::string("\x36\x37\x38"));
  EXPECT_EQ(double_.LastBufferLength(), 32000u);
  EXPECT_TRUE(double_.BufferWasZeroed());
  EXPECT_EQ(double_.Calls(), "attach;query;detach;");
}

struct VersionCase {
  const char* text;
  bool accepted;
};

// The rule looks for V2.0.3. with its final dot and a capital V, at the start or after a prefix
// such as WI-, and also accepts a text that is empty or only blanks. The fetch itself trims
// nothing: the blank text comes back exactly as sent.
TEST_F(FirebirdProbesWithClientDouble, VersionRuleOnVersionTexts) {
  const VersionCase cases[] = {
      {"WI-V2.0.3.12981 Firebird 2.0", true},
      {"V2.0.3.", true},
      {"LI-V3.0.11.33637 Firebird 3.0", false},
      {"", true},
      {"   \t ", true},
      {"WI-V2.0.31", false},  // a digit instead of the final dot
      {"WI-v2.0.3.12981", false},
      {"WI-V2.0.3", false},  // no final dot at the end
      {"WI-V2.0.4.1", false},
  };
  for (const VersionCase& c : cases) {
    SCOPED_TRACE(c.text);
    double_.SetAnswer(VersionAnswer(c.text));
    EXPECT_EQ(Version(), c.text);
    EXPECT_EQ(ValidaVersaoFirebird("sysdba", "masterkey"), c.accepted);
  }
}

TEST_F(FirebirdProbesWithClientDouble, ClustersAreReadInAnyOrderAndNothingBehindTheThirdIsRead) {
  // The byte 0x63 after the third cluster is not one of the requested items, yet it raises nothing
  // because reading stops once three clusters are taken.
  double_.SetAnswer(TextCluster(fb::isc_info_svc_implementation, "impl") +
                    NumberCluster(fb::isc_info_svc_version, -7) +
                    TextCluster(fb::isc_info_svc_server_version, "WI-V2.0.3.1") + "\x63garbage");
  TIBServerProperties service;
  service.LoginPrompt = false;
  service.Params = {"user_name=sysdba", "password=x"};
  service.SetActive(true);
  service.FetchVersionInfo();
  EXPECT_EQ(service.VersionInfo().ServerVersion, "WI-V2.0.3.1");
  EXPECT_EQ(service.VersionInfo().ServerImplementation, "impl");
  EXPECT_EQ(service.VersionInfo().ServiceVersion, -7);
  service.Release();
  EXPECT_FALSE(service.Active());
}

TEST_F(FirebirdProbesWithClientDouble, AnswerThatDoesNotStartWithAVersionItemMakesTheFetchRaise) {
  // The last answer opens with a good cluster, so a wrong item has to be caught behind the first
  // one too. 0x39 is 57, one past the last item requested, and the explicit length of 3 keeps the
  // two zero bytes in the string.
  for (const std::string& answer : {std::string("\x01"), std::string("\x02"), std::string("\x39\x00\x00", 3),
                                    TextCluster(fb::isc_info_svc_server_version, "WI-V2.0.3.1") + "\x01"}) {
    SCOPED_TRACE(static_cast<int>(answer[0]));
    double_.Reset();
    double_.SetAnswer(answer);
    EXPECT_THROW(Version(), InfoAnswerError);
    EXPECT_EQ(double_.Calls(), "attach;query;detach;");
    EXPECT_FALSE(ValidaVersaoFirebird("sysdba", "masterkey"));
  }
}

TEST_F(FirebirdProbesWithClientDouble, ClusterRunningPastTheBufferIsAParsingError) {
  // Two clusters fill the buffer up to 31990; the third claims more bytes than are left.
  const std::string head = NumberCluster(fb::isc_info_svc_version, 2) +
                           TextCluster(fb::isc_info_svc_implementation, std::string(31982, 'i'));
  ASSERT_EQ(head.size(), 31990u);
  // Cut to 10 bytes, the cluster ends at 31990 + 10 = 32000, the end of the buffer. Its item byte
  // and two length bytes take 3 of them, so 7 are left for a text that claims 8. The 7 characters
  // of WI-V2.0 below fit exactly.
  double_.SetAnswer(head + TextCluster(fb::isc_info_svc_server_version, std::string(8, 'V')).substr(0, 10));
  EXPECT_THROW(Version(), InfoAnswerError);
  EXPECT_FALSE(ValidaVersaoFirebird("sysdba", "masterkey"));
  // Exactly up to the last byte is still an answer.
  double_.SetAnswer(head + TextCluster(fb::isc_info_svc_server_version, "WI-V2.0"));
  EXPECT_EQ(Version(), "WI-V2.0");
}

TEST_F(FirebirdProbesWithClientDouble,
       RefusedAttachIsFalseForTheLoginAndRaisesTheLibrarysMessageFromTheFetch) {
  double_.SetAttachError(kLoginRefused);
  EXPECT_FALSE(ValidaUsuarioFirebird(kLoopbackHostName, "sysdba", "wrong"));
  try {
    Version();
    ADD_FAILURE() << "the version fetch did not raise";
  } catch (const FirebirdError& error) {
    EXPECT_EQ(std::string(error.what()), "client double error 335544472");
    EXPECT_EQ(error.ErrorCode(), kLoginRefused);
  }
  EXPECT_FALSE(ValidaVersaoFirebird("sysdba", "wrong"));
  // No attachment was made, so no detach may follow; three probes give three attaches, without a
  // retry.
  EXPECT_EQ(double_.Calls(), "attach;attach;attach;");
}

TEST_F(FirebirdProbesWithClientDouble, RefusedQueryRaisesAndStillDetaches) {
  double_.SetQueryError(kNetworkError);
  EXPECT_THROW(Version(), FirebirdError);
  EXPECT_FALSE(ValidaVersaoFirebird("sysdba", "masterkey"));
  EXPECT_EQ(double_.Calls(), "attach;query;detach;attach;query;detach;");
  EXPECT_EQ(double_.OpenAttachments(), 0u);
}

// The login answers false for a refused attach but not for a refused detach: that error gets out
// although the credentials were accepted. The rule turns it into false even though the version had
// been read.
TEST_F(FirebirdProbesWithClientDouble, RefusedDetachRaisesFromEveryProbeButTheRule) {
  double_.SetDetachError(kNetworkError);
  EXPECT_THROW(ValidaUsuarioFirebird(kLoopbackHostName, "sysdba", "masterkey"), FirebirdError);
  EXPECT_THROW(Version(), FirebirdError);
  EXPECT_FALSE(ValidaVersaoFirebird("sysdba", "masterkey"));
  // One detach for each attach: a refused one is not tried again when the component goes away.
  EXPECT_EQ(double_.Calls(), "attach;detach;attach;query;detach;attach;query;detach;");
}

TEST_F(FirebirdProbesWithClientDouble, AcceptedLoginThenVersionRuleMakeTwoAttachmentsEachDetachedFirst) {
  EXPECT_TRUE(ValidaUsuarioFirebird(kLoopbackHostName, "sysdba", "masterkey"));
  EXPECT_TRUE(ValidaVersaoFirebird("sysdba", "masterkey"));
  EXPECT_EQ(double_.Calls(), "attach;detach;attach;query;detach;");
  EXPECT_EQ(double_.OpenAttachments(), 0u);
}

TEST_F(FirebirdProbesWithClientDouble, VersionRuleTrimsBlanksAroundBothValues) {
  // Control characters such as 0x01, tab and newline count as blanks at both ends, while the space
  // inside stays: "pass word" is sent with length 9.
  EXPECT_TRUE(ValidaVersaoFirebird(" \tsysdba\n", "\x01 pass word \x20"));
  EXPECT_EQ(double_.LastSpb(), std::string("\x02\x02\x1c\x06sysdba\x1d\x09pass word"));
  // The login test sends what it is given.
  EXPECT_TRUE(ValidaUsuarioFirebird(kLoopbackHostName, " sysdba", "pw "));
  EXPECT_EQ(double_.LastSpb(), std::string("\x02\x02\x1c\x07 sysdba\x1d\x03pw "));
}

TEST_F(FirebirdProbesWithClientDouble, ValuesLongerThan255BytesNeverReachTheLibrary) {
  const std::string longest(255, 'p');
  EXPECT_TRUE(ValidaUsuarioFirebird(kLoopbackHostName, "sysdba", longest));
  // The length of a value is a single byte, so 255 is the most it can state. Six bytes of framing,
  // six of name and 255 of password give 267.
  EXPECT_EQ(double_.LastSpb().size(), 6u + 6u + 255u);
  // Drops the accepted login from the log, so that the empty log at the end speaks for the refused
  // values alone.
  double_.Reset();
  EXPECT_FALSE(ValidaUsuarioFirebird(kLoopbackHostName, "sysdba", longest + "p"));
  EXPECT_FALSE(ValidaUsuarioFirebird(kLoopbackHostName, std::string(256, 'u'), "x"));
  std::string version;
  EXPECT_THROW(VersaoServidorFirebird(kLoopbackHostName, "sysdba", longest + "p", version), SettingsError);
  EXPECT_FALSE(ValidaVersaoFirebird(std::string(256, 'u'), "x"));
  EXPECT_EQ(double_.Calls(), "");
}

TEST_F(FirebirdProbesWithClientDouble, ReleasingAnAttachedComponentDetachesIt) {
  {
    TIBServerProperties service;
    service.LoginPrompt = false;
    service.Params = {"password=x", "user_name=sysdba"};
    service.SetActive(true);
    EXPECT_TRUE(service.Active());
    // Values go into the block in the order of Params, here the password before the user name.
    EXPECT_EQ(double_.LastSpb(), std::string("\x02\x02\x1d\x01x\x1c\x06sysdba"));
  }
  EXPECT_EQ(double_.Calls(), "attach;detach;");
  EXPECT_EQ(double_.OpenAttachments(), 0u);
}

TEST_F(FirebirdProbesWithClientDouble, FailedDetachStillLeavesTheComponentDetached) {
  TIBServerProperties service;
  service.LoginPrompt = false;
  service.Params = {"user_name=sysdba", "password=x"};
  service.SetActive(true);
  double_.SetDetachError(kNetworkError);
  // The error reaches the caller, yet the component counts as detached, so it can be activated
  // again without being rebuilt.
  EXPECT_THROW(service.SetActive(false), FirebirdError);
  EXPECT_FALSE(service.Active());
  double_.SetDetachError(0);
  service.SetActive(true);  // a fresh attach: the handle was zero again
  service.Release();
  EXPECT_EQ(double_.Calls(), "attach;detach;attach;detach;");
}

TEST_F(FirebirdProbesWithClientDouble, ComponentWithTheLoginPromptOnDoesNotAttach) {
  TIBServerProperties service;
  // LoginPrompt is left at its default, which is on, so the activation is refused before the
  // library is called.
  service.Params = {"user_name=sysdba", "password=x"};
  EXPECT_THROW(service.SetActive(true), SettingsError);
  EXPECT_EQ(double_.Calls(), "");
}

}  // namespace
}  // namespace vora
