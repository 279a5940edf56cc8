#pragma once
// A top-level window built from a FormLayout: it creates the controls of the table, scales the layout
// to the monitor's DPI, keeps the focus as a dialog box does and calls the bound event handlers. No
// error leaves its window procedures: each goes to the application's default error report.
//
// Its parts, one file each: Form.cpp (building, showing, closing), FormScaling.cpp (fonts and
// rectangles at a DPI), FormColours.cpp, FormPainting.cpp, FormInput.cpp (clicks and focus),
// FormMessages.cpp (window classes and procedures).
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/ControlTable.h"
#include "platform/ui/CreationOrder.h"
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
  // window, by default making it active.
  void Show(int command = SW_SHOWNORMAL);
  // As the title bar's close box: closing the main window requests termination.
  void Close();

 protected:
  explicit Form(Application& application);
  ~Form();

  template <typename FormType>
  void Build(const FormLayout<FormType>& layout) {
    auto& self = static_cast<FormType&>(*this);
    on_show_ = static_cast<Handler>(layout.on_show);
    CreateFrame(layout.caption, ContentSize(layout.controls), layout.font_face, layout.font_points);
    for (const std::size_t index : CreationOrder(layout.controls)) {
      const ControlRow<FormType>& row = layout.controls[index];
      const HWND parent = row.parent == nullptr ? Handle() : self.*(row.parent);
      self.*(row.field) = AddControl(row.id, row.kind, parent, row.bounds, row.text, row.look,
                                     static_cast<Handler>(row.on_click));
    }
  }

 private:
  using Handler = void (Form::*)();

  struct Control {
    HWND window = nullptr;
    ControlKind kind = ControlKind::kLabel;
    HWND parent = nullptr;
    Bounds bounds{};
    Look look;
    Handler on_click = nullptr;
    // Drawn in the system's sans serif: the form's face lacks a letter of the text it was built with.
    bool letters_face = false;
    BrushHandle own_background;       // fixed background colours
    mutable BitmapHandle picture;     // drawn for the current DPI when first painted
    WNDPROC original_proc = nullptr;  // edit boxes, whose frame the form paints
  };

  // Building (Form.cpp).
  void CreateFrame(const wchar_t* caption, SIZE client_size, const wchar_t* font_face, int font_points);
  HWND AddControl(int id, ControlKind kind, HWND parent, Bounds bounds, const wchar_t* text, const Look& look,
                  Handler on_click);
  const Control* Find(HWND window) const;

  // Scaling (FormScaling.cpp).
  void MakeFonts();
  // Whether the form's face lacks a letter of `text` in the control's weight. Asked once, of the text a
  // control is built with (a label's or button's fixed text, an edit box's first text), never of what
  // is typed.
  bool NeedsLettersFace(const Look& look, std::wstring_view text) const;
  // The form's font in the control's weight, or the system's sans serif at the same size.
  HFONT FontFor(const Look& look, bool letters_face) const;
  // Where a control goes at the current DPI; a label is never smaller than its text.
  RECT ControlRect(ControlKind kind, const Bounds& bounds, HFONT font, std::wstring_view text) const;
  // The frame's rectangle at the current DPI, centred on the primary monitor.
  RECT PlacedFrame() const;
  // Scales the window and every control to a new DPI.
  void ApplyDpi(UINT dpi);
  // The window has moved to a monitor of another DPI.
  void DpiChanged(UINT dpi, const RECT& suggested);

  // Colours (FormColours.cpp).
  HBRUSH BackgroundBrush(const Control& control) const;
  COLORREF BackgroundColour(HWND window) const;
  LRESULT ColourStatic(HDC dc, HWND control_window);

  // Painting (FormPainting.cpp).
  void PaintDrawnControl(HWND window);
  void PaintEditFrame(HWND edit);

  // Clicks and focus (FormInput.cpp).
  // A control's notification, or a dialog key (Enter, Escape) with no source.
  void Command(WORD id, WORD notification, HWND source);
  void Click(const Control& control);
  void PressFocusedButton();
  void SaveFocus();
  void RestoreFocus();

  // Messages (FormMessages.cpp).
  static void RegisterWindowClasses(HINSTANCE instance);
  static Form* FromWindow(HWND window);
  // Runs the form's part of one message; an error goes to the default error report instead of out of
  // the window procedure, and the message counts as handled.
  template <typename Work>
  LRESULT Deliver(HWND window, UINT message, Work&& work) noexcept;
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  // Panels and pictures, which the form draws itself.
  static LRESULT CALLBACK DrawnControlProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  Application& application_;
  Handler on_show_ = nullptr;
  SIZE client_size_{};  // at 96 DPI
  std::wstring font_face_;
  int font_points_ = 0;
  UINT dpi_ = kDesignDpi;
  FontHandle font_;
  FontHandle bold_font_;
  FontHandle letters_font_;  // the fallback for texts the form's face cannot show
  FontHandle letters_bold_font_;
  HWND saved_focus_ = nullptr;
  std::vector<Control> controls_;
  WindowHandle window_;  // last: destroyed first, while the control records still exist
};

}  // namespace vora
