#pragma once
// Users the probe tests log in with, created on the real server by tests/support/firebird-test-user
// before the tests and dropped after them (the same names and passwords are in the CMake files).
namespace vora::test {

// Wrong-password cases log in as this user, so the server's delay after repeated failures never
// falls on a name the rest of the machine uses.
inline constexpr char kPlainUser[] = "VORA_PROBES_PLAIN";
inline constexpr char kPlainPassword[] = "Plain-Probe-7";

// A password with "=" signs and inner spaces, which must reach the server byte for byte.
inline constexpr char kSpacedUser[] = "VORA_PROBES_SPACED";
inline constexpr char kSpacedPassword[] = "pa=ss  wo rd=x";

// The same roles for the Windows suite, so both suites may run at once.
inline constexpr char kWindowsUser[] = "VORA_PROBES_WIN";
inline constexpr char kWindowsPassword[] = "Win-Probe=9 x";

}  // namespace vora::test
