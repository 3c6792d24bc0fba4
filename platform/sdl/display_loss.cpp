// The display going away: Xlib's broken connection and SDL's quit event.
#include "platform/sdl/display_loss.h"

#include "platform/sdl/window.h"
#include "platform/sdl/window_system.h"
#include "platform/sdl/x11_library.h"

#include <X11/Xlib.h>

namespace {

// Xlib's handlers for a broken connection: the first reports it, the second (set on
// each connection; libX11 1.7 and later) ends the process unless replaced.
using SetIOErrorHandler = decltype(&XSetIOErrorHandler);
using SetIOErrorExitHandler = decltype(&XSetIOErrorExitHandler);

bool x_lost = false;
bool quit_event = false;

// SDL's connection for the window and the window manager's brief check.
constexpr int MOST_WATCHED = 2;
void *watched[MOST_WATCHED] = {};
XIOErrorHandler io_error_handler_before = nullptr;

bool is_watched(void *display)
{
    for (void *d : watched)
        if (d != nullptr && d == display)
            return true;
    return false;
}

// On a connection the layer watches the loss is no error to report: the window
// closes, as on any close. Any other goes on to Xlib's message, and its end.
int on_io_error(Display *display)
{
    if (is_watched(display))
        return 0;
    return io_error_handler_before != nullptr ? io_error_handler_before(display) : 0;
}

// In place of Xlib's exit. Xlib comes back into the call that found the loss, and
// every later call on the connection returns at once. SDL would still wait on it
// for ever to show or hide the window, so nothing more is asked of SDL's window.
void on_connection_lost(Display *, void *)
{
    x_lost = true;
    layer::window_display_gone();
}

// Xlib's report of a broken connection, once a process: it is global.
bool io_error_handler_set()
{
    static bool set = false;
    SetIOErrorHandler set_handler;
    if (!set && layer::x11_function(layer::x11_library(), "XSetIOErrorHandler", &set_handler)) {
        io_error_handler_before = set_handler(on_io_error);
        set = true;
    }
    return set;
}

}  // namespace

namespace layer {

void watch_x_connection(void *display)
{
    SetIOErrorExitHandler set_exit;
    if (display == nullptr || is_watched(display) || !io_error_handler_set() ||
        !x11_function(x11_library(), "XSetIOErrorExitHandler", &set_exit))
        return;
    for (void *&d : watched)
        if (d == nullptr) {
            d = display;
            set_exit(static_cast<Display *>(display), on_connection_lost, nullptr);
            return;
        }
}

void unwatch_x_connection(void *display)
{
    for (void *&d : watched)
        if (d == display)
            d = nullptr;
}

void watch_connection_of(SDL_Window *w)
{
    void *display = nullptr;
    unsigned long window = 0;
    if (x11_window_of(w, &display, &window))
        watch_x_connection(display);
}

void note_quit_event()
{
    quit_event = true;
}

bool end_of_display()
{
    return x_lost || quit_event;
}

bool x_connection_lost()
{
    return x_lost;
}

// A lost connection stays lost: SDL never closes it, so it stays watched.
void display_loss_reset()
{
    quit_event = false;
    if (x_lost)
        return;
    for (void *&d : watched)
        d = nullptr;
}

}  // namespace layer
