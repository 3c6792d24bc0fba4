// The one window (window.cpp), its border, place, client area and WM_PAINT
// (window_border.cpp).
#ifndef BLOKFALL_PLATFORM_LAYER_WINDOW_H
#define BLOKFALL_PLATFORM_LAYER_WINDOW_H

#include "platform/win32.h"

#include <SDL.h>

namespace layer {

// ---- the window (window.cpp) ----------------------------------------------------

struct Window {
    SDL_Window *sdl;
    WNDPROC proc;
    HWND handle;
    bool fullscreen;  // the exclusive level's: desktop-sized, the page scaled on it
    DWORD style;
    RECT outer;    // screen coordinates, as the game last placed it; the client area lies within
    bool invalid;  // WM_PAINT is due
    bool erase;    // and the update rectangle is to be erased first
    RECT update;   // client coordinates
    bool asked_bordered;  // what the layer last asked of SDL
    bool asked_resizable;
    bool placed_bordered;  // shown with a border once: the window system has placed it so
};
// The window behind a handle, or null when it is gone.
Window *window_of(HWND hWnd);
// The window that exists, or null.
Window *current_window();
// Full screen for the display device, or back to the window's own shape when it is released.
void set_fullscreen(Window *w, bool on);
void window_reset();
// The window's X connection broke (display_loss.cpp): SDL's window is asked nothing
// more, since its show and hide would wait for ever, and is left to the process's end.
void window_display_gone();

// ---- the window's border and client area (window_border.cpp) --------------------

// How far the outer rectangle of a window of this style reaches beyond its client area:
// the window manager's border once it has bordered a window, the layer's own until then.
RECT border_of(DWORD style);
// Takes up the border the window manager gave the window, if it differs from the one in use:
// the client area stays as it is, the window centred where it was.
void learn_border(Window *w);
// Forgets the border learnt, as at program start: the window it was learnt on is gone.
void forget_border();
// The client area in screen coordinates.
RECT client_on_screen(const Window *w);
// The SDL window takes the recorded shape: border, size, place (unless full screen).
void apply_shape(Window *w);
// A new SDL window in the recorded shape, hidden; asked to be full screen from the
// start where `full_screen` says so.
SDL_Window *create_shaped(Window *w, const char *caption, bool full_screen);
// Shown or hidden: ShowWindow's and SetWindowPos's one way.
void set_visible(Window *w, bool on);
// Marks part of the client area (null: all) for WM_PAINT.
void invalidate(Window *w, const RECT *client_rect, bool erase);
// What the window system did to the window: moved, resized by the user, uncovered.
void window_event(const SDL_WindowEvent &e);
// The window that has WM_PAINT due, or null.
Window *paint_due();
// BeginPaint's work without the journal: what the default procedure does too.
void begin_paint(Window *w, PAINTSTRUCT *ps);

}  // namespace layer

#endif
