// Which window system shows a window, as SDL tells it, and the X connection behind
// it. SDL's header for that brings in Xlib's, so only window_system.cpp includes it.
#ifndef BLOKFALL_PLATFORM_DESKTOP_WINDOW_SYSTEM_H
#define BLOKFALL_PLATFORM_DESKTOP_WINDOW_SYSTEM_H

#include <SDL.h>

namespace layer {

// SDL names a window system that shows the window to the player (X11, Wayland,
// KMS/DRM, any system's own). Its drivers that show nothing (dummy, offscreen,
// evdev) name none.
bool shown_by_window_system(SDL_Window *w);
// The window's X connection and X window; false where it is not on X11.
bool x11_window_of(SDL_Window *w, void **display, unsigned long *window);

}  // namespace layer

#endif
