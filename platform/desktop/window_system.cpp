// SDL's system information of a window: which window system it is on.
#include "platform/desktop/window_system.h"

#include <SDL_syswm.h>

namespace {

bool info_of(SDL_Window *w, SDL_SysWMinfo *info)
{
    *info = SDL_SysWMinfo{};
    SDL_VERSION(&info->version);
    return w != nullptr && SDL_GetWindowWMInfo(w, info);
}

}  // namespace

namespace layer {

bool shown_by_window_system(SDL_Window *w)
{
    SDL_SysWMinfo info;
    return info_of(w, &info) && info.subsystem != SDL_SYSWM_UNKNOWN;
}

bool x11_window_of(SDL_Window *w, void **display, unsigned long *window)
{
    SDL_SysWMinfo info;
    if (!info_of(w, &info) || info.subsystem != SDL_SYSWM_X11 || info.info.x11.display == nullptr)
        return false;
    *display = info.info.x11.display;
    *window = info.info.x11.window;
    return true;
}

}  // namespace layer
