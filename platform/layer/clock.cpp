// The layer's millisecond clock, made from the backend's nanoseconds: the clock its
// timed waits run on, so that a wait can end at the very moment a reading begins.
#include "platform/layer/clock.h"

#include "platform/backend.h"
#include "platform/layer/calls.h"
#include "platform/layer/win32_extra.h"
#include "platform/state_list.h"

namespace {

constexpr int64_t NS_PER_MS = 1000000;
// The game's own last reading (timeGetTime), not the layer's; -1 before the first.
#define CLOCK_STATE(X) X(int64_t, last_read_ms, , -1)
CLOCK_STATE(STATE_DEFINE)

// Milliseconds on the backend's clock, counted on past 2^32.
int64_t run_ms()
{
    return backend::monotonic_ns() / NS_PER_MS;
}

}  // namespace

namespace layer {

STATE_OF_FILE(clock, CLOCK_STATE)

uint32_t clock_ms()
{
    return (uint32_t)run_ms();
}

// Counted from the reading the game last took, where the clock has moved at
// most one millisecond since: the game reads the clock, works out the wait,
// then waits, and a reading that turns in between would make it a millisecond late.
int64_t reading_after_ms_ns(uint32_t ms)
{
    const int64_t now_ms = run_ms();
    const int64_t from_ms = last_read_ms >= 0 && now_ms - last_read_ms <= 1 ? last_read_ms : now_ms;
    return (from_ms + ms) * NS_PER_MS;
}

}  // namespace layer

DWORD layer::win32::timeGetTime(void)
{
    last_read_ms = run_ms();
    return (DWORD)(uint32_t)last_read_ms;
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
