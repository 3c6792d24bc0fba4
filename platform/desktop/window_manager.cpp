// What answers a full-screen request. SDL on X11 waits up to 100 ms for a window
// manager to change the window's shape; without one, the wait always runs out.
#include "platform/desktop/window_manager.h"

#include "platform/desktop/sdl_window.h"
#include "platform/desktop/state.h"
#include "platform/desktop/window_system.h"
#include "platform/desktop/x11_library.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>

namespace {

// The few Xlib calls needed (x11_library.h), each of the type of Xlib's own.
using InternAtom = decltype(&XInternAtom);
using DefaultRootWindow = decltype(&XDefaultRootWindow);
using GetWindowProperty = decltype(&XGetWindowProperty);
using Free = decltype(&XFree);

// A window manager that follows the desktop conventions names its window on the root.
bool x11_manager_runs(void *x11, Display *display)
{
    InternAtom intern;
    DefaultRootWindow root_of;
    GetWindowProperty property;
    Free release;
    if (!layer::x11_function(x11, "XInternAtom", &intern) ||
        !layer::x11_function(x11, "XDefaultRootWindow", &root_of) ||
        !layer::x11_function(x11, "XGetWindowProperty", &property) ||
        !layer::x11_function(x11, "XFree", &release))
        return true;
    const Atom check = intern(display, "_NET_SUPPORTING_WM_CHECK", True);  // only if it exists
    Atom type = None;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char *data = nullptr;
    const bool named = check != 0 &&
                       property(display,
                                root_of(display),
                                check,
                                0,
                                1,
                                False,
                                AnyPropertyType,
                                &type,
                                &format,
                                &items,
                                &left,
                                &data) == Success &&
                       type != None && items > 0;
    if (data != nullptr)
        release(data);
    return named;
}

Display *display_of(SDL_Window *w)
{
    void *display = nullptr;
    unsigned long window = 0;
    return layer::x11_window_of(w, &display, &window) ? static_cast<Display *>(display) : nullptr;
}

// Asked on SDL's own connection to the server, not one of the layer's: SDL names
// it only through a window, so before the game's exists a hidden one, never shown,
// stands in for the moment.
bool x11_manager_runs(void *x11)
{
    if (SDL_Window *w = desktop::game_window())
        if (Display *display = display_of(w))
            return x11_manager_runs(x11, display);
    SDL_Window *stand_in = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
    Display *display = display_of(stand_in);
    const bool runs = display == nullptr || x11_manager_runs(x11, display);
    if (stand_in != nullptr)
        SDL_DestroyWindow(stand_in);
    return runs;
}

}  // namespace

namespace layer {

namespace {
// What the window manager makes of a full-screen window, once looked up.
#define WINDOW_MANAGER_STATE(X)    \
    X(bool, answer_known, , false) \
    X(FullScreenAnswer, answer, , FullScreenAnswer::system)
WINDOW_MANAGER_STATE(STATE_DEFINE)

FullScreenAnswer look_up_answer()
{
    const char *driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || strcmp(driver, "x11") != 0)
        return FullScreenAnswer::system;
    void *x11 = x11_library();
    if (x11 == nullptr)
        return FullScreenAnswer::shape_change;
    return x11_manager_runs(x11) ? FullScreenAnswer::shape_change : FullScreenAnswer::none;
}
}  // namespace

// Looked up once for each window (two round trips to the X server): the window's place and border and its full screen all follow from it.
FullScreenAnswer full_screen_answer()
{
    if (!answer_known && SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        answer = look_up_answer();
        answer_known = true;
    }
    return answer_known ? answer : look_up_answer();
}

bool system_places_windows()
{
    const char *driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && strcmp(driver, "wayland") == 0;
}

void forget_full_screen_answer()
{
    answer_known = false;
    answer = FullScreenAnswer::system;
}

}  // namespace layer

namespace desktop {

using layer::answer;
using layer::answer_known;
using layer::FullScreenAnswer;
STATE_OF_FILE(window_manager, WINDOW_MANAGER_STATE)

}  // namespace desktop
