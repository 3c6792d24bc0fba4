// The program's icon on its SDL window (icon.cpp).
#ifndef BLOKFALL_PLATFORM_DESKTOP_ICON_H
#define BLOKFALL_PLATFORM_DESKTOP_ICON_H

#include <SDL.h>

namespace desktop {

void set_program_icon(SDL_Window *sdl);

}  // namespace desktop

#endif
