// The one window's record, which the window's calls (window.cpp) and its border and
// client area (window_border.cpp) both read: the window's state, kept in one place.
#ifndef BLOKFALL_PLATFORM_LAYER_THE_WINDOW_H
#define BLOKFALL_PLATFORM_LAYER_THE_WINDOW_H

#include "platform/win32.h"

namespace layer {

struct Window {
    WNDPROC proc;
    HWND handle;
    bool fullscreen;  // the exclusive level's: desktop-sized, the page scaled on it
    DWORD style;
    RECT outer;    // screen coordinates, as the game last placed it; the client area lies within
    bool invalid;  // WM_PAINT is due
    bool erase;    // and the update rectangle is to be erased first
    RECT update;   // client coordinates
    bool asked_bordered;  // what the layer last asked of the backend
    bool asked_resizable;
    bool shown;
};
// The window behind a handle, or null when it is gone.
Window *window_of(HWND hWnd);
// The window that exists, or null.
Window *current_window();
// The record of a window now made: all of it as given, and it exists.
Window *keep_window(const Window &made);
// The window is gone: no record.
void forget_window();

}  // namespace layer

#endif
