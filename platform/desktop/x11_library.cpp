// The X libraries, loaded once a process.
#include "platform/desktop/x11_library.h"

namespace layer {

void *x11_library()
{
    static void *const library = SDL_LoadObject("libX11.so.6");
    return library;
}

void *xext_library()
{
    static void *const library = SDL_LoadObject("libXext.so.6");
    return library;
}

}  // namespace layer
