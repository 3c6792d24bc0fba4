/* A close asked of a window by another client of the X server, as a window
 * manager asks it. Apart from the test, whose test framework Xlib's macros
 * would break. */
#include "tests/realwindow/x_close.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

int ask_close(const char *display, SDL_Window *sdl)
{
    SDL_SysWMinfo info;
    SDL_memset(&info, 0, sizeof info);
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(sdl, &info) || info.subsystem != SDL_SYSWM_X11)
        return 0;
    Window window = info.info.x11.window;
    Display *other = XOpenDisplay(display);
    if (other == NULL)
        return 0;
    XEvent e = {0};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(other, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)XInternAtom(other, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    const int sent = XSendEvent(other, window, False, NoEventMask, &e) != 0;
    XCloseDisplay(other);
    return sent;
}
