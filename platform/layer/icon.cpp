// The program's icon: LoadIconA, and the window that carries it. The pixels
// are compiled in (drawn by the art program at build time into icon_pixels.cpp),
// as Windows takes them from the program's own resources.
#include "platform/layer/icon.h"

#include "platform/layer/layer.h"

namespace layer {
extern const int ICON_SIDE;
extern const uint8_t ICON_RGBA[];
}  // namespace layer

namespace {

// What LoadIconA hands out for resource 1; the class only stores it.
int program_icon_tag;

// Marks the SDL window as carrying the icon, for the seam to see.
constexpr const char *ICON_MARK = "blokfall-icon";

}  // namespace

namespace layer {

void set_window_icon(SDL_Window *sdl, HICON icon)
{
    if (sdl == nullptr || icon != (HICON)&program_icon_tag)
        return;
    // SDL copies the pixels into the window system's property: nothing to keep.
    SDL_Surface *s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t *>(ICON_RGBA),
                                                        ICON_SIDE,
                                                        ICON_SIDE,
                                                        32,
                                                        ICON_SIDE * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr)
        return;
    SDL_SetWindowIcon(sdl, s);
    SDL_FreeSurface(s);
    SDL_SetWindowData(sdl, ICON_MARK, &program_icon_tag);
}

bool has_program_icon(SDL_Window *sdl)
{
    return sdl != nullptr && SDL_GetWindowData(sdl, ICON_MARK) == &program_icon_tag;
}

}  // namespace layer

HICON layer::win32::LoadIconA(HINSTANCE, LPCSTR lpIconName)
{
    return lpIconName == MAKEINTRESOURCEA(1) ? (HICON)&program_icon_tag : nullptr;
}
