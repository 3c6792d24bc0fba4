// Showing the page on the screen (present.cpp); the layer's Flip and Blt call it.
#ifndef BLOKFALL_PLATFORM_DESKTOP_PRESENT_H
#define BLOKFALL_PLATFORM_DESKTOP_PRESENT_H

#include "platform/pixels.h"
#include <SDL.h>

namespace layer {

// ---- showing pages (present.cpp) ------------------------------------------------

// How a new window is shown, where the environment names no renderer: on X11 through
// one small buffer that the X server draws from (x11_present.cpp), else straight into
// the framebuffer SDL gives; otherwise a renderer (any that works).
bool present_start(SDL_Window *w);
void present_stop();
// The page scaled to the window, 4:3 kept, black bars around; only what differs from
// the page last shown is drawn and sent.
void present_page(const pixels::Image *page);
// The window black, all of it (UpdateWindow with nothing to paint).
void present_black();
// The client area of a bordered window, pixel for pixel: the n rectangles of it that
// changed (client coordinates), or all of it when rects is null.
void present_client(const pixels::Image *client, const pixels::Rect *rects, int n);
// The next present sends the whole window, bars included (a restore, a new level).
void present_whole_next();
// The whole window again, now, from what was last shown (an expose).
void present_again();
// At each Flip and each Blt of the page onto the window: a line with the clock, only
// where the benchmark asks (flip_log.cpp).

}  // namespace layer

#endif
