// The backend's nanoseconds: CLOCK_MONOTONIC, counted from its first reading (the
// display's start), so that the game's clock starts near 0 and wraps only after weeks.
#include "platform/desktop/clock.h"

#include "platform/backend.h"
#include "platform/desktop/state.h"

#include <ctime>

namespace {

#define CLOCK_STATE(X)              \
    X(bool, clock_started, , false) \
    X(int64_t, clock_base_ns, , 0)
CLOCK_STATE(STATE_DEFINE)

int64_t system_now_ns()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (int64_t)t.tv_sec * 1000000000 + t.tv_nsec;
}

}  // namespace

namespace backend {

int64_t monotonic_ns()
{
    const int64_t now_ns = system_now_ns();
    if (!clock_started) {
        clock_started = true;
        clock_base_ns = now_ns;
    }
    return now_ns - clock_base_ns;
}

}  // namespace backend

namespace desktop {

int64_t system_monotonic_ns(int64_t backend_ns)
{
    backend::monotonic_ns();
    return clock_base_ns + backend_ns;
}

}  // namespace desktop

namespace desktop {

STATE_OF_FILE(clock, CLOCK_STATE)

}  // namespace desktop
