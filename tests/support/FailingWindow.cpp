// A test program built as the gate is (application object, one form, the event loop under a guard)
// whose window fails on purpose, for the scenarios that check that no error leaves a window
// procedure: the default error report shows it and the program carries on, and ends with exit code 0.
// VORA_FAILING_WINDOW chooses the failure:
//   paint   the window's picture cannot be drawn the first time it is painted (later it is a green square)
//   table   the window's control table cannot be built (a label names a box under another parent)
#include <windows.h>

#include <array>
#include <stdexcept>
#include <string>

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

namespace vora {
namespace {

constexpr int kPictureSize = 40;

// Fails the first time, as drawing does when memory runs out; later draws a green square.
BitmapHandle PictureThatFailsOnce(UINT) {
  static bool failed = false;  // this test program's own state
  if (!failed) {
    failed = true;
    throw std::runtime_error("The picture cannot be drawn");
  }
  const WindowDcHandle screen(nullptr);
  BitmapHandle picture(CreateCompatibleBitmap(screen.get(), kPictureSize, kPictureSize));
  const MemoryDcHandle dc(CreateCompatibleDC(screen.get()));
  const Selection selected(dc.get(), picture.get());
  const BrushHandle green(CreateSolidBrush(RGB(0, 128, 0)));
  const RECT all{0, 0, kPictureSize, kPictureSize};
  FillRect(dc.get(), &all, green.get());
  return picture;
}

constexpr Look kPictureThatFailsOnce = [] {
  Look look;
  look.picture = &PictureThatFailsOnce;
  return look;
}();

class PictureWindow : public Form {
 public:
  explicit PictureWindow(Application& application) : Form(application) { Build(kLayout); }
  HWND picture = nullptr;

 private:
  // clang-format off
  static constexpr std::array<ControlRow<PictureWindow>, 1> kControls{{
    {&PictureWindow::picture, 10, ControlKind::kPicture, nullptr, {10, 10, kPictureSize, kPictureSize}, kNoTabStop, nullptr, kPictureThatFailsOnce, nullptr, L""},
  }};
  // clang-format on
  static constexpr FormLayout<PictureWindow> kLayout{
      .caption = L"Failing window",
      .font_face = L"MS Sans Serif",
      .font_points = 8,
      .on_show = nullptr,
      .controls = kControls,
  };
};

class UnbuildableWindow : public Form {
 public:
  explicit UnbuildableWindow(Application& application) : Form(application) { Build(kLayout); }
  HWND panel = nullptr;
  HWND other_panel = nullptr;
  HWND box = nullptr;
  HWND label = nullptr;

 private:
  // clang-format off
  static constexpr std::array<ControlRow<UnbuildableWindow>, 4> kControls{{
    {&UnbuildableWindow::panel,       1, ControlKind::kPanel, nullptr,                         {0,   0, 100, 50}, 0,          nullptr,                 {}, nullptr, L""},
    {&UnbuildableWindow::other_panel, 2, ControlKind::kPanel, nullptr,                         {0,  50, 100, 50}, 1,          nullptr,                 {}, nullptr, L""},
    {&UnbuildableWindow::box,         3, ControlKind::kEdit,  &UnbuildableWindow::panel,       {10, 10,  80, 21}, 0,          nullptr,                 {}, nullptr, L""},
    {&UnbuildableWindow::label,       4, ControlKind::kLabel, &UnbuildableWindow::other_panel, {10, 10,  80, 13}, kNoTabStop, &UnbuildableWindow::box, {}, nullptr, L"x"},
  }};
  // clang-format on
  static constexpr FormLayout<UnbuildableWindow> kLayout{
      .caption = L"Failing window",
      .font_face = L"MS Sans Serif",
      .font_points = 8,
      .on_show = nullptr,
      .controls = kControls,
  };
};

std::wstring Failure() {
  wchar_t failure[16] = {};
  GetEnvironmentVariableW(L"VORA_FAILING_WINDOW", failure, 16);
  return failure;
}

}  // namespace
}  // namespace vora

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  vora::Application application(instance);
  application.Guard([&] {
    if (vora::Failure() == L"table") {
      application.Create<vora::UnbuildableWindow>();
    } else {
      application.Create<vora::PictureWindow>();
    }
    application.Run();
  });
  return 0;
}
