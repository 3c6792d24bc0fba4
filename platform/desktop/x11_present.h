// Showing pixels in an X11 window from one small buffer, band by band, in place of SDL's
// framebuffer: that one is the whole window (33 MB at 3840 x 2160), and every page of it
// is touched. Used by present.cpp only.
#ifndef BLOKFALL_PLATFORM_DESKTOP_X11_PRESENT_H
#define BLOKFALL_PLATFORM_DESKTOP_X11_PRESENT_H

#include "platform/pixels/scale.h"

#include <SDL.h>

#include <cstdint>

namespace layer {

// Takes up the window's X connection: false (holding nothing) where the window is not
// on X11, the X calls cannot be loaded, or its visual is not one the pixel table writes.
// `format` is the SDL pixel format of the window's pixels.
bool x11_start(SDL_Window *w, uint32_t *format);
void x11_stop();
// Part `part` of d (window coordinates, within the window; clipped to d) drawn from src's
// rectangle s, scaled as pixels::scale does, in the screen's format.
void x11_draw(pixels::Rect d, pixels::Rect part, const pixels::Image *src, pixels::Rect s,
              const pixels::ScreenFormat *format);
// Rectangles of the window filled with `pixel` by the X server.
void x11_fill(const pixels::Rect *rects, int n, uint32_t pixel);
// What was drawn and filled, on its way to the server.
void x11_send();

}  // namespace layer

#endif
