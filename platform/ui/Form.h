#pragma once
// A top-level window built from a FormSpec: it creates the controls of the table, scales the layout
// to the monitor's DPI, keeps the focus as a dialog box does and calls the bound event handlers.
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/ControlTable.h"
#include "platform/win32/Dpi.h"
#include "platform/win32/UniqueHandle.h"

namespace vora {

class Form {
 public:
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  HWND Handle() const { return window_.get(); }
  Application& App() const { return application_; }

  // Runs the show handler (an escaping error goes to the default error report), then shows the
  // window and makes it active.
  void Show();
  // As the title bar's close box: closing the main window requests termination.
  void Close();

 protected:
  explicit Form(Application& application);
  ~Form();

  template <typename FormType>
  void Build(const FormSpec<FormType>& description) {
    auto& self = static_cast<FormType&>(*this);
    on_show_ = static_cast<Handler>(description.on_show);
    CreateFrame(description.caption, description.client_width, description.client_height,
                description.font_face, description.font_points);
    for (const std::size_t index : CreationOrder(description.controls)) {
      const ControlSpec<FormType>& control = description.controls[index];
      const HWND parent = control.parent == nullptr ? Handle() : self.*(control.parent);
      self.*(control.field) = AddControl(control.id, control.kind, parent, control.bounds, control.tab_order,
                                         control.text, control.look, static_cast<Handler>(control.on_click));
    }
  }

 private:
  using Handler = void (Form::*)();

  struct Control {
    HWND window = nullptr;
    ControlKind kind = ControlKind::kLabel;
    HWND parent = nullptr;
    Bounds bounds{};
    int tab_order = kNoTabStop;
    Look look;
    Handler on_click = nullptr;
    BrushHandle own_background;       // fixed background colours
    mutable BitmapHandle picture;     // drawn for the current DPI when first painted
    WNDPROC original_proc = nullptr;  // edit boxes, whose frame the form paints
  };

  void CreateFrame(const wchar_t* caption, int client_width, int client_height, const wchar_t* font_face,
                   int font_points);
  HWND AddControl(int id, ControlKind kind, HWND parent, Bounds bounds, int tab_order, const wchar_t* text,
                  const Look& look, Handler on_click);
  // The frame's rectangle at the current DPI, centred on the primary monitor.
  RECT PlacedFrame() const;
  // Scales the window and every control to a new DPI.
  void ApplyDpi(UINT dpi);
  void MakeFonts();
  HFONT FontOf(const Look& look) const;
  // Where a control goes at the current DPI; a label is never smaller than its text.
  RECT ControlRect(ControlKind kind, const Bounds& bounds, const Look& look, std::wstring_view text) const;

  const Control* Find(HWND window) const;
  HBRUSH BackgroundBrush(const Control& control) const;
  COLORREF BackgroundColour(HWND window) const;
  void Click(const Control& control);
  void RestoreFocus();

  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT ColourStatic(HDC dc, HWND control_window);
  void PaintPanel(HWND panel);
  void PaintPicture(HWND picture);
  void PaintEditFrame(HWND edit);

  static Form* FromWindow(HWND window);
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK PictureProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  Application& application_;
  Handler on_show_ = nullptr;
  int client_width_ = 0;
  int client_height_ = 0;
  std::wstring font_face_;
  int font_points_ = 0;
  UINT dpi_ = kDesignDpi;
  FontHandle font_;
  FontHandle bold_font_;
  HWND saved_focus_ = nullptr;
  std::vector<Control> controls_;
  WindowHandle window_;  // last: destroyed first, while the control records still exist
};

}  // namespace vora
