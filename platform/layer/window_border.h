// The window's border, place, client area and WM_PAINT (window_border.cpp).
#ifndef BLOKFALL_PLATFORM_LAYER_WINDOW_BORDER_H
#define BLOKFALL_PLATFORM_LAYER_WINDOW_BORDER_H

#include "platform/backend.h"
#include "platform/layer/the_window.h"
#include "platform/win32.h"

namespace layer {

// How far the outer rectangle of a window of this style reaches beyond its client area:
// the window manager's border once it has bordered a window, the layer's own until then.
RECT border_of(DWORD style);
// Forgets the border learnt, as at program start: the window it was learnt on is gone.
void forget_border();
// The client area in screen coordinates.
RECT client_on_screen(const Window *w);
// The backend's window takes the recorded shape: border, size, place (unless full screen).
void apply_shape(Window *w);
// The backend's window in the recorded shape, hidden; a popup over the whole desktop
// where `covers_desktop` says so. False when none could be made.
bool open_shaped(Window *w, const char *caption, bool covers_desktop, bool icon);
// Shown or hidden: ShowWindow's and SetWindowPos's one way.
void set_visible(Window *w, bool on);
// Marks part of the client area (null: all) for WM_PAINT.
void invalidate(Window *w, const RECT *client_rect, bool erase);
// What the window system did to the window: moved, resized by the user, uncovered. True
// when that makes a message for the queue (the user's resize: WM_SIZE).
bool window_event(Window *w, const backend::Event &e, MSG *posted);
// The window that has WM_PAINT due, or null.
Window *paint_due();
// BeginPaint's work without the journal: what the default procedure does too.
void begin_paint(Window *w, PAINTSTRUCT *ps);

}  // namespace layer

#endif
