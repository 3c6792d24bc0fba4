// The game's one SDL window (sdl_window.cpp): what the rest of the desktop backend asks of it.
#ifndef BLOKFALL_PLATFORM_DESKTOP_SDL_WINDOW_H
#define BLOKFALL_PLATFORM_DESKTOP_SDL_WINDOW_H

#include <SDL.h>

namespace desktop {

// Whether the window is open, its display gone or not.
bool window_open();
// The SDL window, or null: none is open, or its display has gone.
SDL_Window *game_window();
// The window's SDL id, 0 once its display has gone: only its own events are the window's.
Uint32 game_window_id();
// The window's X connection broke (display_loss.cpp): SDL's window is asked nothing
// more, since its show and hide would wait for ever, and is left to the process's end.
void window_display_gone();

}  // namespace desktop

#endif
