// The layer's millisecond clock, made from CLOCK_MONOTONIC: the clock the
// kernel's timed waits run on, so that a wait can end at the very moment a
// reading begins. (SDL's own ticks run on the raw clock, which drifts from it.)
#include "platform/layer/clock.h"

#include "platform/layer/layer.h"

#include <ctime>

namespace layer {

namespace {
constexpr int64_t NS_PER_MS = 1000000;
bool clock_started = false;
int64_t clock_base_ns = 0;
// The game's own last reading (timeGetTime), not the layer's.
int64_t last_read_ms = -1;

// Milliseconds since the first reading, counted on past 2^32.
int64_t run_ms(int64_t now_ns)
{
    if (!clock_started) {
        clock_started = true;
        clock_base_ns = now_ns;
    }
    return (now_ns - clock_base_ns) / NS_PER_MS;
}
}  // namespace

int64_t monotonic_ns()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (int64_t)t.tv_sec * 1000000000 + t.tv_nsec;
}

// Counted from the reading the game last took, where the clock has moved at
// most one millisecond since: the game reads the clock, works out the wait,
// then waits, and a reading that turns in between would make it a millisecond late.
int64_t reading_after_ms_ns(uint32_t ms)
{
    const int64_t now_ms = run_ms(monotonic_ns());
    const int64_t from_ms = last_read_ms >= 0 && now_ms - last_read_ms <= 1 ? last_read_ms : now_ms;
    return clock_base_ns + (from_ms + ms) * NS_PER_MS;
}

uint32_t game_clock_ms()
{
    if (trace::seam_active())
        return trace::seam_clock_ms();
    last_read_ms = run_ms(monotonic_ns());
    return (uint32_t)last_read_ms;
}

uint32_t clock_ms()
{
    if (trace::seam_active())
        return trace::seam_clock_ms();
    return (uint32_t)run_ms(monotonic_ns());
}

}  // namespace layer

DWORD layer::win32::timeGetTime(void)
{
    return layer::game_clock_ms();
}

// The layer's waits and clock already work to the millisecond.
UINT layer::win32::timeBeginPeriod(UINT)
{
    return TIMERR_NOERROR;
}
UINT layer::win32::timeEndPeriod(UINT)
{
    return TIMERR_NOERROR;
}
