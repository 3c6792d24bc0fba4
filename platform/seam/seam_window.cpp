// The window calls only tests make, over the layer's window: the seam build only.
#include "platform/layer/window.h"
#include "platform/seam/trace.h"
#include "platform/testing.h"

// Answers two window calls from the layer's own window and writes a trace line for each, failures
// included. GetWindowRect copies the stored outer rectangle, and on failure leaves lpRect alone
// and traces zeros. InvalidateRect hands its area on to the layer.
BOOL GetWindowRect(HWND hWnd, LPRECT lpRect)
{
    layer::Window *w = layer::window_of(hWnd);
    const bool fails = w == nullptr || lpRect == nullptr;
    const RECT none{0, 0, 0, 0};
    if (!fails)
        *lpRect = w->outer;
    layer::trace::write_line(layer::trace::begin_line(),
                             "GetWindowRect",
                             layer::trace::placed(fails ? &none : &w->outer),
                             layer::trace::failed(fails));
    return fails ? 0 : 1;
}

BOOL InvalidateRect(HWND hWnd, const RECT *lpRect, BOOL bEraseBkgnd)
{
    layer::Window *w = layer::window_of(hWnd);
    layer::trace::write_line(layer::trace::begin_line(),
                             "InvalidateRect",
                             layer::trace::placed(lpRect),
                             bEraseBkgnd ? 1 : 0);
    // The trace line is already written, so a call with an unknown handle still shows there but
    // invalidates nothing.
    if (w == nullptr)
        return 0;
    layer::invalidate(w, lpRect, bEraseBkgnd != 0);
    return 1;
}
