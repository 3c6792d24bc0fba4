// The display going away under the program: the X server or the compositor ends, or
// the connection to it breaks. The backend brings it in as an event, and the layer
// closes the game's window for it, as a close by the window system does, so the game
// ends its own way. Left alone, Xlib ends the
// process itself (code 1), and SDL's Wayland driver only says so with its quit event.
#ifndef BLOKFALL_PLATFORM_DESKTOP_DISPLAY_LOSS_H
#define BLOKFALL_PLATFORM_DESKTOP_DISPLAY_LOSS_H

#include <SDL.h>

namespace layer {

// Once the window exists (sdl_window.cpp): the loss of its X connection, if it is on X11,
// is the layer's to take, and Xlib comes back from it instead of ending the process.
void watch_connection_of(SDL_Window *w);
// SDL's quit event came (events.cpp): its word that the display has gone, or on other
// systems that the system ends the program.
void note_quit_event();
// The window is to close because its display went, or the system ends the program.
bool end_of_display();
// A watched X connection broke: from then on nothing may wait on it, SDL's own
// goodbye to it included.
bool x_connection_lost();
// At the display's stop, before SDL closes its connections.
void display_loss_reset();

}  // namespace layer

#endif
