// The present through an SDL renderer (renderer_present.cpp), where the window has no
// framebuffer or the environment names a renderer: present.cpp's third way.
#ifndef BLOKFALL_PLATFORM_DESKTOP_RENDERER_PRESENT_H
#define BLOKFALL_PLATFORM_DESKTOP_RENDERER_PRESENT_H

#include "platform/pixels/changes.h"

#include <SDL.h>

namespace layer {

// A renderer for the window, any that works; false when none does.
bool renderer_start(SDL_Window *w);
void renderer_stop();
// backend::present through it, `shown` the present's record.
void renderer_present(pixels::Shown *shown, const pixels::Image &page, pixels::Rect source,
                      const pixels::Rect *destination, const pixels::Rect *changed, int n);
// Part of the window (null: all of it) black.
void renderer_black(const pixels::Rect *part);
// The last frame again, all of it.
void renderer_again();

}  // namespace layer

#endif
