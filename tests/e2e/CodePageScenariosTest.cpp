// The window's texts under the ANSI code page this run was given (see CMakeLists.txt: Brazilian,
// Russian and Greek regional settings). Every accented letter is drawn as its letter with the accent,
// never as the bar that a font made for another code page draws in its place; under the Brazilian
// settings the window looks exactly as it always has.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/ControlIds.h"
#include "platform/win32/UniqueHandle.h"
#include "tests/e2e/GateProcess.h"
#include "tests/e2e/ScenarioFolder.h"
#include "tests/e2e/ScenarioRegistry.h"

namespace vora::e2e {
namespace {

namespace id = control_id;

// Which pixels of a control's client area are drawn in another colour than its background (the
// colour most of its pixels have), row by row as "#" and ".".
std::string InkOf(HWND control) {
  RECT client{};
  GetClientRect(control, &client);
  POINT origin{0, 0};
  ClientToScreen(control, &origin);
  const int width = client.right;
  const int height = client.bottom;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const BitmapHandle picture(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!picture) return {};
  {
    const WindowDcHandle screen(nullptr);
    const MemoryDcHandle memory(CreateCompatibleDC(screen.get()));
    const Selection selected(memory.get(), picture.get());
    BitBlt(memory.get(), 0, 0, width, height, screen.get(), origin.x, origin.y, SRCCOPY);
    GdiFlush();
  }
  const auto* pixels = static_cast<const DWORD*>(bits);
  std::map<DWORD, int> counts;
  for (int i = 0; i < width * height; ++i) ++counts[pixels[i] & 0xFFFFFF];
  const DWORD background = std::max_element(counts.begin(), counts.end(), [](const auto& l, const auto& r) {
                             return l.second < r.second;
                           })->first;
  std::string ink;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      ink.push_back((pixels[y * width + x] & 0xFFFFFF) == background ? '.' : '#');
    ink.push_back('\n');
  }
  return ink;
}

// The control as drawn once its painting has settled.
std::string SettledInkOf(HWND control) {
  std::string previous = InkOf(control);
  for (int i = 0; i < 20; ++i) {
    Sleep(150);
    std::string now = InkOf(control);
    if (now == previous) return now;
    previous = std::move(now);
  }
  return previous;
}

void SetText(HWND control, const wchar_t* text) {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, ScaledWait(2000),
                      &result);
}

// An accented letter is its base letter with a mark added: what the text without accents inks, the
// text with them inks too, and more.
bool InksTheBaseLettersAndMore(const std::string& accented, const std::string& plain) {
  if (accented.size() != plain.size() || accented == plain) return false;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    if (plain[i] == '#' && accented[i] != '#') return false;
  }
  return true;
}

// "Usuário" as the gate has always drawn it under a Brazilian code page, in "MS Sans Serif".
constexpr char kUsuarioAsAlwaysDrawn[] =
    "....................................\n"
    "....................................\n"
    ".#....#................#.....#......\n"
    ".#....#...............#.............\n"
    ".#....#.............................\n"
    ".#....#...##..#...#..###..##.#..###.\n"
    ".#....#..#..#.#...#.....#.#..#.#...#\n"
    ".#....#...#...#...#..####.#..#.#...#\n"
    ".#....#....#..#...#.#...#.#..#.#...#\n"
    ".#....#..#..#.#..##.#...#.#..#.#...#\n"
    "..####....##...##.#..####.#..#..###.\n"
    "....................................\n"
    "....................................\n";

struct AccentedText {
  const char* control_name;
  int control_id;
  const wchar_t* accented;
  const wchar_t* plain;
};

constexpr AccentedText kAccentedTexts[] = {
    {"Label1", id::kLabel1, L"Usu\u00E1rio", L"Usuario"},
    {"Label9", id::kLabel9, L"Recomenda-se usu\u00E1rio SYSDBA.", L"Recomenda-se usuario SYSDBA."},
    {"btnAvancar", id::kBtnAvancar, L"Avan\u00E7ar  >", L"Avancar  >"},
};

TEST(CodePageDrawing, AccentedLettersAreDrawnAsLettersWithTheirAccents) {
  const char* expected = std::getenv("VORA_EXPECTED_CODE_PAGE");
  ASSERT_NE(expected, nullptr);
  const UINT code_page = static_cast<UINT>(std::atoi(expected));
  ASSERT_EQ(GetACP(), code_page) << "the regional settings of this run are not in force";

  ScenarioRegistry registry;
  const ScenarioFolder folder(L"CodePageDrawing." + std::to_wstring(code_page));
  registry.SetDefaultInstance("DefaultInstance");
  folder.PlaceInstallerBesideGate();
  GateProcess gate(folder.PlaceGate(), folder.CurrentFolder(), folder.RecordPath());
  const HWND window = gate.WaitForMainWindow();
  ASSERT_NE(window, nullptr);
  const HWND body = GetDlgItem(window, id::kPanel2);
  const HWND next = GetDlgItem(body, id::kBtnAvancar);
  // The focus frame is drawn on "Avançar  >" before it is looked at.
  ASSERT_EQ(gate.WaitForFocus(next), next);

  for (const AccentedText& text : kAccentedTexts) {
    SCOPED_TRACE(text.control_name);
    const HWND control = GetDlgItem(body, text.control_id);
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(TextOf(control), text.accented);
    const std::string accented = SettledInkOf(control);
    if (text.control_id == id::kLabel1 && code_page == 1252) {
      EXPECT_EQ(accented, kUsuarioAsAlwaysDrawn);
    }
    SetText(control, text.plain);
    const std::string plain = SettledInkOf(control);
    SetText(control, text.accented);
    EXPECT_TRUE(InksTheBaseLettersAndMore(accented, plain)) << "with accents:\n"
                                                            << accented << "without:\n"
                                                            << plain;
  }

  ClickButton(GetDlgItem(body, id::kBtnCancelar));
  EXPECT_EQ(gate.WaitForExit(), DWORD{0});
}

}  // namespace
}  // namespace vora::e2e
