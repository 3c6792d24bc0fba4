// The display going away: Xlib's broken connection and SDL's quit event.
#include "platform/desktop/display_loss.h"

#include "platform/desktop/sdl_window.h"
#include "platform/desktop/state.h"
#include "platform/desktop/window_system.h"
#include "platform/desktop/x11_library.h"

#include <X11/Xlib.h>

namespace {

// Xlib's handlers for a broken connection: the first reports it, the second (set on
// each connection; libX11 1.7 and later) ends the process unless replaced.
using SetIOErrorHandler = decltype(&XSetIOErrorHandler);
using SetIOErrorExitHandler = decltype(&XSetIOErrorExitHandler);

#define DISPLAY_LOSS_STATE(X) X(bool, quit_event, , false)
DISPLAY_LOSS_STATE(STATE_DEFINE)
// Kept for the process: a lost connection stays lost, and stays watched (SDL never
// closes it; watched is SDL's connection for the window, the one X connection the layer
// watches); the handler before ours is set once a process.
#define DISPLAY_LOSS_KEPT(X)         \
    X(bool, x_lost, , false)         \
    X(Display *, watched, , nullptr) \
    X(XIOErrorHandler, io_error_handler_before, , nullptr)
DISPLAY_LOSS_KEPT(STATE_DEFINE)

// On a connection the layer watches the loss is no error to report: the window
// closes, as on any close. Any other goes on to Xlib's message, and its end.
int on_io_error(Display *display)
{
    if (display == watched)
        return 0;
    return io_error_handler_before != nullptr ? io_error_handler_before(display) : 0;
}

// In place of Xlib's exit. Xlib comes back into the call that found the loss, and
// every later call on the connection returns at once. SDL would still wait on it
// for ever to show or hide the window, so nothing more is asked of SDL's window.
void on_connection_lost(Display *, void *)
{
    x_lost = true;
    desktop::window_display_gone();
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

void watch_connection_of(SDL_Window *w)
{
    void *display = nullptr;
    unsigned long window = 0;
    SetIOErrorExitHandler set_exit;
    if (!x11_window_of(w, &display, &window) || display == watched || !io_error_handler_set() ||
        !x11_function(x11_library(), "XSetIOErrorExitHandler", &set_exit))
        return;
    watched = static_cast<Display *>(display);
    set_exit(watched, on_connection_lost, nullptr);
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
    if (!x_lost)
        watched = nullptr;
}

}  // namespace layer

namespace desktop {

STATE_OF_FILE(display_loss, DISPLAY_LOSS_STATE)
KEPT_OF_FILE(display_loss, DISPLAY_LOSS_KEPT)

}  // namespace desktop
