// The X libraries the layer calls itself (the window manager's check, the error
// handler, the present), loaded at run time from the ones SDL uses, so that the
// layer needs no X headers to build.
#ifndef BLOKFALL_PLATFORM_DESKTOP_X11_LIBRARY_H
#define BLOKFALL_PLATFORM_DESKTOP_X11_LIBRARY_H

#include <SDL.h>

namespace layer {

// libX11 and libXext, each loaded the first time it is asked for and kept for the
// process, as SDL's own use keeps them; null where it cannot be loaded.
void *x11_library();
void *xext_library();

// One function of such a library; false where it is missing.
template <typename F>
bool x11_function(void *library, const char *name, F *f)
{
    *f = library != nullptr ? (F)SDL_LoadFunction(library, name) : nullptr;
    return *f != nullptr;
}

}  // namespace layer

#endif
