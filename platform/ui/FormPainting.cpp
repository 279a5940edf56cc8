// What a form paints itself: panels, pictures and the flat frame of its edit boxes.
#include "platform/ui/Form.h"

#include <algorithm>

namespace vora {

void Form::PaintDrawnControl(HWND window) {
  const PaintScope paint(window);
  const HDC dc = paint.get();
  const Control* control = Find(window);
  if (control == nullptr) return;
  RECT rect;
  GetClientRect(window, &rect);
  // A panel in its own colour, a picture on its parent's.
  FillRect(dc, &rect, BackgroundBrush(*control));
  if (control->kind == ControlKind::kPanel) {
    DrawEdge(dc, &rect, BDR_RAISEDINNER, BF_RECT);
    return;
  }
  // Pictures are drawn when first painted, as a stored picture is decoded when first drawn: the
  // window shows no later for them, and a window that closes at once never draws them.
  if (!control->picture && control->look.picture != nullptr) control->picture = control->look.picture(dpi_);
  if (!control->picture) return;
  BITMAP bitmap{};
  GetObjectW(control->picture.get(), sizeof bitmap, &bitmap);
  const MemoryDcHandle source(CreateCompatibleDC(dc));
  const Selection selected(source.get(), control->picture.get());
  // Natural size from the top-left corner; what lies beyond the box is cut off.
  BitBlt(dc, 0, 0, std::min<int>(bitmap.bmWidth, rect.right), std::min<int>(bitmap.bmHeight, rect.bottom),
         source.get(), 0, 0, SRCCOPY);
}

void Form::PaintEditFrame(HWND edit) {
  // A flat, thin grey frame in place of the sunken border.
  const WindowDcHandle dc(edit, WindowDcHandle::Area::kWholeWindow);
  RECT rect;
  GetWindowRect(edit, &rect);
  OffsetRect(&rect, -rect.left, -rect.top);
  FrameRect(dc.get(), &rect, GetSysColorBrush(COLOR_BTNSHADOW));
}

}  // namespace vora
