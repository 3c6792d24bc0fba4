// The program's icon on its window (icon.cpp).
#ifndef BLOKFALL_PLATFORM_LAYER_ICON_H
#define BLOKFALL_PLATFORM_LAYER_ICON_H

#include "platform/win32.h"

#include <SDL.h>

namespace layer {

// The window's icon, from the class: the program's own when LoadIconA gave it.
void set_window_icon(SDL_Window *sdl, HICON icon);
bool has_program_icon(SDL_Window *sdl);

}  // namespace layer

#endif
