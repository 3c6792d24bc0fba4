// On X11 the sleep is one ppoll on SDL's connection to the server, timed to the
// nanosecond, so it ends as the reading asked for begins and nothing polls in the
// meantime; SDL's own wait counts in whole milliseconds. Elsewhere SDL's wait
// takes the whole milliseconds and a plain sleep the rest.
#include "platform/backend.h"
#include "platform/desktop/clock.h"
#include "platform/desktop/sdl_window.h"
#include "platform/desktop/state.h"
#include "platform/desktop/video.h"
#include "platform/desktop/window_system.h"
#include "platform/desktop/x11_library.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <poll.h>

namespace {

constexpr int64_t NS_PER_S = 1000000000;
constexpr int64_t NS_PER_MS = 1000000;

// A connection the server has closed reads as ready for ever: past that the sleep
// only keeps time, and what SDL makes of the loss is SDL's. Kept for the process, as
// the lost connection is.
#define EVENT_WAIT_KEPT(X) X(bool, x11_connection_lost, , false)
EVENT_WAIT_KEPT(STATE_DEFINE)

// SDL's connection to the X server, or -1 where SDL shows the window otherwise.
int x11_connection()
{
    static decltype(&XConnectionNumber) connection_number = nullptr;
    const char *driver = SDL_GetCurrentVideoDriver();
    SDL_Window *w = desktop::game_window();
    if (x11_connection_lost || w == nullptr || driver == nullptr || strcmp(driver, "x11") != 0)
        return -1;
    if (connection_number == nullptr &&
        !layer::x11_function(layer::x11_library(), "XConnectionNumber", &connection_number))
        return -1;
    void *display = nullptr;
    unsigned long window = 0;
    if (!layer::x11_window_of(w, &display, &window))
        return -1;
    return connection_number(static_cast<Display *>(display));
}

timespec span(int64_t ns)
{
    return timespec{(time_t)(ns / NS_PER_S), (long)(ns % NS_PER_S)};
}

bool sleep_on_x11(int fd, int64_t deadline_ns)
{
    for (;;) {
        timespec left{};
        if (deadline_ns != backend::NO_DEADLINE) {
            const int64_t left_ns = deadline_ns - backend::monotonic_ns();
            if (left_ns <= 0)
                return false;
            left = span(left_ns);
        }
        pollfd p{fd, POLLIN, 0};
        const int ready =
            ppoll(&p, 1, deadline_ns == backend::NO_DEADLINE ? nullptr : &left, nullptr);
        if (ready > 0) {
            x11_connection_lost = (p.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0;
            return true;
        }
        if (ready < 0 && errno != EINTR)
            return true;
    }
}

bool sleep_in_sdl(int64_t deadline_ns)
{
    if (deadline_ns == backend::NO_DEADLINE) {
        SDL_WaitEvent(nullptr);
        return true;
    }
    for (;;) {
        const int64_t left_ns = deadline_ns - backend::monotonic_ns();
        if (left_ns <= 0)
            return false;
        if (left_ns < NS_PER_MS || layer::no_display()) {
            const timespec at = span(desktop::system_monotonic_ns(deadline_ns));
            while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
            }
            return false;
        }
        if (SDL_WaitEventTimeout(nullptr, (int)std::min<int64_t>(left_ns / NS_PER_MS, INT_MAX)))
            return true;
    }
}

}  // namespace

namespace backend {

// Called with SDL's queue just emptied; true when an event may have come first, which
// the next pump then finds or not.
bool wait_for_event(int64_t deadline_ns, bool)
{
    const int fd = x11_connection();
    return fd >= 0 ? sleep_on_x11(fd, deadline_ns) : sleep_in_sdl(deadline_ns);
}

}  // namespace backend

namespace desktop {

KEPT_OF_FILE(event_wait, EVENT_WAIT_KEPT)

}  // namespace desktop
