// The desktop's present (present.cpp): backend::present over the window SDL made.
#ifndef BLOKFALL_PLATFORM_DESKTOP_PRESENT_H
#define BLOKFALL_PLATFORM_DESKTOP_PRESENT_H

#include "platform/backend.h"

#include <SDL.h>

namespace layer {

// How a new window is shown, where the environment names no renderer: on X11 through
// one small buffer that the X server draws from (x11_present.cpp), else straight into
// the framebuffer SDL gives; otherwise a renderer (any that works).
bool present_start(SDL_Window *w);
void present_stop();
}  // namespace layer

#endif
