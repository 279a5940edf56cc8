// No error leaves a window procedure. A program built as the gate is (tests/support/FailingWindow.cpp)
// whose window fails on purpose: a picture that cannot be drawn while the window paints is shown in
// the default error report, after which the window carries on and the program ends with exit code 0;
// a control table that cannot be built is reported, and the program ends with 0.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>

#include "tests/e2e/GateProcess.h"
#include "tests/e2e/NextCheckScenario.h"
#include "tests/e2e/ScenarioFolder.h"

namespace vora::e2e {
namespace {

// The title taken from "failing_window.exe".
constexpr wchar_t kProgramTitle[] = L"failing_window";

class FailingWindowProgram : public ::testing::Test {
 protected:
  GateProcess Start(const wchar_t* failure) {
    const ScopedEnvironment chosen(L"VORA_FAILING_WINDOW", failure);
    return GateProcess(WinePath(VORA_FAILING_WINDOW_EXE), folder_.CurrentFolder(), folder_.RecordPath());
  }

  // Waits for the default error report, checks it (`text` under the title, the error icon), presses
  // its OK and waits until it has closed.
  static void ExpectErrorReportClosed(GateProcess& program, const std::wstring& text) {
    const std::optional<MessageBoxView> box = program.WaitForMessageBox();
    ASSERT_TRUE(box.has_value()) << "no error report";
    WaitUntil([&] { return !TextOf(GetDlgItem(box->window, 0xFFFF)).empty(); }, 2000);
    const MessageBoxView report = ReadMessageBox(box->window);
    EXPECT_EQ(report.caption, kProgramTitle);
    EXPECT_EQ(report.text, text);
    EXPECT_NE(report.icon, nullptr) << "no error icon";
    ASSERT_NE(report.ok_button, nullptr);
    ClickButton(report.ok_button);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(report.window); }, 5000));
  }

  ScenarioFolder folder_{CurrentScenarioName()};
};

TEST_F(FailingWindowProgram, FailedPaintIsReportedThenTheWindowCarriesOnAndTheProgramEndsWithZero) {
  GateProcess program = Start(L"paint");
  ExpectErrorReportClosed(program, L"The picture cannot be drawn");

  // Still there, and it paints its picture when asked again.
  const HWND window = program.WaitForMainWindow(3000);
  ASSERT_NE(window, nullptr) << "the window is gone";
  const HWND picture = GetWindow(window, GW_CHILD);
  ASSERT_NE(picture, nullptr);
  InvalidateRect(picture, nullptr, TRUE);
  POINT middle{20, 20};
  ClientToScreen(picture, &middle);
  EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(middle) == RGB(0, 128, 0); }, 3000)) << "not painted again";
  EXPECT_FALSE(program.WaitForMessageBox(300).has_value()) << "another report followed";
  EXPECT_TRUE(program.Running());

  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.WaitForExit(), DWORD{0});
}

TEST_F(FailingWindowProgram, TableThatCannotBeBuiltIsReportedAndTheProgramEndsWithZero) {
  GateProcess program = Start(L"table");
  ExpectErrorReportClosed(program, L"A label names a control that is not beside it");
  EXPECT_EQ(program.WaitForExit(), DWORD{0});
}

}  // namespace
}  // namespace vora::e2e
