// SDL's video: its start and stop for the backend's display, and whether what it
// shows reaches a player (video.cpp).
#ifndef BLOKFALL_PLATFORM_DESKTOP_VIDEO_H
#define BLOKFALL_PLATFORM_DESKTOP_VIDEO_H

#include <SDL.h>

namespace layer {

// Nothing can be shown: SDL's video is not up, or its driver has made a window that no
// window system shows (offscreen, dummy, evdev).
bool no_display();

}  // namespace layer

namespace desktop {

// SDL's video started, or stopped (video.cpp): no_display follows.
void note_video(bool up);
// Whether the player can see a window SDL made: it is on a window system. The game's
// window asks; no_display() keeps the answer until video stops.
bool window_can_show(SDL_Window *w);

}  // namespace desktop

#endif
