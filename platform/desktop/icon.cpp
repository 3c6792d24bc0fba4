// The program's icon on its window. The pixels are compiled in (drawn by the art
// program at build time into icon_pixels.cpp), as Windows takes them from the
// program's own resources.
#include "platform/desktop/icon.h"

#include <cstdint>

namespace layer {
extern const int ICON_SIDE;
extern const uint8_t ICON_RGBA[];
}  // namespace layer

namespace desktop {

void set_program_icon(SDL_Window *sdl)
{
    // SDL copies the pixels into the window system's property: nothing to keep.
    SDL_Surface *s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t *>(layer::ICON_RGBA),
                                                        layer::ICON_SIDE,
                                                        layer::ICON_SIDE,
                                                        32,
                                                        layer::ICON_SIDE * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr)
        return;
    SDL_SetWindowIcon(sdl, s);
    SDL_FreeSurface(s);
}

}  // namespace desktop
