// The registry reader and the Windows version rule against Wine's real registry. Each test makes
// its own keys below HKLM\SOFTWARE\VoraTests and removes them again.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "checks/LerValorRegistro.h"
#include "checks/RegistryError.h"
#include "checks/ValidaVersaoWindows.h"
#include "tests/support/WindowsVersionValues.h"

namespace vora {
namespace {

// A test key in one registry view, deleted with everything below it when the test ends.
class TestKey {
 public:
  // Creates the key, or opens one left from an earlier run, in the view given by `view`. An ASSERT
  // macro can't be used in a constructor, so failure throws; the destructor then doesn't run, and
  // neither the close nor the delete is tried on a key that was never opened.
  TestKey(const std::string& path, REGSAM view) : path_(path), view_(view) {
    const LONG rc = RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view,
                                    nullptr, &key_, nullptr);
    if (rc != ERROR_SUCCESS) throw std::runtime_error("cannot create " + path);
  }
  // The same view flag goes to the delete as to the create, since without it the call would act on
  // the process's default view. The handle is closed first because Windows keeps a deleted key
  // until its last handle is closed.
  ~TestKey() {
    RegCloseKey(key_);
    RegDeleteKeyExA(HKEY_LOCAL_MACHINE, path_.c_str(), view_, 0);
  }
  TestKey(const TestKey&) = delete;
  TestKey& operator=(const TestKey&) = delete;

  // Takes the size from the caller, so a test can store zero bytes or a NUL inside the text. A
  // failed ASSERT returns from this method only; the calling test goes on.
  void Set(const char* name, DWORD type, const void* data, DWORD size) {
    ASSERT_EQ(RegSetValueExA(key_, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
  }
  // Counts the terminating NUL in the stored size: "C:\Firebird64" has 13 characters and is stored
  // as 14 bytes.
  void SetText(const char* name, const std::string& text, DWORD type = REG_SZ) {
    Set(name, type, text.c_str(), static_cast<DWORD>(text.size() + 1));
  }
  void Delete(const char* name) { RegDeleteValueA(key_, name); }

 private:
  std::string path_;
  REGSAM view_;
  HKEY key_ = nullptr;
};

// Call this only inside a running test, because current_test_info() is null elsewhere. Only the
// test name is used, not the suite name, so two suites with an equal test name would share a key.
std::string UniquePath() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  return std::string("SOFTWARE\\VoraTests\\") + info->name();
}

TEST(Win32Registry, ReadsTextAsStoredAndCutAtTheFirstNul) {
  const std::string path = UniquePath();
  TestKey key(path, KEY_WOW64_32KEY);
  key.SetText("Plain", "C:\\Program Files\\Firebird");
  key.SetText("Expand", "%ProgramFiles%\\Firebird", REG_EXPAND_SZ);
  // Six bytes are a, b, NUL, c, d and the final NUL; the reader is expected to return just "ab".
  key.Set("Inner", REG_SZ, "ab\0cd", 6);
  key.Set("Empty", REG_SZ, "", 0);
  // With no data even a number type is expected to read as empty text, unlike the four-byte number
  // in the next test, which throws.
  key.Set("EmptyNumber", REG_DWORD, "", 0);

  for (const auto& [name, expected] :
       {std::pair{"Plain", "C:\\Program Files\\Firebird"}, std::pair{"Expand", "%ProgramFiles%\\Firebird"},
        std::pair{"Inner", "ab"}, std::pair{"Empty", ""}, std::pair{"EmptyNumber", ""}}) {
    // A non-empty start value tells an empty result that was written from a variable left
    // untouched.
    std::string value = "before";
    LerValorRegistro(path, name, value);
    EXPECT_EQ(value, expected) << name;
  }
}

TEST(Win32Registry, NumberFailsWithTheExactMessage) {
  const std::string path = UniquePath();
  TestKey key(path, KEY_WOW64_32KEY);
  const DWORD number = 1;
  key.Set("DefaultInstance", REG_DWORD, &number, sizeof number);
  std::string value;
  try {
    LerValorRegistro(path, "DefaultInstance", value);
    FAIL() << "no error";
  } catch (const RegistryError& e) {
    EXPECT_STREQ(e.what(), "Invalid data type for 'DefaultInstance'");
  }
}

TEST(Win32Registry, AbsentKeyOrValueLeavesTheVariable) {
  const std::string path = UniquePath();
  std::string value = "kept";
  // Here the key itself is absent; the second read below finds the key but not the value.
  LerValorRegistro(path, "DefaultInstance", value);
  EXPECT_EQ(value, "kept");
  TestKey key(path, KEY_WOW64_32KEY);
  LerValorRegistro(path, "DefaultInstance", value);
  EXPECT_EQ(value, "kept");
}

TEST(Win32Registry, ValueOnlyInThe64BitViewIsFound) {
  const std::string path = UniquePath();
  TestKey key64(path, KEY_WOW64_64KEY);
  key64.SetText("DefaultInstance", "C:\\Firebird64");
  std::string value;
  LerValorRegistro(path, "DefaultInstance", value);
  EXPECT_EQ(value, "C:\\Firebird64");

  TestKey key32(path, KEY_WOW64_32KEY);  // the view a 32-bit program reads wins where it has the value
  key32.SetText("DefaultInstance", "C:\\Firebird32");
  // `value` still holds the 64-bit path, so the read must overwrite it to pass.
  LerValorRegistro(path, "DefaultInstance", value);
  EXPECT_EQ(value, "C:\\Firebird32");
}

// The rule reads the CurrentVersion key of the view a 32-bit program sees; the values are set there
// and put back afterwards.
TEST(WindowsVersionKey, AppliesTheRuleToTheSystemValues) {
  WindowsVersionValues values;
  struct Row {
    const char* product;
    const char* version;
    const char* build;
    bool expected;
  };
  // The first two rows differ only in the build text, which alone turns the result from true to
  // false. The last row is accepted at 5.1 with no product name, while 5.2 with the XP name is
  // refused, so the version number alone doesn't decide.
  for (const Row& row :
       {Row{"Microsoft Windows 7", "6.1", "7601.win7sp1_rtm.101119-1850", true},
        Row{"Microsoft Windows 7", "6.1", nullptr, false}, Row{"Microsoft Windows XP", "5.2", nullptr, false},
        Row{"Windows 10 Pro", "6.3", nullptr, true}, Row{nullptr, "5.1", nullptr, true}}) {
    values.Set(row.product, row.version, row.build);
    EXPECT_EQ(ValidaVersaoWindows(), row.expected)
        << (row.product ? row.product : "(none)") << " " << row.version << " "
        << (row.build ? row.build : "(none)");
  }
}

}  // namespace
}  // namespace vora
